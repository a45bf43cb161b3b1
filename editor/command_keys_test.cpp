// The command line's keys, by key scripts: the Editor starts in Command mode, and a
// character typed after a key shows where that key left the cursor.
#include <gtest/gtest.h>

#include "editor/testing/editor_keys.h"

namespace torvik::editor::testing {
namespace {

struct CommandCase {
  const char* name;
  std::string keys;
  std::string command_row;
};

std::ostream& operator<<(std::ostream& out, const CommandCase& c) { return out << c.name; }

class CommandKeys : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandKeys, EditTheFirst80Columns) {
  const CommandCase& c = GetParam();
  const WorkspaceRun run = run_keys({"L1"}, c.keys);
  EXPECT_EQ(run.rows[22], c.command_row);
  EXPECT_EQ(run.rows[1], "L1");  // the text is not touched
}

const std::string kDigits = "01234567890123456789012345678901234567890123456789012345678901234567890123456789";

INSTANTIATE_TEST_SUITE_P(
    Keys, CommandKeys,
    ::testing::Values(
        CommandCase{"Typing", "abc", "abc"},
        CommandCase{"HomeThenReplace", "abc{Home}X", "Xbc"},
        CommandCase{"HomeThenInsert", "abc{Home}{Ins}X", "Xabc"},
        // Insert typing pushes the text right within 80 columns: column 79's character is lost.
        CommandCase{"InsertLosesColumn79", kDigits + "{Home}{Ins}X", "X" + kDigits.substr(0, 79)},
        CommandCase{"TypingStopsAtColumn79", kDigits + "XY", kDigits.substr(0, 79) + "Y"},
        CommandCase{"LeftStopsAtColumn0", "{Left}{Left}X", "X"},
        CommandCase{"BackspaceDeletesBefore", "abc{Left}{Backspace}", "ac"},
        CommandCase{"BackspaceAtColumn0DeletesUnder", "abc{Home}{Backspace}", "bc"},
        CommandCase{"DeleteUnder", "abc{Home}{Del}", "bc"},
        CommandCase{"AltEBlanksToTheEnd", "abc{Home}{Right}{Alt-E}", "a"},
        CommandCase{"CtrlBackspaceClears", "abc{Ctrl-Backspace}X", "X"},
        CommandCase{"EndAfterTheLastNonBlank", "a b  {Home}{End}X", "a bX"},
        CommandCase{"EndOfAFullLine", kDigits + "{Home}{End}X", kDigits.substr(0, 79) + "X"},
        CommandCase{"TabToTheNextMultipleOf8", "{Tab}X", std::string(8, ' ') + "X"},
        CommandCase{"TabStopsAtColumn79", "{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}X",
                    std::string(79, ' ') + "X"},
        CommandCase{"ShiftTabBack", "{Tab}{Tab}{Right}{Shift-Tab}X", std::string(16, ' ') + "X"},
        CommandCase{"ShiftTabAtColumn0", "{Shift-Tab}X", "X"},
        // Esc goes to the text and back: the command line keeps its text and column.
        CommandCase{"EscThereAndBack", "ab{Esc}{Esc}c", "abc"},
        CommandCase{"MarkKeysDoNothing", "ab{Alt-U}{Alt-D}c", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandKeys, RightMovesUpToColumn79) {
  std::string keys = "{Home}";
  for (int i = 0; i < 85; ++i) keys += "{Right}";
  const WorkspaceRun run = run_keys({"L1"}, keys + "X");
  EXPECT_EQ(run.rows[22], std::string(79, ' ') + "X");
}

TEST(CommandKeys, AFindThatFailsKeepsTheCommandLine) {
  const WorkspaceRun run = run_keys({"L1"}, "ab{Alt-F}");
  EXPECT_EQ(run.rows[23].substr(0, 9), "Not found");
  EXPECT_EQ(run.rows[22], "ab");
}

TEST(CommandKeys, EscShowsTheLineWithoutTheMarker) {
  const WorkspaceRun command = run_keys({"L1"}, "");
  EXPECT_EQ(command.attribute(1, 0), 0xCF);  // the text cursor's marker
  const WorkspaceRun text = run_keys({"L1"}, "{Esc}");
  EXPECT_EQ(text.attribute(1, 0), 0x1F);
}

}  // namespace
}  // namespace torvik::editor::testing
