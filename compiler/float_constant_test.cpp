/*
 * Holds read_float_constant to the C library's strtod where the two agree, and to a fixed table
 * where they differ. Three tests compare values alone, over chosen texts, random texts and texts
 * close to a tie between two doubles. The last one also compares the sign and the number of
 * characters taken, and covers numbers beyond both ends of the range. The generators start from
 * fixed seeds, so a failing text comes up again on the next run.
 */
#include "compiler/float_constant.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace torvik::compiler {
namespace {

// The span borrows the string's characters, so the string has to live until the reader returns.
std::span<const std::uint8_t> bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

FloatConstant read(const std::string& text) { return read_float_constant(bytes(text)); }

// Texts whose nearest double strtod gives: the halves and tenths the old scaling missed,
// ties, the ends of the range, more digits than 64 bits hold.
const std::vector<std::string> kNearestTexts = {".5",
                                                "2.5",
                                                ".1",
                                                "1234.5",
                                                "-.25",
                                                ".05",
                                                "1E20",
                                                "1e-300",
                                                "123456789012345678901234",
                                                "1.7976931348623157E308",
                                                "2.2250738585072014E-308",
                                                "-1.25",
                                                "0.3",
                                                "2.4999999999999996",
                                                "1E15",
                                                "1E16",
                                                ".01",
                                                "3.14159",
                                                "999.999",
                                                "9007199254740993",
                                                "9007199254740995",
                                                "18446744073709551615",
                                                "18446744073709551616",
                                                "36893488147419103232",
                                                "0.000000000000000000000000000001",
                                                "1D-5",
                                                "4.35E+2",
                                                "1E23",
                                                "8.98846567431158E307",
                                                "1e308",
                                                "5e-308",
                                                "12345678901234567890.5",
                                                "00000000000000000000001.5",
                                                "1.00000000000000011102230246251565404236316680908203125",
                                                "6.02214076e23",
                                                "+17",
                                                "1E 1 2"};

TEST(FloatConstant, ReadsTheNearestDouble) {
  for (const std::string& text : kNearestTexts) {
    std::string plain;  // strtod reads no blanks within the exponent, no D
    // "1D-5" becomes "1e-5" and "1E 1 2" becomes "1E12"; setting bit 20h lets one test serve for
    // both D and d.
    for (char c : text)
      if (c != ' ') plain += (c | 0x20) == 'd' ? 'e' : c;
    // Bits are compared because == would let -0.0 pass for 0.0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read(text).value),
              std::bit_cast<std::uint64_t>(std::strtod(plain.c_str(), nullptr)))
        << text;
  }
}

TEST(FloatConstant, RandomTextsReadTheNearestDouble) {
  std::mt19937 random(13);
  for (int i = 0; i < 20000; ++i) {
    std::string text = std::to_string(random() % 10);
    for (int digits = int(random() % 20); digits > 0; --digits) text += char('0' + random() % 10);
    text += "E" + std::to_string(int(random() % 630) - 320);
    const double nearest = std::strtod(text.c_str(), nullptr);
    // Exponents run from -320 to 309, past both ends of the double. There strtod gives infinity or
    // a subnormal, the reader DBL_MAX or 0, so those texts are left out; a text that strtod reads
    // as 0 stays in.
    if (std::isinf(nearest) || (nearest != 0 && std::abs(nearest) < DBL_MIN)) continue;  // ranges apart
    ASSERT_EQ(read(text).value, nearest) << text;
  }
}

// Halfway points between neighbouring doubles written to 17-20 digits, just above or
// below the tie or on it: the hardest texts for one rounding after scaling.
TEST(FloatConstant, TextsNearTiesReadTheNearestDouble) {
  // A halfway point has one significant bit more than a double's 53; in a long double of the same
  // width the mean would round to one of its neighbours.
  if (LDBL_MANT_DIG < 64) GTEST_SKIP() << "the halfway points need a wider long double";
  std::mt19937_64 random(17);
  for (int i = 0; i < 5000; ++i) {
    // The exponent field comes out between 2 and 2046, so the lower neighbour is a positive normal
    // double; adding 1 to its bits steps to the next larger value.
    const std::uint64_t bits = random() % (std::uint64_t(2045) << 52) + (std::uint64_t(1) << 53);
    const long double low = std::bit_cast<double>(bits), high = std::bit_cast<double>(bits + 1);
    for (int digits = 17; digits <= 20; ++digits) {
      char text[40];
      std::snprintf(text, sizeof text, "%.*Le", digits - 1, (low + high) / 2);
      ASSERT_EQ(read(text).value, std::strtod(text, nullptr)) << text;
    }
  }
}

TEST(FloatConstant, CharactersTakenAndTheEndsOfTheRange) {
  // The exponent wraps at 16 bits: 65535 counts as -1, so "1E65535" is 0.1. In "2e - 1 0 !" the
  // blanks inside and after the exponent are taken, which makes 9 characters up to the "!".
  const struct {
    std::string text;
    double value;
    std::size_t length;
  } cases[] = {
      {"  12.5E1xyz", 125, 8},
      {"1 2", 1, 1},
      {"1.2.3", 1.23, 5},
      {"3D1,", 30, 3},
      {"2e - 1 0 !", 2e-10, 9},
      {"7E", 7, 2},
      {"abc", 0, 0},
      {" -x", 0, 2},
      {"000", 0, 3},
      {"1E400", DBL_MAX, 5},
      {"-1e999", -DBL_MAX, 6},
      {"1e-400", 0, 6},
      {"4.9E-324", 0, 8},
      {"1E65535", .1, 7},
      {"1.79769313486231581E308", DBL_MAX, 23},
      {"1.7976931348623159E308", DBL_MAX, 22},
      {"-0", 0, 2},
  };
  for (const auto& c : cases) {
    const FloatConstant constant = read(c.text);
    EXPECT_EQ(constant.value, c.value) << c.text;
    // A separate check, since -0.0 == 0.0: the texts "-0" and " -x" must give a zero without a
    // sign.
    EXPECT_EQ(std::signbit(constant.value), std::signbit(c.value)) << c.text;
    EXPECT_EQ(constant.length, c.length) << c.text;
  }
}

}  // namespace
}  // namespace torvik::compiler
