// LLIST and LCOMPILE from the Editor reach the PC's printer, and so its host file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/dos/testing/temp_folder.h"
#include "workspace/testing/workspace_run.h"

namespace torvik::editor {
namespace {

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PrinterOutput, LlistAndLcompileAreAppendedToThePrinterFile) {
  pc::dos::TempFolder drive;
  drive.write("PROG.BAS", "10 PRINT \"HI\"\r\n20 X = (\r\n");
  drive.write("PRINTOUT.TXT", "earlier\r\n");
  const auto run = workspace::testing::run_workspace(" LOAD PROG{Enter}LLIST{Enter}LCOMPILE{Enter}", {},
                                                     {.drive_c = drive.path(), .printer = drive / "PRINTOUT.TXT"});
  const std::string printed = contents(drive / "PRINTOUT.TXT");
  const std::string listing = "earlier\r\n00010 PRINT \"HI\"\r\n00020 X = (\r\n";
  ASSERT_EQ(printed.substr(0, listing.size()), listing);
  // The compiler's error report follows: the message, then the failing line.
  const std::string report = printed.substr(listing.size());
  EXPECT_NE(report.find("Syntax Error"), std::string::npos) << report;
  EXPECT_NE(report.find("00020 X = ("), std::string::npos) << report;
  // The screen is the Editor's again.
  EXPECT_EQ(run.rows[1], "00010 PRINT \"HI\"");
}

}  // namespace
}  // namespace torvik::editor
