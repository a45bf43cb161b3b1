#include "compiler/file_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// The mode letter, quoted or not, chooses the routine; the option letters after it in
// the same word or quotes give OpenOptions its bits; a record length follows the open.
// PRINT # routes PRINT's items; INPUT # and LINE INPUT # store each reader's value as an
// assignment does; the statements on files end with ReportFileError.
TEST(FileStatements, CodeOfEachStatement) {
  const std::pair<std::string, std::string> cases[] = {
      {"OPEN \"O\", 1, \"A.TXT\"",
       "B8 01 00 SelectFile BE 00 F0 AppendCode B8 00 00 OpenOptions OpenOutput ReportFileError"},
      {"OPEN I, #2, N$",
       "B8 02 00 SelectFile BE 00 00 AppendStringArea B8 00 00 OpenOptions OpenInput ReportFileError"},
      {"OPEN \"i\", #2, N$",
       "B8 02 00 SelectFile BE 00 00 AppendStringArea B8 00 00 OpenOptions OpenInput ReportFileError"},
      {"OPEN \"RDLWR\", F%, \"B\", 64",
       "A1 B4 05 SelectFile BE 00 F0 AppendCode B8 63 00 OpenOptions OpenRandom B8 40 00 SetRecordLength "
       "ReportFileError"},
      {"OPEN OR, 3, \"C\"", "B8 03 00 SelectFile BE 00 F0 AppendCode B8 01 00 OpenOptions OpenOutput ReportFileError"},
      {"OPEN AW, 1, \"C\"", "B8 01 00 SelectFile BE 00 F0 AppendCode B8 02 00 OpenOptions OpenAppend ReportFileError"},
      {"OPEN \"E\", 1, \"C\", 0",
       "B8 01 00 SelectFile BE 00 F0 AppendCode B8 00 00 OpenOptions OpenExtend B8 00 00 SetRecordLength "
       "ReportFileError"},
      {"CLOSE", "CloseAllFiles"},
      {"RESET", "CloseAllFiles"},
      {"CLOSE #1, F%", "B8 01 00 CloseFile A1 B4 05 CloseFile"},
      {"PRINT #1, F%;", "B8 01 00 RouteOutput A1 B4 05 PrintInteger RestoreRouting"},
      {"PRINT # F%", "A1 B4 05 RouteOutput NewLine RestoreRouting"},
      {"ROUTE #0", "B8 00 00 RouteStatement"},
      {"INPUT #2, F%, N$",
       "B8 02 00 SelectFile InputFileInteger A3 B4 05 InputFileString BF 00 00 B1 FF StoreString ReportFileError"},
      {"INPUT #1, X!, N%(F%)",
       "B8 01 00 SelectFile InputFileFloat BF 00 00 StoreSingle A1 B4 05 D1 E0 50 InputFileInteger 5F "
       "89 85 B6 05 ReportFileError"},
      {"LINE INPUT #F%, N$", "A1 B4 05 SelectFile LineInputFile BF 00 00 B1 FF StoreString ReportFileError"},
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
      {"OPEN \"C\", 1, \"A\"", "Syntax"},    {"OPEN \"OQ\", 1, \"A\"", "Syntax"},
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

}  // namespace
}  // namespace torvik::compiler
