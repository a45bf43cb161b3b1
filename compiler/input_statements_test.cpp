#include "compiler/input_statements.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"
#include "compiler/testing/statement_test_program.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// The options' calls in their order, the line's read, then each variable's field reader
// and the store an assignment uses.
TEST(InputStatements, OptionsReadAndFieldsOfEachType) {
  const std::pair<std::string, std::string> cases[] = {
      {"INPUT A%", "InputFieldsDefault InputFieldInteger A3 B4 05"},
      {"INPUT ! ; A!,A$",
       "InputAutoEnter InputNoNewLine InputFieldsDefault InputFieldFloat BF 00 00 StoreSingle "
       "InputFieldString BF 00 00 B1 FF StoreString"},
      {"INPUT & 3, A%", "B8 03 00 InputMaxLength InputFieldsDefault InputFieldInteger A3 B4 05"},
      {"LINE INPUT A$", "BE 00 00 B1 FF LineInputVariable"},
      {"INPUT @(2,3) A%", "B8 02 00 50 B8 03 00 5B LocateColumnFirst InputFieldsDefault InputFieldInteger A3 B4 05"},
  };
  for (const auto& [text, code] : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = testing::compare_code(compiler, "DIM A%,A!,A$", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

TEST(InputStatements, LineInputNeedsInputAndAString) {
  const std::pair<std::string, std::string> cases[] = {
      {"LINE A$", "Syntax"},
      {"LINE INPUT A%", "Type Mismatch"},
      {"LINE INPUT \"x\"; A#", "Type Mismatch"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

// Typed lines into every kind of variable, with and without the 8087: fields split at
// commas, a quoted field keeps its commas, a missing field is 0 or empty, the integer
// reader's & forms, and LINE INPUT cut to a short slot.
TEST(InputStatements, TypedLinesIntoEveryKindOfVariable) {
  const std::vector<std::string> program = {
      "10 DIM N%(2), F!(2), G#(2), S$(2), 3 T$",
      "20 INPUT \"Values\"; A%, B&, C!, D#, E$",
      "30 PRINT A%; B&; C!; D#; E$; \"|\"",
      "40 INPUT N%(1), F!(1), G#(1), S$(1), Z%",
      "50 PRINT N%(1); F!(1); G#(1); S$(1); Z%; \"|\"",
      "60 LINE INPUT \"Line: \"; T$: LINE INPUT S$(2): PRINT T$; \"|\"; S$(2); \"|\"",
      "70 INPUT @(20, 5) \"At\"; A%: PRINT A%",
  };
  const std::string keys =
      "-12, &HFF , 2.5,1E3, \"a, b\" x{Enter}"
      "7,.5,-3.25,  word{Enter}"
      "abcdef{Enter}"
      "whole, line{Enter}"
      "9{Enter}";
  const testing::CompiledProgram compiled = testing::compile(program);
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  for (const bool coprocessor : {true, false}) {
    runtime::ImageRunOptions options;
    options.machine.fpu = coprocessor;
    options.keys = keys;
    runtime::ImageRun run(compiled.image(), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    const std::string screen = run.screen_text();
    EXPECT_NE(screen.find("-12  255  2.5  1000 a, b|\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" 7  .5 -3.25 word 0 |\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("abc|whole, line|\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\n     At9\n 9\n"), std::string::npos) << screen;  // at column 5
    EXPECT_EQ(std::count(screen.begin(), screen.begin() + std::ptrdiff_t(screen.find("At9")), '\n'), 20) << screen;
  }
}

}  // namespace
}  // namespace torvik::compiler
