// The pull-down menus: where each is drawn, how the arrow keys and F-keys move between
// items and menus, and what the chosen item leaves in the command line.
#include "editor/menus.h"

#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "workspace/testing/workspace_run.h"

namespace torvik::editor {
namespace {

using workspace::testing::run_workspace;
using workspace::testing::WorkspaceRun;

// The PC characters of `count` cells from row, column.
std::string cells(const WorkspaceRun& run, int row, int column, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += char(run.cells[2 * (80 * row + column + i)]);
  return text;
}

// Menu `number` as it must stand on the screen with item `selected` chosen.
void expect_pull_down(const WorkspaceRun& run, int number, int selected, const std::string& context) {
  const Menu& shown = menu(number);
  const std::size_t width = shown.items.front().size();
  for (std::size_t i = 0; i < shown.items.size(); ++i) {
    const int row = int(i) + 1;
    EXPECT_EQ(cells(run, row, shown.column, width + 2), "\xB3" + std::string(shown.items[i]) + "\xB3") << context;
    EXPECT_EQ(run.attribute(row, shown.column + 1), row == selected ? 0x0F : 0x20) << context << " row " << row;
  }
  EXPECT_EQ(cells(run, int(shown.items.size()) + 1, shown.column, width + 2),
            "\xC0" + std::string(width, '\xC4') + "\xD9")
      << context;
}

TEST(Menus, LabelsAndColumns) {
  // Each pull-down's frame stands one right of its label's digit in the menu bar; the
  // last one, whose digit is in column 73, stands there so that its frame ends in the
  // screen's last column.
  for (int number = 1; number < kMenuCount; ++number)
    EXPECT_EQ(kMenuBar[menu(number).column - 1], char('0' + number)) << number;
  const Menu& last = menu(kMenuCount);
  EXPECT_EQ(kMenuBar[last.column], '0');
  EXPECT_EQ(last.column + last.items.front().size() + 1, 79u);
}

TEST(Menus, MovingBetweenItemsAndMenus) {
  const struct {
    const char* keys;
    int menu, selected;
    const char* command_line;
  } cases[] = {
      {" {F1}", 1, 1, "Load"},
      {" {F1}{Down}{Down}{Down}", 1, 4, "Insert*"},
      {" {F10}{Right}", 1, 1, "Load"},   // after 10 comes 1
      {" {F1}{Left}", 10, 1, "Help"},    // before 1 comes 10
      {" {F9}{Up}", 9, 6, "Rmdir"},      // before the first item comes the last
      {" {F3}{Up}{Down}", 3, 1, "Run"},  // and after the last the first
      {" {F2}{Down}{F7}", 7, 1, "Llist"},
      {" {F6}{Right}{Right}", 8, 1, "Memory"},
      {" {F4}", 4, 1, "Command"},
  };
  for (const auto& c : cases) {
    const WorkspaceRun run = run_workspace(c.keys);
    expect_pull_down(run, c.menu, c.selected, c.keys);
    EXPECT_EQ(run.rows[22], c.command_line) << c.keys;
  }
}

TEST(Menus, AnotherMenuRemovesThePullDownBefore) {
  // Menu 3 (rows 1-6 at column 17), then menu 8: the text area is drawn again first.
  const WorkspaceRun run = run_workspace(" {F3}{F8}");
  expect_pull_down(run, 8, 1, "F8");
  EXPECT_EQ(cells(run, 4, 17, 11), std::string(11, ' '));
  EXPECT_EQ(run.attribute(4, 17), 0x1F);
}

TEST(Menus, KeysThatCloseTheMenu) {
  // A typed character lands behind the chosen word, in Command mode.
  const WorkspaceRun typed = run_workspace(" {F1}{Down}{Down}{Down}x");
  EXPECT_EQ(typed.rows[22], "Insert*x");
  EXPECT_EQ(typed.attribute(1, 0), 0xCF);  // the text cursor's marker: Command mode
  EXPECT_EQ(cells(typed, 2, 1, 3), "\xCD\xCD ");
  // Esc closes it and goes to Text mode.
  const WorkspaceRun escaped = run_workspace(" {F1}{Esc}");
  EXPECT_EQ(cells(escaped, 1, 0, 10), std::string(10, ' '));
  EXPECT_EQ(escaped.attribute(1, 0), 0x1F);
  // Enter runs the chosen word; opened in Text mode, the Editor stays in Text mode.
  const WorkspaceRun chosen = run_workspace(" {Esc}{F5}{Down}{Down}{Enter}");
  EXPECT_EQ(chosen.rows[22], "");
  EXPECT_EQ(chosen.rows[23].substr(0, 15), "Torvik-PC Ready");
  EXPECT_EQ(chosen.attribute(1, 0), 0x1F);
}

TEST(Menus, ChosenWordAndTypedNameRunTogether) {
  const WorkspaceRun run = run_workspace(" {F1}{Down}{Down}{Down}{Down}prog{Enter}");
  EXPECT_EQ(run.rows[24], "prog.BAS");  // NAME with the typed name
}

}  // namespace
}  // namespace torvik::editor
