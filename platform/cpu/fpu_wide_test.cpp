/*
 * Pins down the wide arithmetic bit by bit. One test runs a table of conversions, sums, products
 * and quotients against significands given in full, chosen around truncation, carries and
 * cancellation. The other covers integer rounding, comparison by magnitude and the final rounding
 * with its precision flag.
 */
#include "platform/cpu/fpu_wide.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace pc::fpu {
namespace {

// Wide defines no equality, so results are compared as text: sign, decimal exponent and 32
// hexadecimal digits, with 1 as +0:8000... and so on. A mismatch in any field shows up, and the
// failure message is readable.
std::string text(const Wide& w) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%c%d:%016llX%016llX", w.sign ? '-' : '+', w.exponent,
                static_cast<unsigned long long>(w.significand >> 64), static_cast<unsigned long long>(w.significand));
  return buffer;
}

// Takes the halves as they are without normalising, so high needs its bit 63 set. For example,
// exponent 1 with 0xA000000000000000 is 1.25 x 2 = 2.5.
Wide wide(bool sign, int32_t exponent, uint64_t high, uint64_t low) { return {sign, exponent, wide_bits(high, low)}; }

// Each result against its value worked out by hand, truncated to 128 bits.
TEST(FpuWide, OperationsKeep128BitsAndTruncate) {
  const Wide one = kWideOne;
  const Wide three = to_wide(int64_t(3));
  // The largest significand there is: squaring it sets the product's top bit, and adding 2^-126 to
  // it forces a carry.
  const Wide all_ones = wide(false, 0, ~uint64_t(0), ~uint64_t(0));  // 2 - 2^-127
  // Truncation shows in the expected values: 1/3 is cut short, so -3 x 1/3 ends one last-place
  // step short of -1 instead of on it.
  const struct {
    const char* name;
    Wide result, expected;
  } cases[] = {
      {"-5", to_wide(int64_t(-5)), wide(true, 2, 0xA000000000000000, 0)},
      {"0.1 as a temporary real", to_wide(Real80::make(false, kExponentBias - 4, 0xCCCCCCCCCCCCCCCD)),
       wide(false, -4, 0xCCCCCCCCCCCCCCCD, 0)},
      {"1 / 3", divide(one, three), wide(false, -2, 0xAAAAAAAAAAAAAAAA, 0xAAAAAAAAAAAAAAAA)},
      {"3 / 1", divide(three, one), three},
      {"1 / 7 by a small divisor", divide(one, 7), wide(false, -3, 0x9249249249249249, 0x2492492492492492)},
      {"(2 - 2^-127)^2", multiply(all_ones, all_ones), wide(false, 1, ~uint64_t(0), ~uint64_t(0) - 1)},
      {"3 x 3", multiply(three, three), wide(false, 3, 0x9000000000000000, 0)},
      {"-3 x 1/3", multiply(three.negated(), divide(one, three)), wide(true, -1, ~uint64_t(0), ~uint64_t(0))},
      {"1 + 2^-127 keeps the last bit", add(one, wide(false, -127, 0x8000000000000000, 0)),
       wide(false, 0, 0x8000000000000000, 1)},
      {"1 - (1 - 2^-64) cancels exactly", subtract(one, wide(false, -1, ~uint64_t(0), 0)),
       wide(false, -64, 0x8000000000000000, 0)},
      {"2^-200 is lost beside 1", add(one, wide(false, -200, 0x8000000000000000, 0)), one},
      {"a carry out of the top", add(all_ones, kWideOne.scaled(-126)), wide(false, 1, 0x8000000000000000, 0)},
      {"2^-128 beside 1 - 2^-128", add(wide(false, -1, ~uint64_t(0), ~uint64_t(0)), kWideOne.scaled(-128)), one},
      {"-1 + 3 takes the larger sign", add(one.negated(), three), wide(false, 1, 0x8000000000000000, 0)},
      {"pi halved", kWidePi.scaled(-1), wide(false, 0, 0xC90FDAA22168C234, 0xC4C6628B80DC1CD1)},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after one fails.
  for (const auto& c : cases) EXPECT_EQ(text(c.result), text(c.expected)) << c.name;
}

TEST(FpuWide, NearestIntegerComparisonAndRounding) {
  EXPECT_EQ(nearest_integer(to_wide(int64_t(-7))), -7);
  EXPECT_EQ(nearest_integer(wide(false, 1, 0xA000000000000000, 0)), 3) << "2.5: ties away from zero";
  EXPECT_EQ(nearest_integer(wide(true, 1, 0xA000000000000000, 0)), -3);
  // The exponent -2 takes the early return; without it the shift would be by 128 bits, which is
  // undefined.
  EXPECT_EQ(nearest_integer(wide(false, -2, 0xFFFFFFFFFFFFFFFF, 0)), 0) << "just below 1/2";
  // Doubled and truncated this is 2^63 - 1, and adding 1 reaches 2^63. That sum must be formed in
  // 128 bits, as it no longer fits an int64_t.
  EXPECT_EQ(nearest_integer(wide(false, 61, 0xFFFFFFFFFFFFFFFF, 0)), int64_t(1) << 62) << "2^62 - 1/4";
  EXPECT_TRUE(less_in_magnitude(kWideOne.negated(), to_wide(int64_t(2))));
  // Equal magnitudes are not less, whatever their signs.
  EXPECT_FALSE(less_in_magnitude(kWideOne, kWideOne.negated()));
  EXPECT_TRUE(less_in_magnitude(Wide{}, kWideOne));
  uint8_t flags = 0;
  // 1 + 2^-65 is half a step above 1 with a sticky bit: nearest goes up only when inexact.
  const Wide above_half = wide(false, 0, 0x8000000000000000, 0x8000000000000000);
  // The value lies midway between 1 and its upper neighbour, and the even mantissa is that of 1.
  EXPECT_EQ(round_wide(above_half, false, flags), Real80::make(false, kExponentBias, kIntegerBit)) << "tie to even";
  EXPECT_EQ(flags, kPrecision);
  EXPECT_EQ(round_wide(above_half, true, flags), Real80::make(false, kExponentBias, kIntegerBit | 1));
  // The flag raised above would otherwise remain, and the last check could not show that an exact
  // value raises none.
  flags = 0;
  EXPECT_EQ(round_wide(kWideOne, false, flags), Real80::make(false, kExponentBias, kIntegerBit));
  EXPECT_EQ(flags, 0);
}

}  // namespace
}  // namespace pc::fpu
