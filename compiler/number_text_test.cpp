#include "compiler/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

namespace torvik::compiler {
namespace {

std::span<const std::uint8_t> bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(NumberText, IntegersReadAsTheRuntimeReadsThem) {
  const struct {
    std::string_view text;
    std::uint16_t value;
    std::size_t length;
  } cases[] = {
      {"  42,", 42, 4},      {"1 2 3x", 123, 5},   {"-7", 0xFFF9, 2},    {"+7", 7, 2},
      {"70000", 4464, 5},    {"&HFFFF", 0xFFFF, 6}, {"&h1g", 1, 3},      {"&1F", 0x1F, 3},
      {"&X101 ", 5, 6},      {"&o17", 15, 4},      {"&H12345", 0x2345, 7}, {"&", 0, 1},
      {"abc", 0, 0},
  };
  for (const auto& c : cases) {
    const IntegerRead read = read_integer(bytes(c.text));
    EXPECT_EQ(read.value, c.value) << c.text;
    EXPECT_EQ(read.length, c.length) << c.text;
  }
}

TEST(NumberText, FloatingNumbersAndWhatMakesThemFloating) {
  const struct {
    std::string_view text;
    double value;
    std::size_t length;
    bool floating;
  } cases[] = {
      {"12", 12, 2, false},
      {"2.5,", 2.5, 3, true},
      {"-.25", -0.25, 4, true},
      {"1E2", 100, 3, true},
      {"1e-2x", 0.01, 4, true},
      {"3D1", 30, 3, true},
      {"3!", 3, 2, true},
      {"3#,", 3, 2, true},
      {"1.2.3", 1.23, 5, true},
      {"1 2", 1, 1, false},
      // Beyond the double range: the largest double, as the run-time reads it (not infinity).
      {"1E999", std::numeric_limits<double>::max(), 5, true},
      {"-1E999", -std::numeric_limits<double>::max(), 6, true},
  };
  for (const auto& c : cases) {
    const FloatingRead read = read_floating(bytes(c.text));
    EXPECT_EQ(read.value, c.value) << c.text;  // the nearest double, as the run-time reads it
    EXPECT_EQ(read.length, c.length) << c.text;
    EXPECT_EQ(read.floating, c.floating) << c.text;
  }
}

}  // namespace
}  // namespace torvik::compiler
