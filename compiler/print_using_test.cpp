// PRINT USING: the value compiled before the format, the stack around a format that
// computes, the format's errors, and what compiled programs print.
#include "compiler/print_using.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"
#include "compiler/testing/statement_test_program.h"

namespace torvik::compiler {
namespace {

using testing::compare_code;
using testing::compile_and_run;
using testing::LineCompiler;

// With X! at 0000h of the FloatArea, F$ at 0000h of the StringArea, A% at 05B4h, the literal
// at F000h.
TEST(PrintUsingCode, TheValueFirstThenTheFormatInTheDataSegment) {
  const struct {
    std::string setup, text, code;
  } cases[] = {
      {"X!=0", "PRINT USING \"##\";X!;", "B8 00 00 LoadSingle BE 00 F0 CopyCodeToAccumulator PrintUsing"},
      {"X!=0:F$=F$", "PRINT USING F$;X!",
       "B8 00 00 LoadSingle BE 00 00 CopyStringAreaToAccumulator PrintUsing NewLine"},
      // An element's index may use the floating accumulator: the value waits on the stack.
      {"X!=0:DIM F$(2)", "PRINT USING F$(1);X!;",
       "B8 00 00 LoadSingle PushFloat B8 01 00 B1 08 D3 E0 BA 00 00 96 CopyArrayAreaToAccumulator PopFloatA "
       "PrintUsing"},
      {"X!=0:F$=F$:A%=0", "PRINT USING F$;X!;USING F$;A%,",
       "B8 00 00 LoadSingle BE 00 00 CopyStringAreaToAccumulator PrintUsing "
       "A1 B4 05 IntegerToFloat BE 00 00 CopyStringAreaToAccumulator PrintUsing PrintZone"},
  };
  for (const auto& test : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = compare_code(compiler, test.setup, test.text, test.code);
    EXPECT_CODE(actual, expected) << test.text;
  }
}

TEST(PrintUsingCode, TheFormatIsOneStringOperandBeforeASemicolon) {
  const struct {
    std::string text;
    Message message;
  } cases[] = {
      {"PRINT USING \"##\"", Message::kExpected},  // ';' Expected
      {"PRINT USING \"##\",1", Message::kExpected},        {"PRINT USING A$+B$;1", Message::kTooComplex},
      {"PRINT USING LEFT$(A$,2);1", Message::kTooComplex}, {"PRINT USING 5;1", Message::kTypeMismatch},
      {"PRINT USING X!;1", Message::kTypeMismatch},
  };
  for (const auto& test : cases) {
    LineCompiler compiler;
    const std::string expected =
        message_text(test.message == Message::kExpected ? CompileError{test.message, ';'} : CompileError{test.message});
    EXPECT_EQ(compiler.error_of(test.text), expected) << test.text;
  }
}

TEST(PrintUsing, ProgramsPrintTheirFields) {
  const struct {
    std::vector<std::string> program;
    std::string screen;
  } cases[] = {
      {{"10 PRINT USING \"###.##\";3.14159;USING \"###.##\";1234"}, "  3.14Error."},
      {{"10 F$=\"$####.##\":PRINT USING F$;12.5"}, "  $12.50"},
      // The format survives the value's own string work in the accumulator.
      {{"10 PRINT USING \"<##>\";INSTR(\"abcabc\",\"ca\")"}, "< 3>"},
      // A single index is computed in the floating accumulator, which holds the value.
      {{"10 DIM F$(2):F$(1)=\"-#.#\":I!=1", "20 PRINT USING F$(I!);-2.25"}, "-2.3"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.program.back());
    EXPECT_EQ(compile_and_run(test.program), test.screen);
  }
}

}  // namespace
}  // namespace torvik::compiler
