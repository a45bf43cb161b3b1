// The line edits and the whole-line operations, by key scripts over a loaded program:
// the rows they leave, the status and the messages.
#include "editor/line_operations.h"

#include <gtest/gtest.h>

#include "editor/testing/editor_keys.h"

namespace torvik::editor::testing {
namespace {

struct LineCase {
  const char* name;
  std::vector<std::string> program;
  std::string keys;  // after Esc into the text
  std::vector<std::string> rows;  // from row 1
  Status status;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

class LineOperations : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineOperations, LeaveTheTextAndCursor) {
  const LineCase& c = GetParam();
  const WorkspaceRun run = run_keys(c.program, "{Esc}" + c.keys);
  for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(run.rows[1 + i], c.rows[i]) << "row " << 1 + i;
  EXPECT_EQ(status(run), c.status);
}

const std::string kRuns = std::string(40, 'a') + std::string(40, 'b') + std::string(40, 'c');

std::string rights(int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += "{Right}";
  return keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LineOperations,
    ::testing::Values(
        LineCase{"DeleteUnderTheCursor", {"ABC"}, "{Right}{Del}", {"AC", kEndBar}, {2, 1, "Replace"}},
        LineCase{"BackspaceDeletesBefore", {"ABC"}, "{Right}{Right}{Backspace}", {"AC"}, {2, 1, "Replace"}},
        // At position 0 Backspace deletes the character under the cursor.
        LineCase{"BackspaceAtPosition0", {"ABC"}, "{Backspace}", {"BC"}, {1, 1, "Replace"}},
        // At column 0 of a shifted view the view goes back and the character before goes.
        LineCase{"BackspaceAtTheViewsLeftEdge", {kRuns}, rights(80) + "{Ctrl-Left}{Backspace}",
                 {std::string(39, 'a') + std::string(40, 'b') + "c"}, {40, 1, "Replace"}},
        LineCase{"AltEErasesToTheEnd", {"ABCDEF", "G"}, "{Right}{Right}{Alt-E}", {"AB", "G"}, {3, 1, "Replace"}},
        LineCase{"AltTRestoresTheStoredLine", {"10 A=1"}, "{Alt-E}XY{Alt-T}", {"00010 A=1"}, {3, 1, "Replace"}},
        // Join appends the lower line's listed text, its number included, with no blank.
        LineCase{"JoinNumberedLines", {"10 A=1", "20 B=2"}, "{Alt-J}", {"00010 A=100020 B=2", kEndBar},
                 {1, 1, "Replace"}},
        LineCase{"JoinOntoAnEmptyLine", {"", "B", "C"}, "{Alt-J}", {"B", "C", kEndBar}, {1, 1, "Replace"}},
        LineCase{"JoinOnTheLastLineIsIgnored", {"L1", "L2"}, "{Down}{Alt-J}", {"L1", "L2", kEndBar}, {1, 2, "Replace"}},
        LineCase{"JoinKeepsWhatFitsIn240Columns", {std::string(200, 'a'), std::string(60, 'b')}, "{Alt-J}{End}",
                 {std::string(40, 'a') + std::string(40, 'b'), kEndBar}, {240, 1, "Replace"}},
        // Split: the text from the cursor becomes the next line; the cursor stays.
        LineCase{"SplitAtTheCursor", {"10 PRINT 1:PRINT 2", "L2"}, rights(13) + "{Alt-S}",
                 {"00010 PRINT 1", ":PRINT 2", "L2", kEndBar}, {14, 1, "Replace"}},
        LineCase{"SplitOffANumberedLine", {"10 A=1 20 B=2"}, rights(10) + "{Alt-S}", {"00010 A=1", "00020 B=2", kEndBar},
                 {11, 1, "Replace"}},
        LineCase{"SplitAtTheStart", {"L1"}, "{Alt-S}", {"", "L1", kEndBar}, {1, 1, "Replace"}},
        // Alt-I puts the cursor on the new line before; Ctrl-I leaves it on the old one.
        LineCase{"InsertLineBefore", {"L1", "L2"}, "{Down}{Alt-I}x", {"L1", "x", "L2", kEndBar}, {2, 2, "Replace"}},
        LineCase{"InsertLineAfter", {"L1", "L2"}, "{Ctrl-I}x", {"x1", "", "L2", kEndBar}, {2, 1, "Replace"}},
        LineCase{"InsertLineAfterTheLast", {"L1"}, "{Ctrl-I}{Down}x", {"L1", "x", kEndBar}, {2, 2, "Replace"}},
        LineCase{"DeleteLine", {"L1", "L2", "L3"}, "{Down}{Ctrl-Backspace}", {"L1", "L3", kEndBar}, {1, 2, "Replace"}},
        LineCase{"DeleteTheLastLine", {"L1", "L2", "L3"}, "{Ctrl-End}{Ctrl-Backspace}", {"L1", "L2", kEndBar},
                 {1, 2, "Replace"}},
        LineCase{"DeleteTheOnlyLineIsIgnored", {"L1"}, "{Ctrl-Backspace}", {"L1", kEndBar}, {1, 1, "Replace"}},
        // Unstored typing goes with the deleted line.
        LineCase{"DeleteLineDropsItsTyping", {"L1", "L2"}, "xyz{Ctrl-Backspace}", {"L2", kEndBar}, {4, 1, "Replace"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineOperations, DeletingTheLastLineOnRow1ScrollsItsPredecessorIn) {
  std::string keys = "{Esc}{Ctrl-End}";
  for (int i = 0; i < 20; ++i) keys += "{Ctrl-Backspace}";
  const WorkspaceRun run = run_keys(lines_named(22), keys);
  EXPECT_EQ(run.rows[1], "L2");
  EXPECT_EQ(run.rows[2], kEndBar);
  EXPECT_EQ(status(run).line, 2);
}

TEST(LineOperations, JoinThatDoesNotFitSaysLineTruncatedUntilTheNextKey) {
  const std::vector<std::string> program = {std::string(200, 'a'), std::string(60, 'b')};
  const WorkspaceRun shown = run_keys(program, "{Esc}{Alt-J}");
  EXPECT_EQ(shown.rows[23].substr(0, 14), "Line truncated");
  const WorkspaceRun cleared = run_keys(program, "{Esc}{Alt-J}{Right}");
  EXPECT_EQ(cleared.rows[23].substr(0, 57), std::string(57, ' '));
}

// A PC with 72 KB leaves the program text about 900 bytes; a program of one-letter lines
// fills it to less than one more such line.
class FullText : public ::testing::Test {
 protected:
  static WorkspaceRun run_full(const std::string& keys) {
    return run_keys(std::vector<std::string>(400, "A"), keys, {.memory_kb = 72});
  }
};

TEST_F(FullText, ALineThatGrowsTooMuchKeepsItsOldTextAndTheCursorMovesOn) {
  const WorkspaceRun run = run_full("{Esc}{End}BBBBBBBBBB{Down}");
  EXPECT_EQ(run.rows[23].substr(0, 33), "Text buffer FULL! Characters lost");
  EXPECT_EQ(run.rows[1], "A");
  EXPECT_EQ(status(run), (Status{12, 2, "Replace"}));
}

TEST_F(FullText, NoLineIsAddedWhenThereIsNoRoom) {
  // The first insertion may still find room for an empty line, the second cannot.
  const WorkspaceRun inserted = run_full("{Esc}{Ctrl-I}{Ctrl-I}");
  EXPECT_EQ(inserted.rows[23].substr(0, 33), "Text buffer FULL! Characters lost");
  // A split at position 0 would leave row 1 empty.
  const WorkspaceRun split = run_full("{Esc}{Ctrl-I}{Ctrl-I}{Alt-S}");
  EXPECT_EQ(split.rows[23].substr(0, 33), "Text buffer FULL! Characters lost");
  EXPECT_EQ(split.rows[1], "A");
}

}  // namespace
}  // namespace torvik::editor::testing
