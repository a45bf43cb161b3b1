// The one-step compile, `torvik PROG OUT [/C | /W]`, through the Workspace's start-up:
// the listed errors and the exit code, the file written.
#include "platform/dos/testing/temp_folder.h"
#include "workspace/testing/workspace_run.h"

namespace torvik::workspace::testing {
namespace {

class OneStepCompile : public ::testing::Test {
 protected:
  WorkspaceRun compile(const std::string& program, const std::vector<std::string>& args) {
    drive_.write("PROG.BAS", program);
    return run_workspace("", args, {.drive_c = drive_.path()});
  }
  std::vector<std::string> rows_from(const WorkspaceRun& run, const std::string& first) {
    auto at = std::find(run.rows.begin(), run.rows.end(), first);
    std::vector<std::string> rows(at, run.rows.end());
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  pc::dos::TempFolder drive_;
};

TEST_F(OneStepCompile, ListsTheErrorOfEveryFailingLineAndEndsWithOne) {
  const WorkspaceRun run = compile("10 A%=1 B%=2\r\n20 PRINT 1\r\n30 GOTO 99\r\n40 PRINT 2:X\r\n", {"PROG", "OUT"});
  EXPECT_EQ(run.result.end, pc::Machine::RunEnd::kExited);
  EXPECT_EQ(run.result.exit_code, 1);
  std::vector<std::string> rows = rows_from(run, "Compiling...");
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Compiling...",
                      "",
                      "':' Expected Error in Stmt 1 ,Line 1",
                      "00010 A%=1 B%=2",
                      "",
                      "Line # Error in Stmt 1 ,Line 3",
                      "00030 GOTO 99",  // the mark on 99 (intensity on the screen), not at the end
                      "",
                      "Syntax Error in Stmt 2 ,Line 4",
                      "00040 PRINT 2:X\xC2\xA2",  // the mark at the end of the line
                  }));
  EXPECT_FALSE(std::filesystem::exists(drive_ / "OUT.COM"));
}

TEST_F(OneStepCompile, WritesTheComFileAndEndsWithZero) {
  const WorkspaceRun run = compile("10 A%=5\r\n20 PRINT A%\r\n", {"PROG", "OUT"});
  EXPECT_EQ(run.result.exit_code, 0);
  EXPECT_EQ(rows_from(run, "Compiling..."), (std::vector<std::string>{"Compiling...", "Saving OUT.COM"}));
  EXPECT_EQ(drive_.read("OUT.COM").substr(0, 3), std::string("\xE9\x91\x00", 3));
}

TEST_F(OneStepCompile, ChainFileWithSlashC) {
  const WorkspaceRun run = compile("10 A%=5\r\n20 PRINT A%\r\n", {"PROG", "OUT.X", "/C"});
  EXPECT_EQ(run.result.exit_code, 0);
  EXPECT_EQ(rows_from(run, "Compiling...").back(), "Saving OUT.CHN");
  EXPECT_EQ(drive_.read("OUT.CHN").substr(0, 6), std::string("\x40\x04\x08\x04\x35\x61", 6));
}

TEST_F(OneStepCompile, FrontEndModeWritesEverythingIntoTheErrorReportFile) {
  const WorkspaceRun run = compile("10 A%=5\r\n20 PRINT A%\r\n", {"PROG", "OUT", "/W"});
  EXPECT_EQ(run.result.exit_code, 0);
  for (const std::string& row : run.rows) EXPECT_EQ(row, "");  // nothing on the screen
  EXPECT_EQ(drive_.read("QT16ERR.WTF"), "Loading PROG.BAS\r\nCompiling...\r\nSaving OUT.WOM\r\n");
  // Between 0100h and the generated code the file holds the work tables, the entry
  // slot's displacement and, at 0200h, the parameter block (MainEntry first).
  const std::string image = drive_.read("OUT.WOM");
  ASSERT_GT(image.size(), 0x6135u - 0x100u);
  EXPECT_EQ(image.substr(1, 2), std::string("\x91\x00", 2));
  const std::uint16_t main_entry = std::uint8_t(image[0x100]) | std::uint8_t(image[0x101]) << 8;
  EXPECT_GE(main_entry, 0x6137);
  EXPECT_LT(main_entry, image.size() + 0x100);
}

TEST_F(OneStepCompile, FrontEndModeListsTheErrorsInTheFile) {
  const WorkspaceRun run = compile("10 A%=1 B%=2\r\n", {"PROG", "OUT", "/W"});
  EXPECT_EQ(run.result.exit_code, 1);
  const std::string report = drive_.read("QT16ERR.WTF");
  EXPECT_NE(report.find("Compiling...\r\n\r\n':' Expected Error in Stmt 1 ,Line 1\r\n00010 A%=1 "), std::string::npos)
      << report;
  EXPECT_FALSE(std::filesystem::exists(drive_ / "OUT.WOM"));
}

}  // namespace
}  // namespace torvik::workspace::testing
