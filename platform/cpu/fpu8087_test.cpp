#include "platform/cpu/fpu8087.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <fpu_control.h>

#include "platform/cpu/fpu_convert.h"
#include "platform/cpu/testing/fpu8087_fixture.h"

namespace pc {
namespace {

using fpu::Real80;

using fpu_testing::Fpu8087Test;
using fpu_testing::hex;
using fpu_testing::kBusy;
using fpu_testing::kC0;
using fpu_testing::kC1;
using fpu_testing::kC2;
using fpu_testing::kC3;
using fpu_testing::kErrorSummary;
using fpu_testing::kOperand;
using fpu_testing::kScratch;
using fpu_testing::kSegmentBase;
using fpu_testing::real;

TEST_F(Fpu8087Test, InitialisationLeavesTheStatusWordZeroForTheProbe) {
  load(1.0);
  op(0xD9, 0xEE);  // FLDZ
  op(0xDE, 0xF9);  // FDIVP ST(1), ST: 1 / 0 leaves a flag and a register behind
  ASSERT_NE(fpu_.status_word(), 0);
  put(kScratch, 0x5A5A, 2);
  op(0xDB, 0xE3);                // FNINIT
  memory_op(0xDD, 7, kScratch);  // FNSTSW m16
  EXPECT_EQ(get(kScratch, 2), 0x0000u);
  memory_op(0xD9, 7, kScratch);  // FNSTCW
  EXPECT_EQ(get(kScratch, 2), 0x03FFu);
  EXPECT_EQ(fpu_.control_word(), 0x03FF);
  EXPECT_EQ(fpu_.tag_word(), 0xFFFF);
}

TEST_F(Fpu8087Test, ConstantsAreTheExactValuesRoundedInEachMode) {
  struct Case {
    uint8_t modrm;
    uint16_t sign_exponent;
    uint64_t nearest, down, up, chop;
  };
  const Case cases[] = {
      {0xE8, 0x3FFF, 0x8000000000000000, 0x8000000000000000, 0x8000000000000000, 0x8000000000000000},  // FLD1
      {0xE9, 0x4000, 0xD49A784BCD1B8AFE, 0xD49A784BCD1B8AFE, 0xD49A784BCD1B8AFF, 0xD49A784BCD1B8AFE},  // FLDL2T
      {0xEA, 0x3FFF, 0xB8AA3B295C17F0BC, 0xB8AA3B295C17F0BB, 0xB8AA3B295C17F0BC, 0xB8AA3B295C17F0BB},  // FLDL2E
      {0xEB, 0x4000, 0xC90FDAA22168C235, 0xC90FDAA22168C234, 0xC90FDAA22168C235, 0xC90FDAA22168C234},  // FLDPI
      {0xEC, 0x3FFD, 0x9A209A84FBCFF799, 0x9A209A84FBCFF798, 0x9A209A84FBCFF799, 0x9A209A84FBCFF798},  // FLDLG2
      {0xED, 0x3FFE, 0xB17217F7D1CF79AC, 0xB17217F7D1CF79AB, 0xB17217F7D1CF79AC, 0xB17217F7D1CF79AB},  // FLDLN2
      {0xEE, 0x0000, 0, 0, 0, 0},                                                                       // FLDZ
  };
  for (const Case& c : cases) {
    const uint64_t expected[] = {c.nearest, c.down, c.up, c.chop};
    for (unsigned rc = 0; rc < 4; ++rc) {
      op(0xDB, 0xE3);
      set_control(uint16_t(0x03FF | (rc << 10)));
      op(0xD9, c.modrm);
      EXPECT_EQ(hex(fpu_.st(0)), hex(real(c.sign_exponent, expected[rc])))
          << "D9 " << std::hex << int(c.modrm) << " rc " << rc;
      EXPECT_EQ(flags(), 0) << "constants are not inexact results";
    }
  }
}

TEST_F(Fpu8087Test, OneThirdInEachPrecisionAndRoundingMode) {
  struct Case {
    unsigned precision_control;  // 0: 24 bits, 2: 53, 3: 64
    unsigned rounding;
    uint64_t positive, negative;  // significands of 1/3 and -1/3 (exponent 3FFD)
  };
  const Case cases[] = {
      {0, 0, 0xAAAAAB0000000000, 0xAAAAAB0000000000}, {0, 1, 0xAAAAAA0000000000, 0xAAAAAB0000000000},
      {0, 2, 0xAAAAAB0000000000, 0xAAAAAA0000000000}, {0, 3, 0xAAAAAA0000000000, 0xAAAAAA0000000000},
      {2, 0, 0xAAAAAAAAAAAAA800, 0xAAAAAAAAAAAAA800}, {2, 1, 0xAAAAAAAAAAAAA800, 0xAAAAAAAAAAAAB000},
      {2, 2, 0xAAAAAAAAAAAAB000, 0xAAAAAAAAAAAAA800}, {2, 3, 0xAAAAAAAAAAAAA800, 0xAAAAAAAAAAAAA800},
      {3, 0, 0xAAAAAAAAAAAAAAAB, 0xAAAAAAAAAAAAAAAB}, {3, 1, 0xAAAAAAAAAAAAAAAA, 0xAAAAAAAAAAAAAAAB},
      {3, 2, 0xAAAAAAAAAAAAAAAB, 0xAAAAAAAAAAAAAAAA}, {3, 3, 0xAAAAAAAAAAAAAAAA, 0xAAAAAAAAAAAAAAAA},
  };
  put(kOperand, 3, 2);
  for (const Case& c : cases) {
    for (const bool negative : {false, true}) {
      op(0xDB, 0xE3);
      set_control(uint16_t(0x00FF | (c.precision_control << 8) | (c.rounding << 10)));
      op(0xD9, 0xE8);              // FLD1
      if (negative) op(0xD9, 0xE0);  // FCHS
      memory_op(0xDE, 6);          // FIDIV m16 (3)
      const Real80 expected = real(negative ? 0xBFFD : 0x3FFD, negative ? c.negative : c.positive);
      EXPECT_EQ(hex(fpu_.st(0)), hex(expected)) << "pc " << c.precision_control << " rc " << c.rounding;
      EXPECT_EQ(flags(), fpu::kPrecision);
    }
  }
}

TEST_F(Fpu8087Test, PrecisionControlAppliesToSquareRoots) {
  const std::pair<unsigned, uint64_t> cases[] = {
      {0, 0xB504F30000000000}, {2, 0xB504F333F9DE6800}, {3, 0xB504F333F9DE6484}};
  for (const auto& [precision_control, significand] : cases) {
    op(0xDB, 0xE3);
    set_control(uint16_t(0x00FF | (precision_control << 8)));
    load(2.0);
    op(0xD9, 0xFA);  // FSQRT
    EXPECT_EQ(hex(fpu_.st(0)), hex(real(0x3FFF, significand))) << precision_control;
  }
}

// Every arithmetic encoding with ST = 8 and the other operand 2. The hardware computes
// ST - x for reg 4 and x - ST for reg 5 (likewise / for 6 and 7) whatever the destination.
TEST_F(Fpu8087Test, ArithmeticEncodingsPickOperandsAndDestination) {
  struct Case {
    uint8_t opcode;
    uint8_t modrm;  // for memory forms: the reg field only
    bool memory;
    int result_index;
    double expected;
    int final_top;
  };
  const Case cases[] = {
      {0xD8, 0xC1, false, 0, 10, 6},  {0xD8, 0xC9, false, 0, 16, 6},   {0xD8, 0xE1, false, 0, 6, 6},
      {0xD8, 0xE9, false, 0, -6, 6},  {0xD8, 0xF1, false, 0, 4, 6},    {0xD8, 0xF9, false, 0, 0.25, 6},
      {0xDC, 0xC1, false, 1, 10, 6},  {0xDC, 0xC9, false, 1, 16, 6},   {0xDC, 0xE1, false, 1, 6, 6},
      {0xDC, 0xE9, false, 1, -6, 6},  {0xDC, 0xF1, false, 1, 4, 6},    {0xDC, 0xF9, false, 1, 0.25, 6},
      {0xDE, 0xC1, false, 0, 10, 7},  {0xDE, 0xC9, false, 0, 16, 7},   {0xDE, 0xE1, false, 0, 6, 7},
      {0xDE, 0xE9, false, 0, -6, 7},  {0xDE, 0xF1, false, 0, 4, 7},    {0xDE, 0xF9, false, 0, 0.25, 7},
      {0xD8, 4, true, 0, 6, 6},       {0xD8, 5, true, 0, -6, 6},       {0xDC, 6, true, 0, 4, 6},
      {0xDC, 7, true, 0, 0.25, 6},    {0xDA, 0, true, 0, 10, 6},       {0xDA, 5, true, 0, -6, 6},
      {0xDE, 1, true, 0, 16, 6},      {0xDE, 6, true, 0, 4, 6},        {0xDE, 7, true, 0, 0.25, 6},
  };
  for (const Case& c : cases) {
    op(0xDB, 0xE3);
    load(2.0);
    load(8.0);
    if (c.memory) {
      // The operand 2 in the format the escape byte reads.
      switch (c.opcode) {
        case 0xD8: put(kOperand, std::bit_cast<uint32_t>(2.0f), 4); break;
        case 0xDC: put(kOperand, std::bit_cast<uint64_t>(2.0), 8); break;
        case 0xDA: put(kOperand, 2, 4); break;
        case 0xDE: put(kOperand, 2, 2); break;
      }
      memory_op(c.opcode, c.modrm);
    } else {
      op(c.opcode, c.modrm);
    }
    EXPECT_EQ(value(c.result_index), c.expected) << std::hex << int(c.opcode) << " " << int(c.modrm);
    EXPECT_EQ(top(), c.final_top) << std::hex << int(c.opcode) << " " << int(c.modrm);
    EXPECT_EQ(flags(), 0);
  }
}

TEST_F(Fpu8087Test, ComparisonsSetTheConditionCodes) {
  struct Case {
    Real80 st;
    double operand;
    uint16_t control;
    uint16_t expected;
    bool invalid;
  };
  const Real80 one = real(0x3FFF, 0x8000000000000000);
  const Real80 two = real(0x4000, 0x8000000000000000);
  const Real80 inf = Real80::infinity(false);
  const Case cases[] = {
      {one, 2, 0x03FF, kC0, false},
      {two, 1, 0x03FF, 0, false},
      {two, 2, 0x03FF, kC3, false},
      {Real80::zero(true), 0, 0x03FF, kC3, false},
      {fpu::kIndefinite, 1, 0x03FF, kC3 | kC2 | kC0, true},
      {inf, 1, 0x03FF, kC3 | kC2 | kC0, true},  // projective: infinity has no order
      {inf, 1, 0x13FF, 0, false},               // affine
      {inf.negated(), 1, 0x13FF, kC0, false},
  };
  for (const Case& c : cases) {
    op(0xDB, 0xE3);
    set_control(c.control);
    load(c.st);
    put(kOperand, std::bit_cast<uint64_t>(c.operand), 8);
    memory_op(0xDC, 2);  // FCOM m64
    EXPECT_EQ(conditions(), c.expected) << hex(c.st) << " vs " << c.operand;
    EXPECT_EQ(flags(), c.invalid ? fpu::kInvalid : 0) << hex(c.st);
    EXPECT_EQ(top(), 7);
  }
}

TEST_F(Fpu8087Test, ComparePopsTestAndIntegerCompare) {
  load(3.0);
  load(2.0);
  op(0xDE, 0xD9);  // FCOMPP: 2 < 3
  EXPECT_EQ(conditions(), kC0);
  EXPECT_EQ(fpu_.tag_word(), 0xFFFF);
  load(-5.0);
  op(0xD9, 0xE4);  // FTST
  EXPECT_EQ(conditions(), kC0);
  put(kOperand, uint64_t(-5), 2);
  memory_op(0xDE, 3);  // FICOMP m16
  EXPECT_EQ(conditions(), kC3);
  EXPECT_EQ(fpu_.tag_word(), 0xFFFF);
  load(0.0);
  op(0xD9, 0xE4);
  EXPECT_EQ(conditions(), kC3);
  load(1.0);
  op(0xDC, 0xD1);  // reserved alias of FCOM ST(1): 1 > 0
  EXPECT_EQ(conditions(), 0);
  op(0xDE, 0xD1);  // reserved alias of FCOMP ST(1)
  EXPECT_EQ(conditions(), 0);
  EXPECT_EQ(top(), 7);
  op(0xDC, 0xD8);  // reserved alias of FCOMP ST(0)
  EXPECT_EQ(conditions(), kC3);
  EXPECT_EQ(fpu_.tag_word(), 0xFFFF);
}

TEST_F(Fpu8087Test, ExamineClassifiesEveryKindOfValue) {
  struct Case {
    Real80 value;
    uint16_t expected;
  };
  const Case cases[] = {
      {real(0x3FFF, 0x8000000000000000), kC2},
      {real(0xBFFF, 0x8000000000000000), kC2 | kC1},
      {Real80::zero(false), kC3},
      {Real80::zero(true), kC3 | kC1},
      {real(0x0000, 0x0000000000000001), kC3 | kC2},  // denormal
      {Real80::infinity(false), kC2 | kC0},
      {fpu::kIndefinite, kC1 | kC0},                   // a NaN
      {real(0x3FFF, 0x4000000000000000), 0},           // unnormal
  };
  for (const Case& c : cases) {
    op(0xDB, 0xE3);
    load(c.value);
    op(0xD9, 0xE5);  // FXAM
    EXPECT_EQ(conditions(), c.expected) << hex(c.value);
  }
  op(0xDB, 0xE3);
  op(0xD9, 0xE5);
  EXPECT_EQ(conditions() & (kC3 | kC2 | kC0), kC3 | kC0) << "empty";
}

TEST_F(Fpu8087Test, IntegerStoresRoundInTheModeAndGiveTheIndefiniteOutOfRange) {
  struct Case {
    double value;
    unsigned rounding;
    uint8_t opcode;
    unsigned reg;
    int bytes;
    int64_t expected;
    uint16_t flags;
  };
  constexpr uint16_t P = fpu::kPrecision;
  constexpr uint16_t I = fpu::kInvalid;
  const Case cases[] = {
      {2.5, 0, 0xDF, 2, 2, 2, P},       {3.5, 0, 0xDF, 2, 2, 4, P},       {2.5, 1, 0xDF, 2, 2, 2, P},
      {2.5, 2, 0xDF, 2, 2, 3, P},       {2.5, 3, 0xDF, 2, 2, 2, P},       {-2.5, 0, 0xDF, 2, 2, -2, P},
      {-2.5, 1, 0xDF, 2, 2, -3, P},     {-2.5, 2, 0xDF, 2, 2, -2, P},     {-2.5, 3, 0xDF, 2, 2, -2, P},
      {-32768.4, 0, 0xDF, 2, 2, -32768, P}, {32767.6, 0, 0xDF, 3, 2, -32768, I},
      {40000, 0, 0xDF, 2, 2, -32768, I},  {2147483647.0, 0, 0xDB, 2, 4, 2147483647, 0},
      {2147483648.0, 0, 0xDB, 3, 4, INT32_MIN, I},   {-9223372036854775808.0, 0, 0xDF, 7, 8, INT64_MIN, 0},
      {1e19, 0, 0xDF, 7, 8, INT64_MIN, I},
  };
  for (const Case& c : cases) {
    op(0xDB, 0xE3);
    set_control(uint16_t(0x03FF | (c.rounding << 10)));
    load(c.value);
    put(kOperand, 0x1111111111111111, 8);
    memory_op(c.opcode, c.reg);
    const int shift = 64 - 8 * c.bytes;
    EXPECT_EQ(int64_t(get(kOperand, c.bytes) << shift) >> shift, c.expected) << c.value << " rc " << c.rounding;
    EXPECT_EQ(flags(), c.flags) << c.value;
    EXPECT_EQ(top(), c.reg == 2 ? 7 : 0) << "FIST keeps, FISTP pops";
  }
}

TEST_F(Fpu8087Test, PackedDecimalLoadsStoresAndIndefinite) {
  const std::vector<uint8_t> digits{0x90, 0x78, 0x56, 0x34, 0x12, 0x90, 0x78, 0x56, 0x34, 0x80};
  for (int i = 0; i < 10; ++i) put(uint16_t(kOperand + i), digits[i], 1);
  memory_op(0xDF, 4);  // FBLD
  EXPECT_EQ(fpu_.st(0), fpu::from_integer(int64_t(-345678901234567890)));
  memory_op(0xDF, 6, kOperand + 16);  // FBSTP
  EXPECT_EQ(bytes(kOperand + 16, 10), digits);
  EXPECT_EQ(top(), 0);

  load(12345.5);
  memory_op(0xDF, 6, kOperand + 16);
  EXPECT_EQ(bytes(kOperand + 16, 10), (std::vector<uint8_t>{0x46, 0x23, 0x01, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(flags(), fpu::kPrecision);

  load(1e18);
  memory_op(0xDF, 6, kOperand + 16);
  EXPECT_EQ(bytes(kOperand + 16, 10), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF}));
  EXPECT_EQ(flags(), fpu::kPrecision | fpu::kInvalid);
}

TEST_F(Fpu8087Test, EnvironmentLayoutRoundTripsThroughFldenv) {
  set_control(0x0F7E);                                 // chop, invalid unmasked
  put(kOperand, std::bit_cast<uint64_t>(1.5), 8);
  memory_op(0xDD, 0, kOperand, 0xABCDE);               // FLD m64: DD 06, operand 2345:0100
  op(0xD9, 0xEE, 0x12345);                             // FLDZ: a register form keeps the operand pointer
  op(0xDC, 0xF9, 0x12347);                             // DC F9: ST(1) = ST(1) / ST = 1.5 / 0
  memory_op(0xD9, 6, 0x0200, 0x54321);                 // FNSTENV: a control instruction, pointers stay
  const uint16_t status = fpu_.status_word();
  const uint16_t tags = fpu_.tag_word();
  EXPECT_EQ(get(0x0200, 2), 0x0F7Eu);
  EXPECT_EQ(get(0x0202, 2), status);
  EXPECT_EQ(get(0x0204, 2), tags);
  EXPECT_EQ(tags, 0x9FFF) << "ST(1) infinity (10) in register 7, ST(0) zero (01) in register 6";
  EXPECT_EQ(get(0x0206, 2), 0x2347u);
  EXPECT_EQ(get(0x0208, 2), 0x1000u | 0x4F9u) << "IP bits 19-16 over the opcode DC F9";
  EXPECT_EQ(get(0x020A, 2), 0x3550u);
  EXPECT_EQ(get(0x020C, 2), 0x2000u);
  EXPECT_EQ(fpu_.control_word(), 0x0F7F) << "FSTENV masks every exception afterwards";

  op(0xDB, 0xE3);
  memory_op(0xD9, 4, 0x0200);  // FLDENV
  EXPECT_EQ(fpu_.control_word(), 0x0F7E);
  EXPECT_EQ(fpu_.status_word(), status);
  EXPECT_EQ(fpu_.tag_word(), tags);
  memory_op(0xD9, 6, 0x0300);
  EXPECT_EQ(bytes(0x0300, 14), bytes(0x0200, 14));
}

TEST_F(Fpu8087Test, SaveAndRestoreTheWholeState) {
  set_control(0x077F);
  load(1.5);
  load(real(0x0000, 0x0000000000001234));  // a denormal
  op(0xD9, 0xEB);                           // FLDPI
  const Real80 saved[] = {fpu_.st(0), fpu_.st(1), fpu_.st(2)};
  const uint16_t status = fpu_.status_word();
  const uint16_t tags = fpu_.tag_word();
  memory_op(0xDD, 6, 0x0400);  // FNSAVE
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(get(uint16_t(0x0400 + 14 + 10 * i), 8), saved[i].mantissa);
    EXPECT_EQ(get(uint16_t(0x0400 + 22 + 10 * i), 2), saved[i].sign_exponent);
  }
  EXPECT_EQ(get(0x0400, 2), 0x077Fu);
  EXPECT_EQ(get(0x0404, 2), tags);
  EXPECT_EQ(fpu_.control_word(), 0x03FF) << "FSAVE initialises";
  EXPECT_EQ(fpu_.tag_word(), 0xFFFF);
  EXPECT_EQ(fpu_.status_word(), 0);

  memory_op(0xDD, 4, 0x0400);  // FRSTOR
  EXPECT_EQ(fpu_.control_word(), 0x077F);
  EXPECT_EQ(fpu_.status_word(), status);
  EXPECT_EQ(fpu_.tag_word(), tags);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fpu_.st(i), saved[i]);
  memory_op(0xDD, 6, 0x0500);
  EXPECT_EQ(bytes(0x0500, 94), bytes(0x0400, 94));
}

// Results within a few units in the last place of the correctly rounded value.
TEST_F(Fpu8087Test, TranscendentalsInTheirRanges) {
  struct Case {
    const char* name;
    double st1, st0;  // operands (st1 unused by the one-operand instructions)
    uint8_t modrm;
    Real80 expected;
  };
  const Case cases[] = {
      {"atan(1/2)", 1, 2, 0xF3, real(0x3FFD, 0xED63382B0DDA7B45)},
      {"2^0.5 - 1", 0, 0.5, 0xF0, real(0x3FFD, 0xD413CCCFE7799211)},
      {"2^0.125 - 1", 0, 0.125, 0xF0, real(0x3FFB, 0xB95C1E3EA8BD6E70)},
      {"1.5 log2 10", 1.5, 10, 0xF1, real(0x4001, 0x9F73DA38D9D4A83F)},
      {"log2 3", 1, 3, 0xF1, real(0x3FFF, 0xCAE00D1CFDEB43D0)},
      {"log2 1.25", 1, 0.25, 0xF9, real(0x3FFD, 0xA4D3C25E68DC57F2)},
      {"-2 log2 0.75", -2, -0.25, 0xF9, real(0x3FFE, 0xD47FCB8C0852F0C1)},
  };
  // Positive normal values in order of their bit patterns: the distance counts the steps.
  const auto ulps = [](const Real80& a, const Real80& b) {
    const auto key = [](const Real80& v) {
      return (__int128(v.sign_exponent) << 63) | __int128(v.mantissa & ~fpu::kIntegerBit);
    };
    const __int128 distance = key(a) > key(b) ? key(a) - key(b) : key(b) - key(a);
    return distance > 1000 ? 1000 : int(distance);
  };
  for (const Case& c : cases) {
    op(0xDB, 0xE3);
    if (c.modrm != 0xF0) load(c.st1);
    load(c.st0);
    op(0xD9, c.modrm);
    EXPECT_LE(ulps(fpu_.st(0), c.expected), 2) << c.name << ": " << hex(fpu_.st(0)) << " vs " << hex(c.expected);
    EXPECT_EQ(top(), 7) << c.name;
  }
  // FPTAN of pi/8 pushes a pair whose ratio is the tangent.
  op(0xDB, 0xE3);
  op(0xD9, 0xEB);  // FLDPI
  put(kOperand, 8, 2);
  memory_op(0xDE, 6);  // FIDIV m16: pi/8 exactly
  op(0xD9, 0xF2);      // FPTAN
  EXPECT_EQ(top(), 6);
  op(0xDE, 0xF9);  // FDIVP: y / x
  EXPECT_LE(ulps(fpu_.st(0), real(0x3FFD, 0xD413CCCFE7799212)), 2) << hex(fpu_.st(0));
}

// The host's own rounding mode and precision neither leak into the results nor get lost.
TEST_F(Fpu8087Test, TranscendentalsIgnoreAndRestoreTheHostFloatingPointState) {
  const auto run = [&] {
    std::vector<Real80> results;
    for (const uint8_t modrm : {0xF0, 0xF1, 0xF2, 0xF3, 0xF9}) {
      op(0xDB, 0xE3);
      load(0.75);
      load(0.375);
      op(0xD9, modrm);
      results.push_back(fpu_.st(0));
      results.push_back(fpu_.st(1));
    }
    return results;
  };
  const std::vector<Real80> expected = run();
  fpu_control_t host_control = 0;
  _FPU_GETCW(host_control);
  const int host_rounding = std::fegetround();
  fpu_control_t odd_control = 0x0C7F;  // 24-bit precision, chop
  _FPU_SETCW(odd_control);
  std::fesetround(FE_DOWNWARD);
  const std::vector<Real80> under_odd_state = run();
  fpu_control_t after = 0;
  _FPU_GETCW(after);
  const int rounding_after = std::fegetround();
  _FPU_SETCW(host_control);
  std::fesetround(host_rounding);
  EXPECT_EQ(under_odd_state, expected);
  EXPECT_EQ(rounding_after, FE_DOWNWARD);
  EXPECT_EQ(after & 0x0F00, 0x0400) << "precision and rounding bits of the host come back";
}

TEST_F(Fpu8087Test, PartialRemainderReportsQuotientBits) {
  struct Case {
    double dividend, divisor, remainder;
    uint16_t expected;  // C3 C1 C0: quotient bits 1, 0, 2
  };
  const Case cases[] = {
      {17, 5, 2, kC3 | kC1},         // q = 3
      {7.5, 1, 0.5, kC3 | kC1 | kC0},  // q = 7
      {-17, 5, -2, kC3 | kC1},       // the remainder takes the dividend's sign
      {5, 17, 5, 0},
      {12, 3, 0, kC0},  // q = 4
  };
  for (const Case& c : cases) {
    op(0xDB, 0xE3);
    load(c.divisor);
    load(c.dividend);
    op(0xD9, 0xF8);  // FPREM
    EXPECT_EQ(value(0), c.remainder) << c.dividend << " rem " << c.divisor;
    EXPECT_EQ(conditions(), c.expected) << c.dividend << " rem " << c.divisor;
  }
  // 2^80 rem 3 takes more than one step; C2 says so. 2^80 = 3q + 1 with q = 5 mod 8.
  op(0xDB, 0xE3);
  load(3.0);
  load(std::ldexp(1.0, 80));
  op(0xD9, 0xF8);
  EXPECT_TRUE(conditions() & kC2);
  int steps = 1;
  while ((conditions() & kC2) != 0 && steps < 10) {
    op(0xD9, 0xF8);
    ++steps;
  }
  EXPECT_EQ(value(0), 1.0);
  EXPECT_EQ(conditions(), kC1 | kC0);
}

TEST_F(Fpu8087Test, ExtractScaleRoundAndSigns) {
  load(10.0);
  op(0xD9, 0xF4);  // FXTRACT
  EXPECT_EQ(value(0), 1.25);
  EXPECT_EQ(value(1), 3.0);
  op(0xD9, 0xFD);  // FSCALE
  EXPECT_EQ(value(0), 10.0);
  op(0xD9, 0xE0);  // FCHS
  EXPECT_EQ(value(0), -10.0);
  op(0xD9, 0xE1);  // FABS
  EXPECT_EQ(value(0), 10.0);

  op(0xDB, 0xE3);
  load(-0.0);
  op(0xD9, 0xF4);
  EXPECT_EQ(fpu_.st(0), Real80::zero(true)) << "the 8087 gives signed zeros for both";
  EXPECT_EQ(fpu_.st(1), Real80::zero(true));

  const double expected[4][2] = {{2, -2}, {2, -2}, {3, -1}, {2, -1}};  // 2.5 and -1.5 per mode
  for (unsigned rc = 0; rc < 4; ++rc) {
    op(0xDB, 0xE3);
    set_control(uint16_t(0x03FF | (rc << 10)));
    load(2.5);
    op(0xD9, 0xFC);  // FRNDINT
    EXPECT_EQ(value(0), expected[rc][0]) << rc;
    load(-1.5);
    op(0xD9, 0xFC);
    EXPECT_EQ(value(0), expected[rc][1]) << rc;
  }
}

TEST_F(Fpu8087Test, StackRegisterInstructionsAndAliases) {
  load(1.0);
  load(2.0);
  load(3.0);       // [3 2 1]
  op(0xD9, 0xCA);  // FXCH ST(2): [1 2 3]
  EXPECT_EQ(value(0), 1.0);
  EXPECT_EQ(value(2), 3.0);
  op(0xD9, 0xC2);  // FLD ST(2): [3 1 2 3]
  EXPECT_EQ(value(0), 3.0);
  op(0xDD, 0xDA);  // FSTP ST(2): [1 3 3]
  EXPECT_EQ(value(0), 1.0);
  EXPECT_EQ(value(1), 3.0);
  op(0xDD, 0xD1);  // FST ST(1): [1 1 3]
  EXPECT_EQ(value(1), 1.0);
  op(0xDD, 0xC9);  // reserved alias of FXCH: DD C8+i
  op(0xDF, 0xCA);  // and DF C8+i: [3 1 1]
  EXPECT_EQ(value(0), 3.0);
  op(0xD9, 0xD9);  // reserved alias of FSTP ST(1): [3 1]
  EXPECT_EQ(value(0), 3.0);
  EXPECT_EQ(top(), 6);
  op(0xDD, 0xC1);  // FFREE ST(1)
  EXPECT_EQ(fpu_.tag_word() >> 14, 3) << "register 7 empty";
  op(0xD9, 0xF7);  // FINCSTP
  EXPECT_EQ(top(), 7);
  op(0xD9, 0xF6);  // FDECSTP
  EXPECT_EQ(top(), 6);
  EXPECT_EQ(value(0), 3.0);
  op(0xDF, 0xC0);  // free ST(0) and pop
  EXPECT_EQ(fpu_.tag_word(), 0xFFFF);
}

TEST_F(Fpu8087Test, NinthPushOverflowsTheStack) {
  for (int i = 0; i < 8; ++i) op(0xD9, 0xE8);  // FLD1
  EXPECT_EQ(fpu_.tag_word(), 0x0000);
  EXPECT_EQ(flags(), 0);
  op(0xD9, 0xE8);
  EXPECT_EQ(flags(), fpu::kInvalid);
  EXPECT_TRUE(fpu_.status_word() & kC1) << "C1 set: overflow";
  EXPECT_EQ(top(), 7);
  EXPECT_EQ(fpu_.st(0), fpu::kIndefinite) << "masked response: the indefinite";
  EXPECT_EQ(fpu_.tag_word(), 0x8000) << "register 7 special";
  EXPECT_FALSE(fpu_.status_word() & kErrorSummary);
}

TEST_F(Fpu8087Test, PopOfAnEmptyRegisterUnderflows) {
  put(kOperand, 0, 8);
  memory_op(0xDD, 3);  // FSTP m64 of an empty stack
  EXPECT_EQ(flags(), fpu::kInvalid);
  EXPECT_FALSE(fpu_.status_word() & kC1) << "C1 clear: underflow";
  EXPECT_EQ(get(kOperand, 8), 0xFFF8000000000000u) << "the indefinite stored";
  EXPECT_EQ(top(), 1) << "and popped";

  op(0xDB, 0xE3);
  op(0xD9, 0xE8);
  op(0xD8, 0xC1);  // FADD ST, ST(1) with ST(1) empty
  EXPECT_EQ(fpu_.st(0), fpu::kIndefinite);
  EXPECT_EQ(flags(), fpu::kInvalid);

  // Unmasked: nothing stored, nothing popped, the error summary up.
  op(0xDB, 0xE3);
  set_control(0x03FE);
  put(kOperand, 0x1234, 8);
  memory_op(0xDD, 3);
  EXPECT_EQ(get(kOperand, 8), 0x1234u);
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(fpu_.status_word() & (kErrorSummary | kBusy), kErrorSummary | kBusy);
}

TEST_F(Fpu8087Test, ZeroDivideMaskedAndUnmasked) {
  int requests = 0;
  fpu_.set_interrupt_request_handler([&] { ++requests; });
  load(1.0);
  op(0xD9, 0xEE);  // FLDZ
  op(0xDC, 0xF9);  // ST(1) = ST(1) / ST
  EXPECT_EQ(fpu_.st(1), Real80::infinity(false));
  EXPECT_EQ(flags(), fpu::kZeroDivide);
  EXPECT_FALSE(fpu_.status_word() & kErrorSummary);
  EXPECT_EQ(requests, 0);

  // Unmasked with interrupts enabled: the destination stays, the request goes out once.
  op(0xDB, 0xE3);
  set_control(0x037B);
  load(-1.0);
  op(0xD9, 0xEE);
  op(0xDC, 0xF9);
  EXPECT_EQ(value(1), -1.0);
  EXPECT_EQ(fpu_.status_word() & (kErrorSummary | kBusy | fpu::kZeroDivide), kErrorSummary | kBusy | fpu::kZeroDivide);
  EXPECT_EQ(requests, 1);
  op(0xDC, 0xF9);
  EXPECT_EQ(requests, 1) << "the request line is already up";
  op(0xDB, 0xE2);  // FNCLEX
  EXPECT_EQ(fpu_.status_word() & (kErrorSummary | kBusy | 0x3F), 0);
  op(0xDC, 0xF9);
  EXPECT_EQ(requests, 2);

  // With IEM set the flag and the summary still show, but no request until FENI.
  op(0xDB, 0xE3);
  set_control(0x03FB);
  load(1.0);
  op(0xD9, 0xEE);
  op(0xDC, 0xF9);
  EXPECT_TRUE(fpu_.status_word() & kErrorSummary);
  EXPECT_EQ(requests, 2);
  op(0xDB, 0xE0);  // FENI
  EXPECT_EQ(requests, 3);
  EXPECT_EQ(fpu_.control_word(), 0x037B);
  op(0xDB, 0xE1);  // FDISI
  EXPECT_EQ(fpu_.control_word(), 0x03FB);
}

TEST_F(Fpu8087Test, OverflowAndUnderflowResponses) {
  struct Case {
    uint16_t control;
    Real80 a, b;  // ST(1), ST: the product ST * ST(1) goes to ST
    Real80 expected;
    uint16_t flags;
    int requests;
  };
  const Real80 huge = real(0x7E7F, 0x8000000000000000);   // 2^16000
  const Real80 tiny = real(0x017F, 0x8000000000000000);   // 2^-16000
  const Real80 small = real(0x3E6F, 0x8000000000000000);  // 2^-400
  constexpr uint16_t O = fpu::kOverflow, U = fpu::kUnderflow, P = fpu::kPrecision;
  const Case cases[] = {
      {0x037F, huge, huge, Real80::infinity(false), O | P, 0},
      {0x0F7F, huge, huge, real(0x7FFE, 0xFFFFFFFFFFFFFFFF), O | P, 0},  // chop: the largest finite value
      {0x0377, huge, huge, real(0x5CFF, 0x8000000000000000), O, 1},     // unmasked: 2^(32000 - 24576)
      {0x037F, tiny, small, real(0x0000, 0x0000200000000000), U, 0},    // 2^-16400 as a denormal
      {0x036F, tiny, small, real(0x5FEF, 0x8000000000000000), U, 1},    // unmasked: 2^(-16400 + 24576)
  };
  for (const Case& c : cases) {
    int requests = 0;
    fpu_.set_interrupt_request_handler([&] { ++requests; });
    op(0xDB, 0xE3);
    set_control(c.control);
    load(c.a);
    load(c.b);
    op(0xD8, 0xC9);  // FMUL ST, ST(1)
    EXPECT_EQ(hex(fpu_.st(0)), hex(c.expected)) << std::hex << c.control;
    EXPECT_EQ(flags(), c.flags) << std::hex << c.control;
    EXPECT_EQ(requests, c.requests) << std::hex << c.control;
  }
}

TEST_F(Fpu8087Test, DenormalOperands) {
  put(kOperand, 1, 8);  // the smallest double denormal, 2^-1074
  memory_op(0xDD, 0);
  EXPECT_EQ(fpu_.st(0), real(0x3BCD, 0x8000000000000000));
  EXPECT_EQ(flags(), fpu::kDenormal);
  op(0xDB, 0xE3);
  set_control(0x03FD);
  memory_op(0xDD, 0);
  EXPECT_EQ(fpu_.tag_word(), 0xFFFF) << "unmasked: nothing loaded";
  EXPECT_EQ(flags(), fpu::kDenormal);
}

TEST_F(Fpu8087Test, OperandsWrapInsideTheirSegment) {
  const uint64_t bits = std::bit_cast<uint64_t>(1.5);
  put(0xFFFC, bits, 8);  // the helper wraps as the bus does
  EXPECT_EQ(memory_.read8(kSegmentBase + 0x0003), uint8_t(bits >> 56));
  memory_op(0xDD, 0, 0xFFFC);
  EXPECT_EQ(value(0), 1.5);
  memory_op(0xDD, 3, 0xFFFE);
  EXPECT_EQ(get(0xFFFE, 8), bits);
  EXPECT_EQ(memory_.read8(kSegmentBase + 0x0005), uint8_t(bits >> 56));
}

TEST_F(Fpu8087Test, ReservedEncodingsChangeNothing) {
  const std::pair<uint8_t, uint8_t> register_forms[] = {
      {0xD9, 0xD1}, {0xD9, 0xE2}, {0xD9, 0xE3}, {0xD9, 0xE6}, {0xD9, 0xE7}, {0xD9, 0xEF}, {0xD9, 0xF5},
      {0xD9, 0xFB}, {0xD9, 0xFE}, {0xD9, 0xFF}, {0xDA, 0xC1}, {0xDA, 0xE9}, {0xDB, 0xC0}, {0xDB, 0xE4},
      {0xDB, 0xE7}, {0xDB, 0xF0}, {0xDD, 0xE1}, {0xDD, 0xE9}, {0xDD, 0xF8}, {0xDE, 0xD8}, {0xDE, 0xDA},
      {0xDF, 0xE0}, {0xDF, 0xE8}, {0xDF, 0xF8}, {0xD9, 0xD0},  // and FNOP
  };
  const std::pair<uint8_t, unsigned> memory_forms[] = {{0xD9, 1}, {0xDB, 1}, {0xDB, 4}, {0xDB, 6},
                                                       {0xDD, 1}, {0xDD, 5}, {0xDF, 1}};
  load(1.0);
  load(-2.5);
  put(kOperand, 0x0123456789ABCDEF, 8);
  put(kOperand + 8, 0x5555, 2);
  const auto snapshot = [&] {
    std::vector<uint64_t> state{fpu_.control_word(), fpu_.status_word(), fpu_.tag_word()};
    for (int i = 0; i < 8; ++i) state.push_back(fpu_.st(i).mantissa ^ fpu_.st(i).sign_exponent);
    for (int i = 0; i < 16; ++i) state.push_back(get(uint16_t(kOperand + i), 1));
    return state;
  };
  const std::vector<uint64_t> before = snapshot();
  for (const auto& [opcode, modrm] : register_forms) {
    op(opcode, modrm);
    EXPECT_EQ(snapshot(), before) << std::hex << int(opcode) << " " << int(modrm);
  }
  for (const auto& [opcode, reg] : memory_forms) {
    memory_op(opcode, reg);
    EXPECT_EQ(snapshot(), before) << std::hex << int(opcode) << " /" << reg;
  }
}

}  // namespace
}  // namespace pc
