// The Editor around a run: RUN compiles and runs the program in memory, the two tones
// sound and a key brings the Editor back as it was; a compile error comes back on its line.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dos/testing/temp_folder.h"
#include "workspace/testing/workspace_run.h"

namespace torvik::editor {
namespace {

using workspace::testing::run_workspace;

class EditorSession : public ::testing::Test {
 protected:
  workspace::testing::WorkspaceRun run(const std::string& keys) {
    return run_workspace(keys, {"PROG"}, {.drive_c = drive_.path()});
  }
  pc::dos::TempFolder drive_;
};

TEST_F(EditorSession, RunShowsTheOutputAndAKeyComesBack) {
  drive_.write("PROG.BAS", "10 PRINT \"HELLO\"\r\n20 A=1\r\n");
  // The script ends in the wait after the tones: the program's output is on the screen.
  const auto ran = run(" RUN{Enter}");
  bool shown = false;
  for (const std::string& row : ran.rows) shown = shown || row == "HELLO";
  EXPECT_TRUE(shown);
  const auto back = run(" RUN{Enter}x");
  EXPECT_EQ(back.rows[1], "00010 PRINT \"HELLO\"");
  EXPECT_EQ(back.rows[2], "00020 A=1");
  EXPECT_EQ(back.rows[23].substr(0, 15), "Torvik-PC Ready");
  EXPECT_EQ(back.rows[0].substr(0, 6), "1.LOAD");
}

TEST_F(EditorSession, CompileErrorComesBackOnItsLine) {
  drive_.write("PROG.BAS", "10 A=1\r\n20 PRINT A+\r\n");
  const auto back = run(" COMPILE{Enter}");
  EXPECT_NE(back.rows[23].find("Error in Stmt 01"), std::string::npos) << back.rows[23];
  EXPECT_EQ(back.rows[2], "00020 PRINT A+");
  // Command mode: the marker stands on the failing place of line 2, the status names it.
  EXPECT_NE(back.rows[23].find(" 2 Replace"), std::string::npos) << back.rows[23];
  EXPECT_EQ(back.rows[22], "COMPILE");
}

// A new user's first session: type a program, run it, save it as text, start afresh,
// load it back and list it at the ready prompt.
TEST_F(EditorSession, TypeRunSaveNewLoadList) {
  const std::string typed = " {Esc}10 PRINT \"HI\"{Enter}20 A=1{Esc}";
  const auto ran = run(typed + "RUN{Enter}");
  EXPECT_NE(std::find(ran.rows.begin(), ran.rows.end(), "HI"), ran.rows.end());
  const auto listed = run(typed + "RUN{Enter}xSAVE* T1{Enter}NEW{Enter}LOAD T1{Enter}COMMAND{Enter}LIST{Enter}");
  EXPECT_EQ(drive_.read("T1.BAS"), "00010 PRINT \"HI\"\r\n00020 A=1\r\n");
  const std::vector<std::string> prompt = {"Torvik-PC Ready", "LIST", "00010 PRINT \"HI\"", "00020 A=1",
                                           "Torvik-PC Ready"};
  EXPECT_EQ(std::vector<std::string>(listed.rows.begin(), listed.rows.begin() + 5), prompt);
}

// SHELL: the command interpreter's prompt (a DOS program started through COMSPEC) until
// EXIT, then the Editor as it was.
TEST_F(EditorSession, ShellGivesThePromptAndExitComesBack) {
  drive_.write("PROG.BAS", "10 A=1\r\n");
  const auto inside = run(" SHELL{Enter}echo from shell> SHELL.TXT{Enter}cd{Enter}");
  EXPECT_NE(std::find(inside.rows.begin(), inside.rows.end(), "C:\\>cd"), inside.rows.end());
  const auto back = run(" SHELL{Enter}echo from shell> SHELL.TXT{Enter}exit{Enter}");
  EXPECT_EQ(drive_.read("SHELL.TXT"), "from shell\r\n");
  EXPECT_EQ(back.rows[0].substr(0, 6), "1.LOAD");
  EXPECT_EQ(back.rows[1], "00010 A=1");
  // Without room for the interpreter, the Editor says so and goes on.
  const auto refused = run_workspace(" SHELL{Enter}", {"PROG"}, {.memory_kb = 72, .drive_c = drive_.path()});
  EXPECT_EQ(refused.rows[23].substr(0, 13), "Out of memory");
  EXPECT_EQ(refused.rows[1], "00010 A=1");
}

}  // namespace
}  // namespace torvik::editor
