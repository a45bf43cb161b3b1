/*
 * Compares the code emitted for sound statements with expected bytes and routine names, then
 * checks the messages for malformed ones.
 */
#include "compiler/sound_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// SOUND: BX = frequency, AX = duration, through the vector slot; DELAY: AX = n.
TEST(SoundStatements, CompileToTheirCalls) {
  // The frequency reaches BX in two ways: before a constant duration by XCHG (93), around `A%+1`
  // by PUSH AX (50) and POP BX (5B).
  const std::pair<std::string, std::string> cases[] = {
      {"SOUND 440,1000", "B8 B8 01 93 B8 E8 03 SoundSlot"},
      {"SOUND A%,A%+1", "A1 B4 05 50 A1 B4 05 40 5B SoundSlot"},
      {"SOUND A!,2", "B8 00 00 LoadSingle FloatToInteger 93 B8 02 00 SoundSlot"},
      {"BEEP", "Beep"},
      {"BEEP:A%=1", "Beep C7 06 B4 05 01 00"},
      {"DELAY 1000", "B8 E8 03 Delay"},
      {"DELAY A%*2", "A1 B4 05 D1 E0 Delay"},
  };
  for (const auto& [text, code] : cases) {
    // A new compiler for each case keeps declarations and errors from carrying over.
    LineCompiler compiler;
    const auto [actual, expected] = testing::compare_code(compiler, "DIM A%,A!", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

TEST(SoundStatements, RefuseMissingArguments) {
  // BEEP takes no argument, so its 1 is left over where a separator is due.
  const std::pair<std::string, std::string> cases[] = {
      {"SOUND 440", "',' Expected"},
      {"SOUND", "Syntax"},
      {"DELAY", "Syntax"},
      {"BEEP 1", "':' Expected"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

}  // namespace
}  // namespace torvik::compiler
