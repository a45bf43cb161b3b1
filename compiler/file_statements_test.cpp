#include "compiler/file_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"
#include "compiler/testing/statement_test_program.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// The mode letter, quoted or not, chooses the routine; the option letters after it in
// the same word or quotes give OpenOptions its bits; a record length follows the open.
// PRINT # routes PRINT's items; INPUT # and LINE INPUT # store each reader's value as an
// assignment does, unless the reader failed (CF: the store is jumped over, an element's
// offset dropped); the statements on files end with ReportFileError.
TEST(FileStatements, CodeOfEachStatement) {
  const std::pair<std::string, std::string> cases[] = {
      {"OPEN \"O\", 1, \"A.TXT\"",
       "B8 01 00 SelectFile BE 00 F0 AppendCode B8 00 00 OpenOptions OpenOutput ReportFileError"},
      {"OPEN I, #2, N$",
       "B8 02 00 SelectFile BE 00 00 AppendStringArea B8 00 00 OpenOptions OpenInput ReportFileError"},
      {"OPEN \"i\", #2, N$",
       "B8 02 00 SelectFile BE 00 00 AppendStringArea B8 00 00 OpenOptions OpenInput ReportFileError"},
      {"OPEN \"RDLWR\", F%, \"B\", 64",
       "A1 B4 05 SelectFile BE 00 F0 AppendCode B8 63 00 OpenOptions OpenRandom B8 40 00 "
       "SetRecordLength "
       "ReportFileError"},
      {"OPEN OR, 3, \"C\"", "B8 03 00 SelectFile BE 00 F0 AppendCode B8 01 00 OpenOptions OpenOutput ReportFileError"},
      {"OPEN AW, 1, \"C\"", "B8 01 00 SelectFile BE 00 F0 AppendCode B8 02 00 OpenOptions OpenAppend ReportFileError"},
      {"OPEN \"E\", 1, \"C\", 0",
       "B8 01 00 SelectFile BE 00 F0 AppendCode B8 00 00 OpenOptions OpenExtend B8 00 00 "
       "SetRecordLength "
       "ReportFileError"},
      {"CLOSE", "CloseAllFiles"},
      {"RESET", "CloseAllFiles"},
      {"CLOSE #1, F%", "B8 01 00 CloseFile A1 B4 05 CloseFile"},
      {"PRINT #1, F%;", "B8 01 00 RouteOutput A1 B4 05 PrintInteger RestoreRouting"},
      {"PRINT # F%", "A1 B4 05 RouteOutput NewLine RestoreRouting"},
      {"ROUTE #0", "B8 00 00 RouteStatement"},
      {"INPUT #2, F%, N$",
       "B8 02 00 SelectFile InputFileInteger 73 03 E9 03 00 A3 B4 05 "
       "InputFileString 73 03 E9 08 00 BF 00 00 B1 FF StoreString ReportFileError"},
      {"INPUT #1, X!, N%(F%)",
       "B8 01 00 SelectFile InputFileFloat 73 03 E9 06 00 BF 00 00 StoreSingle "
       "A1 B4 05 D1 E0 50 InputFileInteger 73 04 5F E9 05 00 5F 89 85 B6 05 ReportFileError"},
      {"LINE INPUT #F%, N$",
       "A1 B4 05 SelectFile LineInputFile 73 03 E9 08 00 BF 00 00 B1 FF StoreString ReportFileError"},
      {"F% = EOF(2)", "B8 02 00 EndOfFile A3 B4 05"},
  };
  for (const auto& [text, code] : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = testing::compare_code(compiler, "DIM F%, N$, X!, N%(2)", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

TEST(FileStatements, WrongFormsAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"OPEN \"X\", 1, \"A\"", "Syntax"},    {"OPEN \"\", 1, \"A\"", "Syntax"},
      {"OPEN \"CR\", -1", "Syntax"},         {"OPEN \"OQ\", 1, \"A\"", "Syntax"},
      {"OPEN \"ORR\", 1, \"A\"", "Syntax"},  {"OPEN O 1, \"A\"", "Syntax"},
      {"OPEN O, 1 \"A\"", "',' Expected"},   {"OPEN O, 1, LEFT$(N$, 2)", "Too Complex"},
      {"OPEN O, 1, 5", "Type Mismatch"},     {"PRINT #1 N$", "',' Expected"},
      {"INPUT #1 N$", "',' Expected"},       {"LINE INPUT #1, F%", "Type Mismatch"},
      {"LINE INPUT #1, 5", "Type Mismatch"}, {"INPUT #1, 5", "Variable"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    compiler.compile("DIM N$");
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

// Each failed statement shows the built-in handler's message and question; C goes on
// after the statement with the variable unchanged, S ends the program. EOF(n) of a file
// that is not open leaves its code pending for the next report (ROUTE's here). An OPEN
// refused leaves no name in the accumulator for the next string.
TEST(FileStatements, ErrorsAskToContinueOrStop) {
  const std::vector<std::string> program = {
      "10 OPEN \"O\", 1, \"E.TXT\": PRINT #1, \"one\": CLOSE",
      "20 OPEN \"I\", 1, \"E.TXT\": A$ = \"kept\": N% = 7",
      "30 LINE INPUT #1, A$: PRINT A$",
      "40 LINE INPUT #1, A$: PRINT A$; \"|\"",
      "50 INPUT #1, N%: PRINT N%",
      "60 PRINT #1, \"x\"",
      "70 PRINT EOF(1); EOF(3): ROUTE 0",
      "80 OPEN \"O\", 2, \"W.TXT\": INPUT #2, N%: PRINT N%",
      "90 OPEN \"I\", 9, \"X\": A$ = \"b\": PRINT A$: PRINT #5, \"x\"",
      "100 PRINT \"not reached\"",
  };
  const testing::CompiledProgram compiled = testing::compile(program);
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  runtime::ImageRunOptions options;
  options.keys = "ccccccs";
  runtime::ImageRun run(compiled.image(), options);
  ASSERT_TRUE(run.exited()) << run.result().message;
  const std::string screen = run.screen_text();
  const std::string question = "(C)ontinue or (S)top?\n";
  EXPECT_EQ(screen.substr(0, screen.find_last_not_of('\n') + 2),
            "one\nEnd of File Error in File #001\n" + question + "one|\nEnd of File Error in File #001\n" + question +
                " 7\nRead Only Error in File #001\n" + question + "-1 -1\nFile Not Open Error in File #003\n" +
                question + "Write Only Error in File #002\n" + question + " 7\nBad File Number Error in File #009\n" +
                question + "b\nBad File Number Error in File #005\n" + question)
      << screen;
}

// Failed INPUT # and LINE INPUT # of prepared files (the other field forms are in
// tests/compiled/TEXTFLDS.BAS): a NUL at the start of a line is End of File, and the
// variable keeps its value. Keys answer C to each question.
TEST(FileStatements, FailedReadsOfPreparedFiles) {
  struct Case {
    std::string bytes;
    std::string statements;
    std::string screen;
  };
  const Case cases[] = {
      {std::string("\0abc\r\n", 6), "A$ = \"old\": LINE INPUT #1, A$: PRINT A$: LINE INPUT #1, A$: PRINT A$",
       "End of File Error in File #001\n(C)ontinue or (S)top?\nold\nabc"},
      // Failed reads into elements, a huge array's among them: each store is passed over
      // with the element's offset (and paragraph) taken off the stack.
      {"\x1a",
       "DIM G#(2), S$(2), N%(2), H#(9000): G#(1) = 5: S$(1) = \"s\": N%(1) = 3: H#(8999) = 2: "
       "INPUT #1, G#(1), S$(1): LINE INPUT #1, S$(1): INPUT #1, N%(1): INPUT #1, H#(8999): "
       "PRINT G#(1); S$(1); N%(1); H#(8999)",
       "End of File Error in File #001\n(C)ontinue or (S)top?\nEnd of File Error in File #001\n"
       "(C)ontinue or (S)top?\nEnd of File Error in File #001\n(C)ontinue or (S)top?\nEnd of File Error in File "
       "#001\n(C)ontinue or (S)top?\n 5 s 3  2"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.statements);
    const testing::CompiledProgram compiled =
        testing::compile({"10 OPEN \"I\", 1, \"IN.TXT\"", "20 " + test.statements, "30 CLOSE"});
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    for (const bool coprocessor : {true, false}) {
      runtime::ImageRunOptions options;
      options.machine.fpu = coprocessor;
      options.files = {{"IN.TXT", std::vector<std::uint8_t>(test.bytes.begin(), test.bytes.end())}};
      options.keys = "cccc";
      runtime::ImageRun run(compiled.image(), options);
      ASSERT_TRUE(run.exited()) << run.result().message;
      const std::string screen = run.screen_text();
      EXPECT_EQ(screen.substr(0, screen.find_last_not_of('\n') + 1), test.screen) << coprocessor;
    }
  }
}

}  // namespace
}  // namespace torvik::compiler
