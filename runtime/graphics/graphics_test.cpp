// The table sine and cosine of USR 8 and 9, and the scaling of logical coordinates to the
// screen the program starts on (80 x 25 text: a logical point names a character cell).
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/testing/routine_calls.h"

namespace torvik::runtime {
namespace {

TEST(Graphics, TableSineAndCosineFollowTheQuarterWave) {
  const struct {
    std::uint16_t routine, angle;
    std::int16_t expected;
  } cases[] = {
      {code::IntegerSine, 64, 255},       {code::IntegerCosine, 64, 0},   {code::IntegerSine, 0, 0},
      {code::IntegerCosine, 0, 255},      {code::IntegerSine, 100, 162},  {code::IntegerSine, 128, 0},
      {code::IntegerSine, 192, -255},     {code::IntegerSine, 160, -180}, {code::IntegerCosine, 128, -255},
      {code::IntegerSine, 256 + 64, 255},  // the angle modulo 256
  };
  RoutineCalls calls(std::size(cases));
  for (const auto& c : cases) calls.call(c.routine, {{Word::ax, c.angle}});
  const auto returned = calls.run();
  ASSERT_EQ(returned.size(), std::size(cases));
  for (std::size_t i = 0; i < returned.size(); ++i) {
    EXPECT_EQ(std::int16_t(returned[i].ax), cases[i].expected) << "case " << i;
    // the table is 255 sin(2 pi t / 256), rounded (the cosine a quarter turn on)
    const int angle = cases[i].angle + (cases[i].routine == code::IntegerCosine ? 64 : 0);
    EXPECT_LE(std::abs(cases[i].expected - 255 * std::sin(angle * M_PI / 128)), 1.0) << "case " << i;
  }
}

TEST(Graphics, LogicalPointsScaleToTheScreenTruncatingTowardZero) {
  const struct {
    std::uint16_t x, y, column, row;
  } cases[] = {
      {512, 384, 40, 12},
      {1023, 767, 79, 24},
      {1024, 768, 80, 25},
      {0, 0, 0, 0},
      {std::uint16_t(-12), 31, 0, 1},  // -0.94 becomes 0, not -1
  };
  RoutineCalls calls(std::size(cases));
  for (const auto& c : cases) calls.call(code::ScalePoint, {{Word::bx, c.x}, {Word::ax, c.y}}, {0x89, 0xDA});
  const auto returned = calls.run();  // (MOV DX,BX keeps the x)
  ASSERT_EQ(returned.size(), std::size(cases));
  for (std::size_t i = 0; i < returned.size(); ++i) {
    EXPECT_EQ(returned[i].dx, cases[i].column) << "case " << i;
    EXPECT_EQ(returned[i].ax, cases[i].row) << "case " << i;
  }
}

}  // namespace
}  // namespace torvik::runtime
