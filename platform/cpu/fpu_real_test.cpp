#include "platform/cpu/fpu_real.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/cpu/testing/fpu_host_x87.h"

namespace pc::fpu {
namespace {

using host_x87::host_control;
using host_x87::host_operation;
using host_x87::HostOperation;
using host_x87::RandomReals;

std::string hex(const Real80& v) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", v.sign_exponent, static_cast<unsigned long long>(v.mantissa));
  return text;
}

constexpr Rounding kRoundings[] = {Rounding::kNearest, Rounding::kDown, Rounding::kUp, Rounding::kChop};
constexpr int kPrecisions[] = {24, 53, 64};

Arithmetic arithmetic_for(Rounding rounding, int precision) {
  return Arithmetic{Format{precision, kExtendedFormat.min_exponent, kExtendedFormat.max_exponent}, rounding, false,
                    false, true};
}

Real80 ours(HostOperation op, const Real80& a, const Real80& b, const Arithmetic& arithmetic, uint8_t& flags) {
  switch (op) {
    case HostOperation::kAdd: return add(a, b, arithmetic, flags);
    case HostOperation::kSubtract: return subtract(a, b, arithmetic, flags);
    case HostOperation::kMultiply: return multiply(a, b, arithmetic, flags);
    case HostOperation::kDivide: return divide(a, b, arithmetic, flags);
    case HostOperation::kSquareRoot: return square_root(a, arithmetic, flags);
    case HostOperation::kRoundToInteger: return round_to_integer(a, arithmetic, flags);
    case HostOperation::kScale: return scale(a, b, arithmetic, flags);
    case HostOperation::kRemainder: return partial_remainder(a, b, arithmetic, flags).value;
  }
  return {};
}

// Exponent windows for the first operand: ordinary magnitudes, the whole range (overflow
// and underflow), and the two ends.
struct Window {
  int low;
  int high;
};
constexpr Window kWindows[] = {{0x3FC0, 0x4040}, {0x0001, 0x7FFE}, {0x0001, 0x0080}, {0x7F80, 0x7FFE}};

// The host's IEEE arithmetic is the reference: value bits and flags must match in every
// rounding mode and precision. The host signals a masked underflow only when it also
// loses precision, where the 8087 signals every tiny result, so underflow is checked
// one way.
void expect_matches_host(HostOperation op, const Real80& a, const Real80& b, Rounding rounding, int precision) {
  const host_x87::HostResult<Real80> host = host_operation(op, a, b, host_control(rounding, precision));
  uint8_t flags = 0;
  const Real80 result = ours(op, a, b, arithmetic_for(rounding, precision), flags);
  constexpr uint8_t kCompared = kInvalid | kZeroDivide | kOverflow | kPrecision;
  const auto context = [&] {
    return "op " + std::to_string(int(op)) + " " + hex(a) + ", " + hex(b) + " rc " + std::to_string(int(rounding)) +
           " pc " + std::to_string(precision);
  };
  ASSERT_EQ(hex(result), hex(host.value)) << context();
  ASSERT_EQ(flags & kCompared, host.flags & kCompared) << context();
  if (host.flags & kUnderflow) {
    ASSERT_TRUE(flags & kUnderflow) << context();
  }
}

TEST(FpuReal, ArithmeticIsCorrectlyRoundedLikeTheHostX87) {
  RandomReals random(20240601);
  const HostOperation operations[] = {HostOperation::kAdd, HostOperation::kSubtract, HostOperation::kMultiply,
                                      HostOperation::kDivide, HostOperation::kSquareRoot};
  for (const HostOperation op : operations) {
    for (const Rounding rounding : kRoundings) {
      for (const int precision : kPrecisions) {
        for (const Window& window : kWindows) {
          for (int n = 0; n < 1500; ++n) {
            Real80 a = random.real(window.low, window.high);
            // Sums need nearby exponents to cancel; products and quotients reach the ends
            // from the middle of the range as well.
            const bool near = op == HostOperation::kAdd || op == HostOperation::kSubtract || n % 2 == 0;
            Real80 b = near ? random.real(a.exponent() - 70, a.exponent() + 70) : random.real(0x3F00, 0x4100);
            if (op == HostOperation::kSquareRoot) a = a.absolute();
            expect_matches_host(op, a, b, rounding, precision);
            if (HasFatalFailure()) return;
          }
        }
      }
    }
  }
}

TEST(FpuReal, SpecialOperandsFollowTheAffineRules) {
  const Real80 inf = Real80::infinity(false);
  const Real80 one = Real80::make(false, kExponentBias, kIntegerBit);
  const Real80 zero = Real80::zero(false);
  const HostOperation operations[] = {HostOperation::kAdd, HostOperation::kSubtract, HostOperation::kMultiply,
                                      HostOperation::kDivide};
  const Real80 values[] = {inf, inf.negated(), one, one.negated(), zero, zero.negated()};
  for (const HostOperation op : operations) {
    for (const Rounding rounding : kRoundings) {
      for (const Real80& a : values) {
        for (const Real80& b : values) {
          expect_matches_host(op, a, b, rounding, 64);
          if (HasFatalFailure()) return;
        }
      }
    }
  }
  for (const Real80& a : values) expect_matches_host(HostOperation::kSquareRoot, a, a, Rounding::kNearest, 64);
}

TEST(FpuReal, ProjectiveInfinityHasNoSumAndNoRoot) {
  const Arithmetic projective{};
  const Real80 inf = Real80::infinity(false);
  uint8_t flags = 0;
  EXPECT_EQ(add(inf, inf, projective, flags), kIndefinite);
  EXPECT_EQ(flags, kInvalid);
  flags = 0;
  EXPECT_EQ(square_root(inf, projective, flags), kIndefinite);
  EXPECT_EQ(flags, kInvalid);
  flags = 0;
  EXPECT_EQ(compare(inf, Real80::zero(false), false, flags), Ordering::kUnordered);
  EXPECT_EQ(flags, kInvalid);
  flags = 0;
  EXPECT_EQ(compare(inf.negated(), inf, false, flags), Ordering::kEqual) << "one unsigned infinity";
  EXPECT_EQ(compare(inf.negated(), inf, true, flags), Ordering::kLess);
  EXPECT_EQ(flags, 0);
}

TEST(FpuReal, NanOperandsAreInvalidAndTheLargerSignificandWins) {
  const Real80 small_nan = Real80::make(false, kMaxExponentField, 0xC000000000000001);
  const Real80 large_nan = Real80::make(true, kMaxExponentField, 0xE000000000000000);
  const Real80 one = Real80::make(false, kExponentBias, kIntegerBit);
  uint8_t flags = 0;
  EXPECT_EQ(add(small_nan, large_nan, Arithmetic{}, flags), large_nan);
  EXPECT_EQ(subtract(one, small_nan, Arithmetic{}, flags), small_nan) << "the NaN keeps its sign";
  EXPECT_EQ(divide(large_nan, small_nan, Arithmetic{}, flags), large_nan);
  EXPECT_EQ(flags, kInvalid);
}

TEST(FpuReal, RoundingScalingAndRemaindersMatchTheHostX87) {
  RandomReals random(7);
  for (const Rounding rounding : kRoundings) {
    for (int n = 0; n < 20000; ++n) {
      expect_matches_host(HostOperation::kRoundToInteger, random.real(0x3FB0, 0x4045), {}, rounding, 64);
      const Real80 factor = n % 3 == 0 ? random.real(0x3FF0, 0x400E) : from_integer(n % 2 != 0, random.bits() % 40000);
      expect_matches_host(HostOperation::kScale, random.real(0x0001, 0x7FFE), factor, rounding, 64);
      if (HasFatalFailure()) return;
    }
  }
  // Remainders the host finishes in one step (exponent difference below 64) must agree
  // in value and in the quotient bits C0 C3 C1.
  for (int n = 0; n < 50000; ++n) {
    const Real80 b = random.real(0x3000, 0x5000);
    const Real80 a = random.real(b.exponent() - 3, b.exponent() + 62);
    if (a.exponent() == 0 || b.exponent() == 0) continue;
    uint16_t status = 0;
    const auto host = host_operation(HostOperation::kRemainder, a, b, host_control(Rounding::kNearest, 64), &status);
    uint8_t flags = 0;
    const Remainder r = partial_remainder(a, b, Arithmetic{}, flags);
    ASSERT_EQ(hex(r.value), hex(host.value)) << hex(a) << " rem " << hex(b);
    ASSERT_TRUE(r.complete);
    ASSERT_EQ((status & 0x0400) != 0, false);
    const unsigned host_quotient = ((status >> 8) & 1) << 2 | ((status >> 14) & 1) << 1 | ((status >> 9) & 1);
    ASSERT_EQ(r.quotient_bits, host_quotient) << hex(a) << " rem " << hex(b);
  }
}

TEST(FpuReal, LongRemaindersFinishInStepsWithTheRightQuotientBits) {
  // 2^n = 3q + r: r is 1 for even n and 2 for odd n, and q = (2^n - r) / 3 is 5 or 2
  // modulo 8 once n >= 6 (the inverse of 3 modulo 8 is 3).
  const Real80 three = from_integer(false, 3);
  for (const int n : {66, 67, 68, 100, 1001, 16000}) {
    Real80 a = Real80::make(false, uint16_t(kExponentBias + n), kIntegerBit);
    uint8_t flags = 0;
    int steps = 0;
    Remainder r{};
    do {
      r = partial_remainder(a, three, Arithmetic{}, flags);
      a = r.value;
      ++steps;
    } while (!r.complete && steps < 1000);
    ASSERT_TRUE(r.complete);
    EXPECT_GT(steps, 1) << n;
    EXPECT_EQ(r.value, from_integer(false, n % 2 == 0 ? 1 : 2)) << n;
    EXPECT_EQ(r.quotient_bits, n % 2 == 0 ? 5 : 2) << n;
    EXPECT_EQ(flags, 0);
  }
}

}  // namespace
}  // namespace pc::fpu
