// The 32-bit index arithmetic of elements in the ArrayArea: X built from products and
// sums, then split into a paragraph and an offset.
#include <gtest/gtest.h>

#include "runtime/testing/routine_calls.h"

namespace torvik::runtime {
namespace {

// After each step of a chain, X is recorded (high word in DX, low in AX) by reading it
// back; the split's paragraph and offset are its own DX and AX.
TEST(ArrayIndex, ProductsSumsAndTheSplit) {
  const std::initializer_list<std::uint8_t> read_x = {
      0xA1, std::uint8_t(state::arrayIndexLow),  std::uint8_t(state::arrayIndexLow >> 8), 0x8B,
      0x16, std::uint8_t(state::arrayIndexHigh), std::uint8_t(state::arrayIndexHigh >> 8)};
  struct Step {
    const char* what;
    std::uint16_t routine, ax, bx, cx;
    std::uint32_t expected;  // X, or paragraph << 16 | offset after a split
  };
  const Step steps[] = {
      {"start 300 x 500", code::IndexStartProduct, 300, 500, 0, 150000},
      {"add 65535 carries", code::IndexAdd, 0xFFFF, 0, 0, 215535},
      {"split", code::IndexSplit, 0, 0, 0x100, (215535u / 16 + 0x100) << 16 | 215535 % 16},
      {"set 7, times 40000", code::IndexSetAndMultiply, 7, 40000, 0, 280000},
      {"times 3 (the high word's product too)", code::IndexMultiply, 0, 3, 0, 840000},
      {"add 15", code::IndexAdd, 15, 0, 0, 840015},
      {"split near 1 MB", code::IndexSplit, 0, 0, 0x1234, (840015u / 16 + 0x1234) << 16 | 840015 % 16},
      {"start 65535 x 65535", code::IndexStartProduct, 0xFFFF, 0xFFFF, 0, 0xFFFE0001u},
      {"times 2 wraps modulo 2^32", code::IndexMultiply, 0, 2, 0, 0xFFFC0002u},
  };
  RoutineCalls calls(std::size(steps));
  for (const Step& s : steps) {
    const bool split = s.routine == code::IndexSplit;
    calls.call(s.routine, {{Word::ax, s.ax}, {Word::bx, s.bx}, {Word::cx, s.cx}},
               split ? std::initializer_list<std::uint8_t>{} : read_x);
  }
  const auto returned = calls.run();
  ASSERT_EQ(returned.size(), std::size(steps));
  for (std::size_t i = 0; i < returned.size(); ++i)
    EXPECT_EQ(std::uint32_t(returned[i].dx) << 16 | returned[i].ax, steps[i].expected) << steps[i].what;
}

}  // namespace
}  // namespace torvik::runtime
