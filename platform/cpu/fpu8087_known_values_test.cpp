// The instructions the run-time library's floating point uses, checked against values
// derived by hand or in exact arithmetic (each the true result rounded once to the
// destination), not against another floating-point unit.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/cpu/fpu8087.h"
#include "platform/cpu/testing/fpu8087_fixture.h"

namespace pc {
namespace {

using fpu::Real80;
using fpu_testing::Fpu8087Test;
using fpu_testing::hex;
using fpu_testing::kC0;
using fpu_testing::kC1;
using fpu_testing::kC3;
using fpu_testing::kOperand;
using fpu_testing::kScratch;
using fpu_testing::real;

// Bits 11-10 select the rounding and bits 9-8 the precision. Here they are 00 and 11, so results
// go to the nearest value, ties to even, with a 64-bit significand. The low six bits mask the six
// exceptions, so an instruction delivers its masked response and sets the flag.
constexpr uint16_t kNearest = 0x037F;  // the library's state after FNINIT, exceptions masked
// Differs from kNearest only in bits 11-10, now 11: round toward zero. Precision stays at 64 bits,
// so a pair of rows that differ in these two words isolates the effect of rounding.
constexpr uint16_t kChop = 0x0F7F;     // the library's truncations

// The first argument holds the sign in bit 15 and the exponent biased by 0x3FFF; the second is the
// significand with its integer bit explicit at the top. For kTen, 0x4002 gives exponent 3 and
// 0xA000000000000000 is 1.25, so the value is 1.25 * 8 = 10.
const Real80 kZero = real(0x0000, 0);
const Real80 kMinusZero = real(0x8000, 0);
const Real80 kOne = real(0x3FFF, 0x8000000000000000);
const Real80 kHalf = real(0x3FFE, 0x8000000000000000);
const Real80 kTwo = real(0x4000, 0x8000000000000000);
const Real80 kThree = real(0x4000, 0xC000000000000000);
const Real80 kEight = real(0x4002, 0x8000000000000000);
const Real80 kTen = real(0x4002, 0xA000000000000000);
// The binary digits of 1/10 repeat CCCC..., and the part cut off is above half a unit, so the last
// digit goes up to D. The constant is therefore slightly more than 1/10, and expected results are
// for this value, not for the decimal fraction.
const Real80 kTenth = real(0x3FFB, 0xCCCCCCCCCCCCCCCD);  // 1/10 rounded
const Real80 kFifth = real(0x3FFC, 0xCCCCCCCCCCCCCCCD);
// Rounded up as well: three times this significand is 2^65 + 1, not 2^65. That is why the row
// (1/3) * 3 gives exactly 1 and still expects the precision flag.
const Real80 kThird = real(0x3FFD, 0xAAAAAAAAAAAAAAAB);
// As ST(1) of FYL2X this turns the base 2 logarithm into the natural one: ln 2 * log2 x = ln x.
const Real80 kLn2 = real(0x3FFE, 0xB17217F7D1CF79AC);      // FLDLN2
// Halving changes only the exponent, so the three fractions of pi share one significand, which
// lies about 0.23 units above the true one. It shows in FPTAN of pi/8: the expected value ends in
// 212, while sqrt 2 - 1, the tangent of the true pi/8, rounds to 211 in the F2XM1 row.
const Real80 kPiOver2 = real(0x3FFF, 0xC90FDAA22168C235);  // FLDPI halved
const Real80 kPiOver4 = real(0x3FFE, 0xC90FDAA22168C235);
const Real80 kPiOver8 = real(0x3FFD, 0xC90FDAA22168C235);

// Loads ST(1) (when given), then ST, runs one register instruction and reads the stack.
struct RegisterCase {
  const char* name;
  // Left empty for instructions that take only ST; the stack then holds a single value before the
  // instruction runs.
  std::optional<Real80> st1;
  Real80 st0;
  // Set after FNINIT, before the operands are loaded. The row with 0x007F selects 24-bit precision
  // and still expects all 64 bits from F2XM1.
  uint16_t control;
  // The ESC byte and a modrm byte of the register form (C0-FF), so no memory operand takes part.
  uint8_t opcode, modrm;
  // For instructions that pop, this is what the old ST(1) holds, since it has become ST by the
  // time it is read.
  Real80 result;                 // ST afterwards
  // Checked only when given. Rows that pop down to one value leave it empty, because no live ST(1)
  // remains.
  std::optional<Real80> second;  // ST(1) afterwards
  // Tested both ways: an exact row fails if the precision flag is set, and an inexact row fails if
  // it is clear.
  bool exact;                    // no precision flag
  // Example: 17 by 5 has quotient 3, binary 011, so bit 2 leaves C0 clear while bits 1 and 0 set
  // C3 and C1; the remainder is 2. Rows for other instructions keep the default, which is not
  // compared.
  uint16_t conditions = 0;       // C0 C1 C3 afterwards, for FPREM
};

// Each row starts from a fresh FPU, so rows can be added or reordered freely. The last two show
// the rounding field at work: 1 plus 1.5 units of its last place lies halfway between 1 and 2
// units, so nearest goes to the even 2 and chop to 1.
TEST_F(Fpu8087Test, RegisterInstructionsGiveTheTrueResultRoundedOnce) {
  // clang-format off
  const RegisterCase cases[] = {
      // F2XM1 over the 8087's domain 0 <= x <= 0.5.
      {"F2XM1 0.5 = sqrt 2 - 1", {}, kHalf, kNearest, 0xD9, 0xF0, real(0x3FFD, 0xD413CCCFE7799211), {}, false},
      {"F2XM1 0.375", {}, real(0x3FFD, 0xC000000000000000), kNearest, 0xD9, 0xF0, real(0x3FFD, 0x97FB5AA6C544E3A8), {},
       false},
      {"F2XM1 0.25", {}, real(0x3FFD, 0x8000000000000000), kNearest, 0xD9, 0xF0, real(0x3FFC, 0xC1BF828C6DC54B7A), {},
       false},
      {"F2XM1 0.125", {}, real(0x3FFC, 0x8000000000000000), kNearest, 0xD9, 0xF0, real(0x3FFB, 0xB95C1E3EA8BD6E70), {},
       false},
      {"F2XM1 0.1", {}, kTenth, kNearest, 0xD9, 0xF0, real(0x3FFB, 0x92FDF71283321315), {}, false},
      {"F2XM1 2^-20", {}, real(0x3FEB, 0x8000000000000000), kNearest, 0xD9, 0xF0, real(0x3FEA, 0xB1721BCFC99D9F89), {},
       false},
      {"F2XM1 0", {}, kZero, kNearest, 0xD9, 0xF0, kZero, {}, true},
      // FYL2X: ST(1) * log2 ST, popped.
      {"FYL2X 1, 8", kOne, kEight, kNearest, 0xD9, 0xF1, kThree, {}, true},
      {"FYL2X 2, 0.5", kTwo, kHalf, kNearest, 0xD9, 0xF1, real(0xC000, 0x8000000000000000), {}, true},
      {"FYL2X 1, 1", kOne, kOne, kNearest, 0xD9, 0xF1, kZero, {}, true},
      {"FYL2X 1, 10 = log2 10", kOne, kTen, kNearest, 0xD9, 0xF1, real(0x4000, 0xD49A784BCD1B8AFE), {}, false},
      {"FYL2X 1, 3", kOne, kThree, kNearest, 0xD9, 0xF1, real(0x3FFF, 0xCAE00D1CFDEB43D0), {}, false},
      {"FYL2X 1, 1.5", kOne, real(0x3FFF, 0xC000000000000000), kNearest, 0xD9, 0xF1, real(0x3FFE, 0x95C01A39FBD687A0),
       {}, false},
      {"FYL2X 1, 0.1", kOne, kTenth, kNearest, 0xD9, 0xF1, real(0xC000, 0xD49A784BCD1B8AFE), {}, false},
      {"FYL2X ln 2, 10", kLn2, kTen, kNearest, 0xD9, 0xF1, real(0x4000, 0x935D8DDDAAA8AC17), {}, false},
      {"FYL2X ln 2, 0.1", kLn2, kTenth, kNearest, 0xD9, 0xF1, real(0xC000, 0x935D8DDDAAA8AC17), {}, false},
      // FPATAN: atan(ST(1) / ST), popped; the 8087's domain is 0 <= ST(1) < ST.
      {"FPATAN 1, 1 = pi/4", kOne, kOne, kNearest, 0xD9, 0xF3, kPiOver4, {}, false},
      {"FPATAN 1, 2", kOne, kTwo, kNearest, 0xD9, 0xF3, real(0x3FFD, 0xED63382B0DDA7B45), {}, false},
      {"FPATAN 1, 3", kOne, kThree, kNearest, 0xD9, 0xF3, real(0x3FFD, 0xA4BC7D1934F70924), {}, false},
      {"FPATAN 0.1, 1", kTenth, kOne, kNearest, 0xD9, 0xF3, real(0x3FFB, 0xCC1F1417166261D7), {}, false},
      {"FPATAN 0, 1", kZero, kOne, kNearest, 0xD9, 0xF3, kZero, {}, true},
      // Neither the rounding nor the precision control applies to them.
      {"FPATAN 1, 1 chop", kOne, kOne, kChop, 0xD9, 0xF3, kPiOver4, {}, false},
      {"F2XM1 0.5 in 24-bit precision", {}, kHalf, 0x007F, 0xD9, 0xF0, real(0x3FFD, 0xD413CCCFE7799211), {}, false},
      // FPTAN over 0 <= x <= pi/4: y replaces ST and x = 1 is pushed.
      {"FPTAN pi/4", {}, kPiOver4, kNearest, 0xD9, 0xF2, kOne, kOne, false},
      {"FPTAN pi/8", {}, kPiOver8, kNearest, 0xD9, 0xF2, kOne, real(0x3FFD, 0xD413CCCFE7799212), false},
      {"FPTAN 0.5", {}, kHalf, kNearest, 0xD9, 0xF2, kOne, real(0x3FFE, 0x8BDA7ADF9A3A5219), false},
      {"FPTAN 0.1", {}, kTenth, kNearest, 0xD9, 0xF2, kOne, real(0x3FFB, 0xCD7C43BA185BFDA3), false},
      {"FPTAN 0", {}, kZero, kNearest, 0xD9, 0xF2, kOne, kZero, true},
      // FSQRT in 64-bit precision.
      {"FSQRT 2", {}, kTwo, kNearest, 0xD9, 0xFA, real(0x3FFF, 0xB504F333F9DE6484), {}, false},
      {"FSQRT 9", {}, real(0x4002, 0x9000000000000000), kNearest, 0xD9, 0xFA, kThree, {}, true},
      {"FSQRT 0.1", {}, kTenth, kNearest, 0xD9, 0xFA, real(0x3FFD, 0xA1E89B12424876DA), {}, false},
      // FRNDINT in the rounding mode.
      {"FRNDINT 2.5 nearest", {}, real(0x4000, 0xA000000000000000), kNearest, 0xD9, 0xFC, kTwo, {}, false},
      {"FRNDINT 3.5 nearest", {}, real(0x4000, 0xE000000000000000), kNearest, 0xD9, 0xFC,
       real(0x4001, 0x8000000000000000), {}, false},
      {"FRNDINT -0.5 nearest", {}, real(0xBFFE, 0x8000000000000000), kNearest, 0xD9, 0xFC, kMinusZero, {}, false},
      {"FRNDINT -2.5 chop", {}, real(0xC000, 0xA000000000000000), kChop, 0xD9, 0xFC, real(0xC000, 0x8000000000000000),
       {}, false},
      {"FRNDINT 1.99 chop", {}, real(0x3FFF, 0xFEB851EB851EB852), kChop, 0xD9, 0xFC, kOne, {}, false},
      {"FRNDINT 3 chop", {}, kThree, kChop, 0xD9, 0xFC, kThree, {}, true},
      // FSCALE: ST * 2^trunc(ST(1)), exact; ST(1) stays.
      {"FSCALE 1.5 by 10", kTen, real(0x3FFF, 0xC000000000000000), kNearest, 0xD9, 0xFD,
       real(0x4009, 0xC000000000000000), kTen, true},
      {"FSCALE 1.5 by -1.75", real(0xBFFF, 0xE000000000000000), real(0x3FFF, 0xC000000000000000), kNearest, 0xD9,
       0xFD, real(0x3FFE, 0xC000000000000000), real(0xBFFF, 0xE000000000000000), true},
      {"FSCALE 1.5 by 2.75", real(0x4000, 0xB000000000000000), real(0x3FFF, 0xC000000000000000), kNearest, 0xD9,
       0xFD, real(0x4001, 0xC000000000000000), real(0x4000, 0xB000000000000000), true},
      {"FSCALE 1 by -16", real(0xC003, 0x8000000000000000), kOne, kNearest, 0xD9, 0xFD,
       real(0x3FEF, 0x8000000000000000), real(0xC003, 0x8000000000000000), true},
      // FPREM: exact remainder, quotient bits 2, 1, 0 in C0, C3, C1.
      {"FPREM 10 by pi/2 (q = 6)", kPiOver2, kTen, kNearest, 0xD9, 0xF8, real(0x3FFE, 0x9341C0666F16E584), kPiOver2,
       true, kC0 | kC3},
      {"FPREM 17 by 5 (q = 3)", real(0x4001, 0xA000000000000000), real(0x4003, 0x8800000000000000), kNearest, 0xD9,
       0xF8, kTwo, real(0x4001, 0xA000000000000000), true, kC3 | kC1},
      // FXTRACT: ST becomes the exponent, the significand is pushed.
      {"FXTRACT 10", {}, kTen, kNearest, 0xD9, 0xF4, real(0x3FFF, 0xA000000000000000), kThree, true},
      {"FXTRACT 0.1", {}, kTenth, kNearest, 0xD9, 0xF4, real(0x3FFF, 0xCCCCCCCCCCCCCCCD),
       real(0xC001, 0x8000000000000000), true},
      // The four operations in 64-bit precision (P forms: the result in the old ST(1)).
      {"FDIVP 1 / 10", kOne, kTen, kNearest, 0xDE, 0xF9, kTenth, {}, false},
      {"FDIVRP 1 / 3", kThree, kOne, kNearest, 0xDE, 0xF1, kThird, {}, false},
      {"FMULP (1/3) * 3", kThird, kThree, kNearest, 0xDE, 0xC9, kOne, {}, false},
      {"FMULP 0.1 * 10", kTenth, kTen, kNearest, 0xDE, 0xC9, kOne, {}, false},
      {"FSUBP 1 - 0.1", kOne, kTenth, kNearest, 0xDE, 0xE9, real(0x3FFE, 0xE666666666666666), {}, false},
      {"FSUBRP 1 - 0.1", kTenth, kOne, kNearest, 0xDE, 0xE1, real(0x3FFE, 0xE666666666666666), {}, false},
      {"FADDP 0.1 + 0.2", kTenth, kFifth, kNearest, 0xDE, 0xC1, real(0x3FFD, 0x999999999999999A), {}, false},
      {"FADDP 1 + 1.5 units, to even", kOne, real(0x3FC0, 0xC000000000000000), kNearest, 0xDE, 0xC1,
       real(0x3FFF, 0x8000000000000002), {}, false},
      {"FADDP chop 1 + 1.5 units", kOne, real(0x3FC0, 0xC000000000000000), kChop, 0xDE, 0xC1,
       real(0x3FFF, 0x8000000000000001), {}, false},
  };
  // clang-format on
  for (const RegisterCase& c : cases) {
    // Empties the stack and clears the flags left by the previous row. It has to precede
    // set_control, because FNINIT loads a control word of its own.
    op(0xDB, 0xE3);  // FNINIT
    set_control(c.control);
    // ST(1) goes first, since loading ST pushes it one place down.
    if (c.st1) load(*c.st1);
    load(c.st0);
    op(c.opcode, c.modrm);
    EXPECT_EQ(hex(fpu_.st(0)), hex(c.result)) << c.name;
    if (c.second) {
      EXPECT_EQ(hex(fpu_.st(1)), hex(*c.second)) << c.name;
    }
    // Leaves out the precision flag, which the next check handles, so that any other exception
    // fails the row.
    EXPECT_EQ(flags() & ~fpu::kPrecision, 0) << c.name;
    EXPECT_EQ((flags() & fpu::kPrecision) == 0, c.exact) << c.name << ": the precision flag";
    // D9 F8 is FPREM, the one instruction in the table whose condition bits are compared.
    if (c.opcode == 0xD9 && c.modrm == 0xF8) {
      EXPECT_EQ(conditions(), c.conditions) << c.name;
    }
  }
}

// Stores ST into memory in the rounding mode; FIST/FISTP of a value that rounds outside
// the integer's range store the integer indefinite (the most negative integer).
struct StoreCase {
  const char* name;
  Real80 value;
  uint16_t control;
  uint8_t opcode;
  // The reg field of modrm, which picks the operation within the opcode: 2 stores and keeps ST, 3
  // stores and pops, and 7 is the popping store of the 80-bit real (DB) or the 64-bit integer
  // (DF).
  unsigned reg;
  // How many bytes are read back. The m80 row reads 8, which is the significand, as that comes
  // first in memory.
  int bytes;
  // The stored bytes as a little-endian number, not sign-extended: -2 in an m16 is 0xFFFE.
  uint64_t expected;
  uint8_t flags;
};

// Range is judged after rounding. 32767.5 goes to the even 32768 under nearest and so stores the
// indefinite, but chop makes it 32767, which fits.
TEST_F(Fpu8087Test, StoresRoundIntoEveryMemoryFormat) {
  constexpr uint8_t P = fpu::kPrecision, I = fpu::kInvalid, O = fpu::kOverflow;
  // The exponent field 0x4577 less the bias 0x3FFF is 1400. When this overflows a double, nearest
  // gives infinity and chop the largest finite value, both with O and P.
  const Real80 huge = real(0x4577, 0x8000000000000000);  // 2^1400, beyond the double range
  // clang-format off
  const StoreCase cases[] = {
      {"FST m32 0.1", kTenth, kNearest, 0xD9, 2, 4, 0x3DCCCCCD, P},
      {"FSTP m32 0.1 chop", kTenth, kChop, 0xD9, 3, 4, 0x3DCCCCCC, P},
      {"FSTP m32 1/3", kThird, kNearest, 0xD9, 3, 4, 0x3EAAAAAB, P},
      {"FSTP m32 -0.5", real(0xBFFE, 0x8000000000000000), kNearest, 0xD9, 3, 4, 0xBF000000, 0},
      {"FST m64 0.1", kTenth, kNearest, 0xDD, 2, 8, 0x3FB999999999999A, P},
      {"FSTP m64 0.1 chop", kTenth, kChop, 0xDD, 3, 8, 0x3FB9999999999999, P},
      {"FSTP m64 -0.1 chop", kTenth.negated(), kChop, 0xDD, 3, 8, 0xBFB9999999999999, P},
      {"FSTP m64 1/3", kThird, kNearest, 0xDD, 3, 8, 0x3FD5555555555555, P},
      {"FSTP m64 log2 10", real(0x4000, 0xD49A784BCD1B8AFE), kNearest, 0xDD, 3, 8, 0x400A934F0979A371, P},
      {"FSTP m64 2^1400", huge, kNearest, 0xDD, 3, 8, 0x7FF0000000000000, O | P},
      {"FSTP m64 2^1400 chop", huge, kChop, 0xDD, 3, 8, 0x7FEFFFFFFFFFFFFF, O | P},
      {"FSTP m80 0.1", kTenth, kNearest, 0xDB, 7, 8, 0xCCCCCCCCCCCCCCCD, 0},
      {"FISTP m16 2.5", real(0x4000, 0xA000000000000000), kNearest, 0xDF, 3, 2, 0x0002, P},
      {"FISTP m16 -2.75 chop", real(0xC000, 0xB000000000000000), kChop, 0xDF, 3, 2, 0xFFFE, P},
      {"FISTP m16 32767.25", real(0x400D, 0xFFFE800000000000), kNearest, 0xDF, 3, 2, 0x7FFF, P},
      {"FISTP m16 32767.5 rounds out", real(0x400D, 0xFFFF000000000000), kNearest, 0xDF, 3, 2, 0x8000, I},
      {"FISTP m16 32767.5 chop", real(0x400D, 0xFFFF000000000000), kChop, 0xDF, 3, 2, 0x7FFF, P},
      {"FISTP m16 -32768.5 to even", real(0xC00E, 0x8000800000000000), kNearest, 0xDF, 3, 2, 0x8000, P},
      {"FISTP m16 -32769", real(0xC00E, 0x8001000000000000), kNearest, 0xDF, 3, 2, 0x8000, I},
      {"FIST m16 -40000", real(0xC00E, 0x9C40000000000000), kNearest, 0xDF, 2, 2, 0x8000, I},
      {"FISTP m32 2^31", real(0x401E, 0x8000000000000000), kNearest, 0xDB, 3, 4, 0x80000000, I},
      {"FISTP m32 -2^31", real(0xC01E, 0x8000000000000000), kNearest, 0xDB, 3, 4, 0x80000000, 0},
      {"FISTP m32 2^31 - 0.5 chop", real(0x401D, 0xFFFFFFFF00000000), kChop, 0xDB, 3, 4, 0x7FFFFFFF, P},
      {"FISTP m32 2^31 - 0.5 nearest", real(0x401D, 0xFFFFFFFF00000000), kNearest, 0xDB, 3, 4, 0x80000000, I},
      {"FISTP m32 -123456.75 chop", real(0xC00F, 0xF120600000000000), kChop, 0xDB, 3, 4, 0xFFFE1DC0, P},
      {"FIST m32 infinity", Real80::infinity(false), kNearest, 0xDB, 2, 4, 0x80000000, I},
      {"FISTP m32 the indefinite", fpu::kIndefinite, kNearest, 0xDB, 3, 4, 0x80000000, I},
      {"FISTP m64 2^63", real(0x403E, 0x8000000000000000), kNearest, 0xDF, 7, 8, 0x8000000000000000, I},
      {"FISTP m64 -2^63", real(0xC03E, 0x8000000000000000), kNearest, 0xDF, 7, 8, 0x8000000000000000, 0},
      {"FISTP m64 10^18 + 0.5", real(0x403A, 0xDE0B6B3A76400008), kNearest, 0xDF, 7, 8, 0x0DE0B6B3A7640000, P},
  };
  // clang-format on
  for (const StoreCase& c : cases) {
    op(0xDB, 0xE3);
    set_control(c.control);
    load(c.value);
    // A filler that no row expects, so a store that writes nothing or too few bytes shows up in
    // the comparison.
    put(kOperand, 0x1111111111111111, 8);
    memory_op(c.opcode, c.reg);
    EXPECT_EQ(get(kOperand, c.bytes), c.expected) << c.name;
    EXPECT_EQ(flags(), c.flags) << c.name;
    // Among these rows reg 2 marks FST and FIST, the forms that do not pop. After FNINIT TOP is 0
    // and the load moves it to 7; a pop brings it back to 0.
    const bool pops = c.reg != 2;
    EXPECT_EQ(top(), pops ? 0 : 7) << c.name;
  }
}

// Loads of every memory format are exact.
struct LoadCase {
  const char* name;
  uint8_t opcode;
  unsigned reg;
  int bytes;
  // The operand's memory image, written in its own format: a real's encoding or a two's complement
  // integer.
  uint64_t bits;
  Real80 expected;
  // Only the denormal row expects a flag. Its value 2^-149 still arrives in full and normalised:
  // exponent field 0x3F6A, which is 0x3FFF less 149.
  uint8_t flags;
};

// No format can need rounding: the 64-bit significand holds the 24 bits of an m32 real, the 53 of
// an m64 real and the magnitude of any 64-bit integer. 2^63 - 1, for instance, takes 63 one bits,
// hence the final E.
TEST_F(Fpu8087Test, LoadsOfEveryMemoryFormatAreExact) {
  // clang-format off
  const LoadCase cases[] = {
      {"FLD m32 0.1", 0xD9, 0, 4, 0x3DCCCCCD, real(0x3FFB, 0xCCCCCD0000000000), 0},
      {"FLD m32 2^-149 (denormal)", 0xD9, 0, 4, 0x00000001, real(0x3F6A, 0x8000000000000000), fpu::kDenormal},
      {"FLD m64 0.1", 0xDD, 0, 8, 0x3FB999999999999A, real(0x3FFB, 0xCCCCCCCCCCCCD000), 0},
      {"FLD m64 -0", 0xDD, 0, 8, 0x8000000000000000, kMinusZero, 0},
      {"FILD m16 -1", 0xDF, 0, 2, 0xFFFF, real(0xBFFF, 0x8000000000000000), 0},
      {"FILD m16 -32768", 0xDF, 0, 2, 0x8000, real(0xC00E, 0x8000000000000000), 0},
      {"FILD m16 32767", 0xDF, 0, 2, 0x7FFF, real(0x400D, 0xFFFE000000000000), 0},
      {"FILD m16 0", 0xDF, 0, 2, 0x0000, kZero, 0},
      {"FILD m32 -2^31", 0xDB, 0, 4, 0x80000000, real(0xC01E, 0x8000000000000000), 0},
      {"FILD m32 100000", 0xDB, 0, 4, 100000, real(0x400F, 0xC350000000000000), 0},
      {"FILD m64 -2^63", 0xDF, 5, 8, 0x8000000000000000, real(0xC03E, 0x8000000000000000), 0},
      {"FILD m64 2^63 - 1", 0xDF, 5, 8, 0x7FFFFFFFFFFFFFFF, real(0x403D, 0xFFFFFFFFFFFFFFFE), 0},
  };
  // clang-format on
  for (const LoadCase& c : cases) {
    op(0xDB, 0xE3);
    put(kOperand, c.bits, c.bytes);
    memory_op(c.opcode, c.reg);
    EXPECT_EQ(hex(fpu_.st(0)), hex(c.expected)) << c.name;
    EXPECT_EQ(flags(), c.flags) << c.name;
    // One push onto the empty stack takes TOP from 0 round to 7.
    EXPECT_EQ(top(), 7) << c.name;
  }
}

// The word FNSTSW writes, as the library reads it (its high byte through SAHF: C3 to the
// zero flag, C2 to parity, C0 to carry), with TOP in bits 13-11.
struct StatusCase {
  const char* name;
  Real80 st1, st0;
  uint8_t opcode, modrm;
  // C3 is bit 14, C2 bit 10, C1 bit 9, C0 bit 8, and the exception flags are the low six bits. The
  // NaN row's 0x7501 is C3 (4000) + TOP 6 (3000) + C2 (0400) + C0 (0100) + invalid (0001).
  uint16_t expected;
};

// Two loads leave TOP at 6, which puts 0x3000 in the rows that do not pop. FCOMP raises TOP to 7
// (0x3800), and FCOMPP to 0, so only C3 remains of its 0x4000.
TEST_F(Fpu8087Test, StatusWordImagesAfterComparisons) {
  // clang-format off
  const StatusCase cases[] = {
      {"FCOM ST(1): 2 > 1", kOne, kTwo, 0xD8, 0xD1, 0x3000},
      {"FCOM ST(1): 1 < 2", kTwo, kOne, 0xD8, 0xD1, 0x3100},
      {"FCOM ST(1): 1 = 1", kOne, kOne, 0xD8, 0xD1, 0x7000},
      {"FCOMP ST(1): 1 < 2, popped", kTwo, kOne, 0xD8, 0xD9, 0x3900},
      {"FCOMPP: 1 = 1, both popped", kOne, kOne, 0xDE, 0xD9, 0x4000},
      {"FCOM ST(1): against a NaN", fpu::kIndefinite, kOne, 0xD8, 0xD1, 0x7501},
      {"FTST: -0.1 < 0", kOne, kTenth.negated(), 0xD9, 0xE4, 0x3100},
      {"FTST: -0 = 0", kOne, kMinusZero, 0xD9, 0xE4, 0x7000},
      {"FXAM: -0.1 normal, negative", kOne, kTenth.negated(), 0xD9, 0xE5, 0x3600},
      {"FPREM 17 by 5 (q = 3)", real(0x4001, 0xA000000000000000), real(0x4003, 0x8800000000000000), 0xD9, 0xF8,
       0x7200},
  };
  // clang-format on
  for (const StatusCase& c : cases) {
    // Its control word masks the exceptions. That matters for the NaN row: an unmasked invalid
    // would also set the error summary and busy bits in the stored word.
    op(0xDB, 0xE3);
    load(c.st1);
    load(c.st0);
    op(c.opcode, c.modrm);
    // Filler that differs from every expected word, so a status store that does not happen is
    // noticed.
    put(kScratch, 0x5A5A, 2);
    memory_op(0xDD, 7, kScratch);  // FNSTSW m16
    // Compares the whole word, so a wrong TOP or a stray exception flag fails the row as surely as
    // a wrong condition bit.
    EXPECT_EQ(get(kScratch, 2), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace pc
