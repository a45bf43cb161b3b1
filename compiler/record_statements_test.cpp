#include "compiler/record_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// WRITE # and READ #: each item's address and its bytes (a string's field length after
// ";", its address kept around that expression; READ # passes the slot's longest
// string) to the routine of its place. RECORD: the file number in DX, the record number
// in CX:BX (CX:AX without an offset), a floating one truncated to 32 bits.
TEST(RecordStatements, CodeOfEachStatement) {
  const std::pair<std::string, std::string> cases[] = {
      {"WRITE #1, F%, X!, D#",
       "B8 01 00 SelectFile BE B4 05 B9 02 00 WriteBinaryData BE 00 00 B9 04 00 "
       "WriteBinaryFloat BE 04 00 B9 08 00 WriteBinaryFloat ReportFileError"},
      {"WRITE #F%, N$;5", "A1 B4 05 SelectFile B8 05 00 BE 00 00 WriteBinaryString ReportFileError"},
      {"READ #2, N$;F%, F%",
       "B8 02 00 SelectFile A1 B4 05 BE 00 00 B1 FF ReadBinaryString BE B4 05 B9 02 00 "
       "ReadBinaryData ReportFileError"},
      {"READ #1, N%(F%)", "B8 01 00 SelectFile A1 B4 05 D1 E0 05 B6 05 96 B9 02 00 ReadBinaryData ReportFileError"},
      {"RECORD #1", "B8 01 00 92 RecordFlush"},
      {"RECORD 1, F%", "B8 01 00 50 A1 B4 05 31 C9 5A RecordPositionStart"},
      {"RECORD #1, X!, 3", "B8 01 00 50 B8 00 00 LoadSingle FloatToInteger 50 51 B8 03 00 59 5B 5A RecordPosition"},
      {"F% = REC(1) + LOC(2) + LOF(3) + FCB(4)",
       "B8 01 00 FileRecordNumber 50 B8 02 00 FileRecordOffset 5B 03 C3 50 B8 03 00 FileRecordCount 5B 03 C3 50 "
       "B8 04 00 FileBlockOffset 5B 03 C3 A3 B4 05"},
  };
  for (const auto& [text, code] : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = testing::compare_code(compiler, "DIM F%, N$, X!, D#, N%(2), S$(2)", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

TEST(RecordStatements, WrongFormsAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"WRITE 1, F%", "Syntax"},
      {"WRITE #1, N$", "';' Expected"},
      {"READ #1 F%", "',' Expected"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    compiler.compile("DIM F%, N$");
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

}  // namespace
}  // namespace torvik::compiler
