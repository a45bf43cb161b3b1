#include "compiler/serial_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// OPEN "C" selects the port, gives each field present to the routine of its place (an
// empty place calls nothing), applies and reports; COMBUFF and LOF take the port number
// in AX; COM(n) ON / OFF / STOP switch the receive interrupt.
TEST(SerialStatements, CodeOfEachForm) {
  const std::pair<std::string, std::string> cases[] = {
      {"OPEN \"C\", -1, 9600", "B8 FF FF SelectFile B8 80 25 SerialBaud SerialOpen ReportFileError"},
      {"OPEN C, #-1, 9600, 0, 0, 1",
       "B8 FF FF SelectFile B8 80 25 SerialBaud B8 00 00 SerialParity B8 00 00 SerialStopBits B8 01 00 "
       "SerialDataBits SerialOpen ReportFileError"},
      {"OPEN \"C\", -2, 2400, , , , , , 1024",
       "B8 FE FF SelectFile B8 60 09 SerialBaud B8 00 04 SerialBuffer SerialOpen ReportFileError"},
      {"OPEN \"C\", F%, , , , , &H3E8, 4",
       "A1 B4 05 SelectFile B8 E8 03 SerialBase B8 04 00 SerialIrq SerialOpen ReportFileError"},
      {"OPEN \"C\", -9", "B8 F7 FF SelectFile SerialOpen ReportFileError"},
      {"F% = COMBUFF(-2)", "B8 FE FF SerialBytesWaiting A3 B4 05"},
      {"F% = LOF(-1)", "B8 FF FF FileRecordCount A3 B4 05"},
      {"COM(-1) ON", "B8 FF FF SerialInterruptOn"},
      {"COM(F%) OFF", "A1 B4 05 SerialInterruptOff"},
      {"COM(-3) STOP", "B8 FD FF SerialInterruptOff"},
      {"CLOSE -1", "B8 FF FF CloseFile"},
  };
  for (const auto& [text, code] : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = testing::compare_code(compiler, "DIM F%", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

TEST(SerialStatements, WrongFormsAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"OPEN \"C\", -1, 1, 2, 3, 4, 5, 6, 7, 8", "Syntax"},
      {"OPEN \"C\" -1", "',' Expected"},
      {"COM(-1) GO", "Syntax"},
      {"COM -1 ON", "'(' Expected"},
      {"OPEN \"C\", -1, N$", "Type Mismatch"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    compiler.compile("DIM N$");
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

}  // namespace
}  // namespace torvik::compiler
