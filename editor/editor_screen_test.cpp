// The Editor's screen as the user sees it after a key script.
#include "editor/editor_screen.h"

#include <gtest/gtest.h>

#include "workspace/testing/workspace_run.h"

namespace torvik::editor {
namespace {

using workspace::testing::run_workspace;

TEST(EditorScreen, FreshStartOverAnEmptyProgram) {
  const auto run = run_workspace(" ");
  EXPECT_EQ(run.rows[0], std::string(kMenuBar.substr(0, 79)));
  EXPECT_EQ(run.rows[1], "");
  EXPECT_EQ(run.rows[2], "\u2550\u2550\u2550 Bottom of Program \u2550\u2550\u2550");
  EXPECT_EQ(run.rows[23], "Torvik-PC Ready                                           1  1 Replace");
  // The colour set: menu bar, text area, command line, message, status, file name row.
  EXPECT_EQ(run.attribute(0, 0), 0x4F);
  EXPECT_EQ(run.attribute(5, 10), 0x1F);
  EXPECT_EQ(run.attribute(22, 79), 0x4F);
  EXPECT_EQ(run.attribute(23, 0), 0x0A);
  EXPECT_EQ(run.attribute(23, 60), 0x0B);
  EXPECT_EQ(run.attribute(24, 79), 0x0E);
  // Command mode: the text cursor's cell shows the marker, the cursor is a thin underline.
  EXPECT_EQ(run.attribute(1, 0), 0xCF);
  EXPECT_EQ(run.bios_cursor_shape >> 8, (run.bios_cursor_shape & 0xFF) - 1);
}

TEST(EditorScreen, MonochromeStartUsesTheFixedSet) {
  const auto run = run_workspace(" ", {}, {.adapter = pc::AdapterKind::kMda});
  EXPECT_EQ(run.attribute(0, 0), 0x70);
  EXPECT_EQ(run.attribute(5, 10), 0x07);
  EXPECT_EQ(run.attribute(22, 0), 0x70);
  EXPECT_EQ(run.attribute(1, 0), 0x09);
}

TEST(EditorScreen, StartUpMessageShowsUntilAKey) {
  const auto shown = run_workspace(" ", {"NOSUCH"});
  EXPECT_EQ(shown.rows[23].substr(0, 16), "Cannot find file");
  EXPECT_EQ(shown.rows[24], "NOSUCH");
  const auto cleared = run_workspace(" x", {"NOSUCH"});
  EXPECT_EQ(cleared.rows[23].substr(0, 16), std::string(16, ' '));
}

TEST(EditorScreen, CommandLeavesForTheReadyPromptAndEditorComesBack) {
  const auto left = run_workspace(" COMMAND{Enter}");
  EXPECT_EQ(left.rows[0], "Torvik-PC Ready");
  const auto back = run_workspace(" COMMAND{Enter}EDITOR{Enter}");
  EXPECT_EQ(back.rows[0], std::string(kMenuBar.substr(0, 79)));
  EXPECT_EQ(back.rows[23].substr(0, 15), "Torvik-PC Ready");
}

}  // namespace
}  // namespace torvik::editor
