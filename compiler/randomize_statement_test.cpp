/*
 * Checks the seeding statement by its emitted code, then by running a compiled program and reading
 * its integer variables back from memory.
 */
#include "compiler/randomize_statement.h"

#include <gtest/gtest.h>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

TEST(RandomizeStatement, SeedsFromTheClockOrFromAnIntegerExpression) {
  // The DIM in the setup puts A% at 05B4h, so A%+1 is A1 B4 05 (load AX) and 40 (INC AX).
  const std::pair<std::string, std::string> cases[] = {
      {"RANDOMIZE", "RandomizeFromClock"},
      {"RANDOMIZE 5", "B8 05 00 Randomize"},
      {"RANDOM A%+1", "A1 B4 05 40 Randomize"},
      {"RANDOMIZE A!", "B8 00 00 LoadSingle FloatToInteger Randomize"},
      {"RANDOMIZE:A%=1", "RandomizeFromClock C7 06 B4 05 01 00"},
  };
  for (const auto& [text, code] : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = testing::compare_code(compiler, "DIM A%,A!", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

// RANDOMIZE n gives the generator W = n, X = 0: RND(10) after RANDOMIZE 1 is always 2.
TEST(RandomizeStatement, GivesTheSameSequenceForTheSameSeed) {
  LineCompiler compiler;
  compiler.compile("RANDOMIZE 1:A%=RND(10):B%=RND(100):RANDOMIZE 1:C%=RND(10)");
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  // The three integers take two bytes each and end at low_data: A% lies 6 below the mark, B% 4, C%
  // 2.
  const std::uint16_t first = compiler.symbols().marks().low_data - 6;
  EXPECT_EQ(LineCompiler::integer_at(*run, first), 2);
  EXPECT_EQ(LineCompiler::integer_at(*run, first + 2), 53);
  // B%'s draw has moved the generator on, so the repeated 2 comes from the second seeding.
  EXPECT_EQ(LineCompiler::integer_at(*run, first + 4), 2);
}

}  // namespace
}  // namespace torvik::compiler
