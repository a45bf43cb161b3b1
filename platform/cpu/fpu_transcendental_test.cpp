/*
 * Checks the five transcendental functions in two ways. Random operands go through them and
 * through the host's long double library, and the results must agree within a few steps, counted
 * on the bit patterns. A fixed table then covers zeros, infinities, exact powers and domain edges,
 * where the result bits and the whole flag byte must match. Failures print operands and results in
 * hexadecimal, so a case can be replayed from its bits.
 */
#include "platform/cpu/fpu_transcendental.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/cpu/testing/fpu_host_x87.h"

namespace pc::fpu {
namespace {

using host_x87::from_long_double;
using host_x87::RandomReals;
using host_x87::to_long_double;

// Sign and exponent, a colon, then the mantissa: 1 prints as 3FFF:8000000000000000 and -1 as
// BFFF:8000000000000000. As the sign is part of the text, comparing two texts tells -0 from 0.
std::string hex(const Real80& v) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", v.sign_exponent, static_cast<unsigned long long>(v.mantissa));
  return text;
}

// Steps between two normal values of one sign (1000 when farther apart or of two signs).
int steps_apart(const Real80& a, const Real80& b) {
  if (a.sign() != b.sign()) return a.is_zero() && b.is_zero() ? 0 : 1000;
  // Dropping the integer bit and putting the exponent right above the 63 fraction bits makes
  // neighbours differ by 1 even across a power of two: the largest value below 2 has a fraction of
  // all ones, and 2 has the next exponent with fraction 0. The key needs up to 78 bits, hence
  // __int128.
  const auto key = [](const Real80& v) { return (__int128(v.exponent()) << 63) | __int128(v.mantissa & ~kIntegerBit); };
  const __int128 distance = key(a) > key(b) ? key(a) - key(b) : key(b) - key(a);
  // Held at 1000 before narrowing: a distance of 2^32 cut down to an int could come out as 0 and
  // pass.
  return distance > 1000 ? 1000 : int(distance);
}

// The shift leaves 63 bits, which a 64-bit significand holds exactly, and dividing by 2^63 puts
// unit in [0, 1). A shifted value of 2^62 gives 1/2, so -4 to 4 yields 0.
Real80 in_range(RandomReals& random, long double low, long double high) {
  const long double unit = (long double)(random.bits() >> 1) / 9223372036854775808.0L;
  return from_long_double(low + (high - low) * unit);
}

// The host's long double library is good to a unit or two in the last place (four for
// 2^x - 1, whose x ln 2 the host rounds first): too far from the correctly rounded
// results to check their last bit, near enough to catch a series, a reduction or a
// quadrant gone wrong anywhere in the ranges.
TEST(FpuTranscendental, ResultsLieWithinAFewUnitsOfTheHostLibrary) {
  constexpr long double kLn2 = 0.693147180559945309417232121458176568L;
  constexpr long double kLog2e = 1.442695040888963407359924681001892137L;
  RandomReals random(8087);
  for (int n = 0; n < 4000; ++n) {
    // Starts clear for each round and gathers the flags of the five calls below, which only OR
    // into it.
    uint8_t flags = 0;
    const Real80 unit = in_range(random, -1, 1);
    const Real80 exponent = in_range(random, -1, 1);
    const Real80 y = in_range(random, -4, 4);
    // A negative operand would make the logarithm invalid and trip the flag check that ends the
    // round.
    const Real80 positive = random.real(0x3F00, 0x4100).absolute();
    // Stays under 1 - sqrt(1/2), about 0.2929, and reaches both ways of taking the logarithm:
    // below 1/4 in magnitude through s = x / (2 + x), from there on through 1 + x.
    const Real80 small = in_range(random, -0.29L, 0.29L);
    // 200 / (pi/2) is about 127.3, so the reduction meets multiples k up to 127, even ones (tan r)
    // and odd ones (-1 / tan r).
    const Real80 angle = in_range(random, -200, 200);
    // Takes both signs, so the arctangent is also tested left of the y axis, where the result is
    // pi - r.
    const Real80 x = in_range(random, -10, 10);
    const long double u = to_long_double(unit), e = to_long_double(exponent), yy = to_long_double(y);
    const struct {
      const char* name;
      Real80 ours;
      long double host;
      int tolerance;
    } results[] = {
        {"F2XM1", exp2_minus_one(exponent, flags), std::expm1(e * kLn2), 4},
        {"FYL2X", y_log2_x(y, positive, flags), yy * std::log2(to_long_double(positive)), 2},
        {"FYL2XP1", y_log2_x_plus_one(y, small, flags), yy * (std::log1p(to_long_double(small)) * kLog2e), 2},
        {"FPATAN", arctangent(unit, x, flags), std::atan2(u, to_long_double(x)), 2},
        {"FPTAN", partial_tangent(angle, flags).y, std::tan(to_long_double(angle)), 2},
    };
    for (const auto& r : results) {
      const Real80 host = from_long_double(r.host);
      if (host.is_zero() && r.ours.is_zero()) continue;
      ASSERT_LE(steps_apart(r.ours, host), r.tolerance)
          << r.name << ": " << hex(r.ours) << " vs the host's " << hex(host) << " (operands " << hex(unit) << " "
          << hex(exponent) << " " << hex(y) << " " << hex(positive) << " " << hex(small) << " " << hex(angle) << " "
          << hex(x) << ")";
    }
    // Only the invalid flag is ruled out, since irrational results rightly raise the precision
    // flag.
    ASSERT_EQ(flags & kInvalid, 0);
  }
}

TEST(FpuTranscendental, ZerosInfinitiesAndOperandsOutsideTheDomains) {
  const Real80 one = Real80::make(false, kExponentBias, kIntegerBit);
  const Real80 zero = Real80::zero(false);
  const Real80 inf = Real80::infinity(false);
  // pi/2 rounded up, so it lies just past the true pi/2 by about 2^-65. Its tangent is therefore
  // negative and near 2^65, which comes out right only if the reduction keeps its low bits.
  const Real80 pi_over_2 = Real80::make(false, kExponentBias, 0xC90FDAA22168C235);
  const Real80 pi = Real80::make(false, kExponentBias + 1, 0xC90FDAA22168C235);
  const Real80 three_pi_over_4 = Real80::make(false, kExponentBias + 1, 0x96CBE3F9990E91A8);
  const Real80 huge = Real80::make(false, kExponentBias + 20, kIntegerBit);  // 2^20
  struct Case {
    const char* name;
    Real80 result, expected;
    uint8_t flags, expected_flags;
  };
  // One byte per case, indexed by the calls below; a new case needs its own index and perhaps a
  // larger array. Braced initialisers run left to right, so the f[n] later in a row is read after
  // the call in that row has set it.
  uint8_t f[22] = {};
  const Case cases[] = {
      {"log2 0", y_log2_x(one, zero, f[0]), inf.negated(), f[0], kZeroDivide},
      {"-1 log2 0", y_log2_x(one.negated(), zero, f[1]), inf, f[1], kZeroDivide},
      {"log2 -1", y_log2_x(one, one.negated(), f[2]), kIndefinite, f[2], kInvalid},
      {"0 log2 inf", y_log2_x(zero, inf, f[3]), kIndefinite, f[3], kInvalid},
      {"inf log2 1", y_log2_x(inf, one, f[4]), kIndefinite, f[4], kInvalid},
      {"-1 log2 inf", y_log2_x(one.negated(), inf, f[5]), inf.negated(), f[5], 0},
      {"log2 (1 + -1)", y_log2_x_plus_one(one, one.negated(), f[6]), inf.negated(), f[6], kZeroDivide},
      {"-0 log2 (1 + 0)", y_log2_x_plus_one(zero.negated(), zero, f[7]), zero.negated(), f[7], 0},
      {"atan2(1, 0)", arctangent(one, zero, f[8]), pi_over_2, f[8], kPrecision},
      {"atan2(-0, -1)", arctangent(zero.negated(), one.negated(), f[9]), pi.negated(), f[9], kPrecision},
      {"atan2(inf, -inf)", arctangent(inf, inf.negated(), f[10]), three_pi_over_4, f[10], kPrecision},
      {"atan2(-1, inf)", arctangent(one.negated(), inf, f[11]), zero.negated(), f[11], 0},
      {"2^-inf - 1", exp2_minus_one(inf.negated(), f[12]), one.negated(), f[12], 0},
      {"2^1 - 1", exp2_minus_one(one, f[16]), one, f[16], 0},
      {"2^-1 - 1", exp2_minus_one(one.negated(), f[17]), Real80::make(true, kExponentBias - 1, kIntegerBit), f[17], 0},
      {"2^3 - 1", exp2_minus_one(Real80::make(false, kExponentBias + 1, 0xC000000000000000), f[18]),
       Real80::make(false, kExponentBias + 2, 0xE000000000000000), f[18], 0},
      {"2^(2^20) - 1", exp2_minus_one(huge, f[13]), inf, f[13], kOverflow | kPrecision},
      {"2^-(2^20) - 1", exp2_minus_one(huge.negated(), f[14]), one.negated(), f[14], kPrecision},
      {"tan of pi/2 rounded", partial_tangent(pi_over_2, f[19]).y, Real80::make(true, 0x4040, 0x8A51E04DAABDA35F),
       f[19], kPrecision},
      {"tan 10^10", partial_tangent(Real80::make(false, 0x4020, 0x9502F90000000000), f[20]).y,
       Real80::make(true, 0x3FFE, 0x8EF0007A21FA82F2), f[20], kPrecision},
      {"tan (2^63 - 1/2)", partial_tangent(Real80::make(false, 0x403D, 0xFFFFFFFFFFFFFFFF), f[21]).y,
       Real80::make(false, 0x3FFF, 0xE3DE9ED3992F3138), f[21], kPrecision},
      {"tan 2^63", partial_tangent(Real80::make(false, kExponentBias + 63, kIntegerBit), f[15]).y, kIndefinite, f[15],
       kInvalid},
  };
  for (const Case& c : cases) {
    // Comparing text puts the sign of a zero and the exact bits of the indefinite, a NaN, under
    // test.
    EXPECT_EQ(hex(c.result), hex(c.expected)) << c.name;
    // The full byte must match, so a stray precision flag fails an exact case such as 2^3 - 1 = 7.
    EXPECT_EQ(c.flags, c.expected_flags) << c.name;
  }
}

}  // namespace
}  // namespace pc::fpu
