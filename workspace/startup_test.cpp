// Start-up: the editor video mode on every adapter, the sign-on and its wait, the
// command line.
#include "platform/dos/testing/temp_folder.h"
#include "workspace/testing/workspace_run.h"

namespace torvik::workspace::testing {
namespace {

TEST(StartUp, EditorModeIsMode2OnMonochromeElse3) {
  const struct {
    pc::MachineConfig config;
    std::uint8_t mode;
  } cases[] = {
      {{.adapter = pc::AdapterKind::kVga}, 3},
      {{.adapter = pc::AdapterKind::kEga}, 3},
      {{.adapter = pc::AdapterKind::kCga}, 3},
      {{.adapter = pc::AdapterKind::kMcga}, 3},
      {{.adapter = pc::AdapterKind::kMda}, 2},
      {{.adapter = pc::AdapterKind::kHercules}, 2},
      {{.adapter = pc::AdapterKind::kVga, .second_display = pc::SecondDisplay::kMda}, 3},
      {{.adapter = pc::AdapterKind::kVga, .second_display = pc::SecondDisplay::kHercules}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.config.adapter) * 10 + int(c.config.second_display));
    const WorkspaceRun run = run_at_ready_prompt("", {}, c.config);
    EXPECT_EQ(run.result.end, Machine::RunEnd::kInputExhausted);
    EXPECT_EQ(run.editor_video_mode, c.mode);
    EXPECT_EQ(run.mode_number, c.mode);
    EXPECT_EQ(run.rows[0], "Torvik-PC Ready");
    EXPECT_EQ(run.rows[24], kDefaultKeyLine);
    // The digits in 07h, the texts in 79h in colour text (MODE 3), else 0Fh.
    EXPECT_EQ(run.attribute(24, 8), 0x07);
    EXPECT_EQ(run.attribute(24, 9), c.mode == 3 ? 0x79 : 0x0F);
    EXPECT_EQ(run.attribute(24, 79), c.mode == 3 ? 0x79 : 0x0F);
    EXPECT_EQ(run.attribute(0, 0), 0x07);
  }
}

TEST(StartUp, RefusedWhenTheDataSegmentDoesNotFit) {
  // 64 KB hold the code segment but not the data segment after it; 80 KB do.
  pc::Machine small({.memory_kb = 64, .virtual_time = true});
  Workspace refused;
  EXPECT_NE(refused.load(small, {}), "");
  const WorkspaceRun run = run_at_ready_prompt("MEM{Enter}", {}, {.memory_kb = 80});
  // 11 KB above the data segment (interrupt 12h) less TextEnd 86Dh (the Editor's empty line)
  EXPECT_EQ(run.rows[3], "09107  Memory");
  EXPECT_EQ(run.rows[9], "00009k Available");
}

TEST(StartUp, SignOnBoxWaitsForAKey) {
  const WorkspaceRun run = run_workspace("");  // no key: the run ends in the wait
  expect_rows(run, {"", "", "",
                    "                  ╔══════════════════════════════════════════╗",
                    "                  ║                                          ║",
                    "                  ║              Torvik-PC 0.5               ║",
                    "                  ║       (16 Bit BINARY+8087 version)       ║",
                    "                  ║    (C) 2026 the Torvik-PC developers     ║",
                    "                  ║           All rights reserved.           ║",
                    "                  ║        Released 22 December 2026         ║",
                    "                  ║                                          ║",
                    "                  ╚══════════════════════════════════════════╝",
                    ""});
  // The product name in high intensity, the rest as the screen was.
  EXPECT_EQ(run.attribute(5, 33), 0x0F);
  EXPECT_EQ(run.attribute(5, 45), 0x0F);
  EXPECT_EQ(run.attribute(5, 46), 0x07);
  EXPECT_EQ(run.attribute(6, 33), 0x07);
}

TEST(StartUp, SignOnEndsByItselfAfterAFewSeconds) {
  // The first key comes four seconds after start-up: the wait is over by then, so the
  // key is typed on the Editor's command line.
  const WorkspaceRun run = run_workspace("{wait 4000}COMMAND{Enter}NEW{Enter}");
  expect_rows(run, {"Torvik-PC Ready", "NEW", "Only allowed in the Editor.", "Torvik-PC Ready", ""});
}

TEST(StartUp, CommandLineOutcomes) {
  const WorkspaceRun too_long = run_workspace("", {std::string(81, 'A')});
  EXPECT_EQ(too_long.result.end, Machine::RunEnd::kExited);
  EXPECT_EQ(too_long.result.exit_code, 1);
  EXPECT_EQ(too_long.rows[0], "File name too long (at most 80 characters): AAAAAAAAAAAAAAAAAAAA...");

  const WorkspaceRun one_step = run_workspace("", {"PROG", "OUT", "/C"});
  EXPECT_EQ(one_step.result.exit_code, 1);
  expect_rows(one_step, {"╔══════════════════════════════════╗", "║    Torvik-PC  Basic Compiler.    ║",
                         "║   (16 Bit BINARY+8087 version)   ║", "║       Torvik-PC developers       ║",
                         "║  Version 0.5, 22 December 2026   ║", "╚══════════════════════════════════╝",
                         "Loading PROG.BAS", "File Not Found Error", ""});

  // "/W": nothing on the screen, what would be printed goes into the error-report file.
  pc::dos::TempFolder drive;
  const WorkspaceRun front_end = run_workspace("", {"PROG", "OUT", "/W"}, {.drive_c = drive.path()});
  EXPECT_EQ(front_end.result.exit_code, 1);
  EXPECT_EQ(front_end.rows[0], "");
  EXPECT_EQ(drive.read("QT16ERR.WTF"), "Loading PROG.BAS\r\nFile Not Found Error\r\n");

  // Interactively the Editor shows on its message row why nothing was loaded.
  const WorkspaceRun interactive = run_workspace(" ", {"GAME.B"});
  EXPECT_EQ(interactive.rows[23].substr(0, 16), "Cannot find file");
}

// The first command-line word is loaded with the default extension; the Editor shows on
// its message row what went wrong.
TEST(StartUp, LoadsTheFirstWord) {
  pc::dos::TempFolder drive;
  drive.write("PROG.BAS", "10 FOR I=1 TO 2\r\nPRINT I\r\n20 NEXT\r\n");
  drive.write("EMPTY.BAS", "");
  drive.write("JUNK.BAS", "10 A=\x81\r\n");
  const pc::MachineConfig config{.drive_c = drive.path()};
  expect_rows(
      run_at_ready_prompt("LIST{Enter}", {"prog"}, config),
      {"Torvik-PC Ready", "LIST", "00010 FOR I=1 TO 2", "        PRINT I", "00020 NEXT", "Torvik-PC Ready", ""});
  EXPECT_EQ(run_workspace(" ", {"EMPTY"}, config).rows[23].substr(0, 21), "File empty, no effect");
  const WorkspaceRun junk = run_workspace(" ", {"JUNK"}, config);
  EXPECT_EQ(junk.rows[23].rfind("Line 1 left out: ", 0), 0u) << junk.rows[23];

  const struct {
    const char* name;
    const char* shown;
  } one_step[] = {
      {"NONE", "File Not Found Error"},
      {"EMPTY", "File empty, no effect"},
  };
  for (const auto& c : one_step) {
    const WorkspaceRun run = run_workspace("", {c.name, "OUT"}, config);
    EXPECT_EQ(run.result.exit_code, 1) << c.name;
    // After the six rows of the sign-on box.
    EXPECT_EQ(run.rows[6], "Loading " + std::string(c.name) + ".BAS");
    EXPECT_EQ(run.rows[7], c.shown);
    EXPECT_EQ(run.rows[8], "");
  }
}

}  // namespace
}  // namespace torvik::workspace::testing
