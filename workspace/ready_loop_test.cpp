// The ready prompt and its direct-mode commands, typed by key scripts.
#include <algorithm>

#include "platform/dos/testing/temp_folder.h"
#include "workspace/testing/workspace_run.h"

namespace torvik::workspace::testing {
namespace {

TEST(ReadyLoop, CommandsMatchByPrefixInEitherCase) {
  const WorkspaceRun run = run_at_ready_prompt(
      "list{Enter}NEWS{Enter}{Enter}   {Enter}run{Enter}path{Enter}"
      "ABC{Ctrl-C}x = 5{Enter}");
  EXPECT_EQ(run.result.end, Machine::RunEnd::kInputExhausted);
  expect_rows(run, {
                       "Torvik-PC Ready",
                       "list",
                       "",  // the empty line the Editor gives an empty program
                       "Torvik-PC Ready",
                       "NEWS",
                       "Only allowed in the Editor.",
                       "Torvik-PC Ready",
                       "",  // an empty line, and one of blanks: read again, no prompt
                       "",
                       "run",
                       "Only allowed in the Editor.",
                       "Torvik-PC Ready",
                       "path",
                       "Path = \\",
                       "Torvik-PC Ready",
                       "ABC",    // Ctrl-C drops the line: no prompt either
                       "x = 5",  // no command: an immediate statement
                       "Torvik-PC Ready",
                       "",
                   });
  EXPECT_EQ(run.rows[24], kDefaultKeyLine);
  EXPECT_EQ(run.window_bottom, 23);
}

TEST(ReadyLoop, ChdirAndPathChangeAndShowTheCurrentDirectory) {
  pc::dos::TempFolder drive;
  drive.make_folder("SUB/INNER");
  const WorkspaceRun run = run_at_ready_prompt(
      "PATH{Enter}chdir sub  {Enter}PATH inner{Enter}path{Enter}CHDIR missing{Enter}"
      "CHDIR{Enter}PATH \\{Enter}PATH{Enter}",
      {}, {.drive_c = drive.path()});
  EXPECT_EQ(run.result.end, Machine::RunEnd::kInputExhausted);
  expect_rows(run, {
                       "Torvik-PC Ready",
                       "PATH",
                       "Path = \\",  // the root
                       "Torvik-PC Ready",
                       "chdir sub",  // the blanks after the path are dropped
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

TEST(ReadyLoop, ListsTheLoadedProgram) {
  pc::dos::TempFolder drive;
  drive.write("PROG.BAS", "10 FOR I=1 TO 3\r\n20 PRINT I\r\n30 NEXT\r\n\"LOOP\" END\r\n");
  // A wait after each command holds the next keys until the listing is done.
  const WorkspaceRun run = run_at_ready_prompt(
      "LIST 20-{Enter}{wait 500}list +\"LOOP\"{Enter}{wait 500}"
      "LIST 5 X{Enter}",
      {"PROG"}, {.drive_c = drive.path()});
  EXPECT_EQ(run.result.end, Machine::RunEnd::kInputExhausted);
  expect_rows(run, {
                       "Torvik-PC Ready",
                       "LIST 20-",
                       "00020 PRINT I",  // the level starts at 1 where the range starts
                       "00030*NEXT",
                       "     *\"LOOP\" END",
                       "Torvik-PC Ready",
                       "list +\"LOOP\"",
                       " \"LOOP\" END",
                       "Torvik-PC Ready",
                       "LIST 5 X",
                       "Illegal line range",
                       "Torvik-PC Ready",
                   });
}

TEST(ReadyLoop, APausedListingEndsWithCtrlCAtThePrompt) {
  pc::dos::TempFolder drive;
  std::string program;
  for (int number = 1; number <= 100; ++number) program += std::to_string(number) + " PRINT\r\n";
  drive.write("PROG.BAS", program);
  const WorkspaceRun run = run_at_ready_prompt("LIST{Enter} {Ctrl-C}", {"PROG"}, {.drive_c = drive.path()});
  EXPECT_EQ(run.result.end, Machine::RunEnd::kInputExhausted);
  const auto prompt = std::find(run.rows.rbegin(), run.rows.rend(), "Torvik-PC Ready");
  ASSERT_NE(prompt, run.rows.rend());
  ASSERT_NE(prompt + 1, run.rows.rend());
  EXPECT_EQ(prompt[1].substr(0, 2), "00") << "the prompt follows a listed line";
  EXPECT_NE(prompt[1], "00100 PRINT");
}

TEST(ReadyLoop, SystemAndQuitRestoreTheStartScreenAndEndWithCode0) {
  for (const char* command : {"SYSTEM", "quit", "SYSTEMATIC"}) {
    SCOPED_TRACE(command);
    const WorkspaceRun run =
        run_at_ready_prompt(std::string(command) + "{Enter}", {}, {.adapter = pc::AdapterKind::kMda});
    EXPECT_EQ(run.result.end, Machine::RunEnd::kExited);
    EXPECT_EQ(run.result.exit_code, 0);
    EXPECT_EQ(run.bios_mode, 7);
    EXPECT_EQ(run.bios_cursor_shape, 0x0B0C);
  }
}

}  // namespace
}  // namespace torvik::workspace::testing
