// The ready prompt and its direct-mode commands, typed by key scripts.
#include "platform/dos/temp_folder_for_test.h"
#include "workspace/workspace_run_for_test.h"

namespace torvik::workspace::testing {
namespace {

TEST(ReadyLoop, CommandsMatchByPrefixInEitherCase) {
  const WorkspaceRun run = run_workspace(" list{Enter}NEWS{Enter}{Enter}   {Enter}run{Enter}editor{Enter}"
                                         "path{Enter}ABC{Ctrl-C}x = 5{Enter}");
  EXPECT_EQ(run.result.end, Machine::RunEnd::kInputExhausted);
  expect_rows(run, {
                       "Torvik-PC Ready",
                       "list",  // an empty program
                       "Torvik-PC Ready",
                       "NEWS",
                       "Only allowed in the Editor.",
                       "Torvik-PC Ready",
                       "",  // an empty line, and one of blanks: read again, no prompt
                       "",
                       "run",
                       "Only allowed in the Editor.",
                       "Torvik-PC Ready",
                       "editor",
                       "EDITOR: the Editor is not built yet.",
                       "Torvik-PC Ready",
                       "path",
                       "Path = \\",
                       "Torvik-PC Ready",
                       "ABC",  // Ctrl-C drops the line: no prompt either
                       "x = 5",
                       "This build of the development system has no compiler.",
                       "Torvik-PC Ready",
                       "",
                       "",
                   });
  EXPECT_EQ(run.rows[24], kDefaultKeyLine);
  EXPECT_EQ(run.window_bottom, 23);
}

TEST(ReadyLoop, ChdirAndPathChangeAndShowTheCurrentDirectory) {
  pc::dos::TempFolder drive;
  drive.make_folder("SUB/INNER");
  const WorkspaceRun run = run_workspace(" PATH{Enter}chdir sub{Enter}PATH inner{Enter}path{Enter}CHDIR missing{Enter}"
                                         "CHDIR{Enter}PATH \\{Enter}PATH{Enter}",
                                         {}, {.drive_c = drive.path()});
  EXPECT_EQ(run.result.end, Machine::RunEnd::kInputExhausted);
  expect_rows(run, {
                       "Torvik-PC Ready",
                       "PATH",
                       "Path = \\",  // the root
                       "Torvik-PC Ready",
                       "chdir sub",
                       "Torvik-PC Ready",
                       "PATH inner",
                       "Torvik-PC Ready",
                       "path",
                       "Path = \\SUB\\INNER",
                       "Torvik-PC Ready",
                       "CHDIR missing",
                       "Path not found",
                       "Torvik-PC Ready",
                       "CHDIR",
                       "Path not found",  // an empty path
                       "Torvik-PC Ready",
                       "PATH \\",
                       "Torvik-PC Ready",
                       "PATH",
                       "Path = \\",
                       "Torvik-PC Ready",
                   });
}

TEST(ReadyLoop, SystemAndQuitRestoreTheStartScreenAndEndWithCode0) {
  for (const char* command : {"SYSTEM", "quit", "SYSTEMATIC"}) {
    SCOPED_TRACE(command);
    const WorkspaceRun run = run_workspace(std::string(" ") + command + "{Enter}", {},
                                           {.adapter = pc::AdapterKind::kMda});
    EXPECT_EQ(run.result.end, Machine::RunEnd::kExited);
    EXPECT_EQ(run.result.exit_code, 0);
    EXPECT_EQ(run.bios_mode, 7);
    EXPECT_EQ(run.bios_cursor_shape, 0x0B0C);
  }
}

}  // namespace
}  // namespace torvik::workspace::testing
