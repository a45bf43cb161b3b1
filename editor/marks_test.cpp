// Block and line marks by key scripts: the text, the highlight and the messages the mark
// keys leave, and how the line operations carry the mark along.
#include "editor/marks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editor/testing/editor_keys.h"

namespace torvik::editor::testing {
namespace {

constexpr std::uint8_t kMarkAttribute = 0x70;  // a block's characters and, by default, a line mark's rows

// The highlight of a row: '#' where the mark's attribute is, '.' elsewhere, trailing '.' dropped.
std::string highlight(const WorkspaceRun& run, int row) {
  std::string shown;
  for (int column = 0; column < 80; ++column) shown += run.attribute(row, column) == kMarkAttribute ? '#' : '.';
  shown.erase(shown.find_last_not_of('.') + 1);
  return shown;
}

std::string repeat(const std::string& keys, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += keys;
  return all;
}

struct MarkCase {
  const char* name;
  std::vector<std::string> program;
  std::string keys;                    // after Esc into the text
  std::vector<std::string> rows;       // from row 1
  std::vector<std::string> highlight;  // from row 1
  Status status;
  std::string message = "";
};

std::ostream& operator<<(std::ostream& out, const MarkCase& c) { return out << c.name; }

class MarkKeys : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkKeys, LeaveTextHighlightAndMessage) {
  const MarkCase& c = GetParam();
  const WorkspaceRun run = run_keys(c.program, "{Esc}" + c.keys);
  for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(run.rows[1 + i], c.rows[i]) << "row " << 1 + i;
  for (std::size_t i = 0; i < c.highlight.size(); ++i)
    EXPECT_EQ(highlight(run, int(1 + i)), c.highlight[i]) << "highlight of row " << 1 + i;
  EXPECT_EQ(status(run), c.status);
  EXPECT_EQ(message(run), c.message);
}

const std::string kRight2 = "{Right}{Right}";
const std::vector<std::string> kTwelve = lines_named(12);  // L1 ... L12, line i shows "L(i+1)"
// Columns 70-130 marked: the cursor goes there with Ctrl-Right and Right.
const std::string kBlock70To130 =
    "{Ctrl-Right}" + repeat("{Right}", 30) + "{Alt-B}" + repeat("{Right}", 60) + "{Alt-B}";
// Lines 5-7 (L6-L8) marked, the cursor back on line 0.
const std::string kMark5To7 = repeat("{Down}", 5) + "{Alt-L}{Down}{Down}{Alt-L}{Ctrl-Home}";

INSTANTIATE_TEST_SUITE_P(
    Setting, MarkKeys,
    ::testing::Values(
        // A begun block mark shows one character; the second end completes it.
        MarkCase{"BegunBlockHighlightsOneCharacter",
                 {"ABCDEF"},
                 kRight2 + "{Alt-B}",
                 {"ABCDEF"},
                 {"..#"},
                 {3, 1, "Replace"}},
        MarkCase{"CompleteBlock",
                 {"ABCDEF"},
                 kRight2 + "{Alt-B}{Right}{Right}{Alt-B}",
                 {"ABCDEF"},
                 {"..###"},
                 {5, 1, "Replace"}},
        // Marked from right to left, the ends are swapped: Alt-A goes to the left one.
        MarkCase{"RightToLeftBlockIsSwapped",
                 {"ABCDEF"},
                 "{End}{Alt-B}{Home}{Right}{Alt-B}{End}{Alt-A}",
                 {"ABCDEF"},
                 {".######"},
                 {2, 1, "Replace"}},
        MarkCase{"BegunLineMarkShowsItsFirstLine",
                 {"L1", "L2", "L3"},
                 "{Down}{Alt-L}{Down}",
                 {"L1", "L2", "L3"},
                 {"", std::string(80, '#'), ""},
                 {1, 3, "Replace"}},
        MarkCase{"LineMarkedUpwardsIsSwapped",
                 {"L1", "L2", "L3", "L4"},
                 "{Down}{Down}{Alt-L}{Up}{Up}{Alt-L}{Alt-Z}",
                 {},
                 {std::string(80, '#'), std::string(80, '#'), std::string(80, '#'), ""},
                 {1, 3, "Replace"}},
        // Alt-B and Alt-L store the line after setting the mark.
        MarkCase{"MarkStoresTheLine", {"L1"}, "10 A{Alt-L}", {"00010 A"}, {std::string(80, '#')}, {5, 1, "Replace"}},
        MarkCase{"UnmarkRemovesTheHighlight",
                 {"L1", "L2"},
                 "{Alt-L}{Down}{Alt-L}{Alt-U}",
                 {"L1", "L2"},
                 {"", ""},
                 {1, 2, "Replace"}},
        MarkCase{
            "UnmarkFromTheCommandLine", {"L1", "L2"}, "{Alt-L}{Esc}{Alt-U}", {"L1", "L2"}, {"", ""}, {1, 1, "Replace"}},
        // The refusals: a complete mark stays, a begun one of the other kind too.
        MarkCase{"SecondMarkWhileOneIsComplete",
                 {"ABC"},
                 "{Alt-B}{Alt-B}{Right}{Alt-L}",
                 {},
                 {"#"},
                 {2, 1, "Replace"},
                 "Marked block already exists"},
        MarkCase{"LineMarkWhileABlockIsBegun",
                 {"ABC"},
                 "{Alt-B}{Alt-L}",
                 {},
                 {"#"},
                 {1, 1, "Replace"},
                 "Conflict with existing mark"},
        MarkCase{"BlockMarkWhileALineIsBegun",
                 {"ABC"},
                 "{Alt-L}{Alt-B}",
                 {},
                 {std::string(80, '#')},
                 {1, 1, "Replace"},
                 "Conflict with existing mark"},
        MarkCase{"BlockEndOnAnotherLine",
                 {"ABC", "DEF"},
                 "{Alt-B}{Down}{Alt-B}",
                 {},
                 {"#", ""},
                 {1, 2, "Replace"},
                 "Conflict with existing mark"},
        // The mark's ends: a block's column too, with the view shifted to show it.
        MarkCase{"AltZOnABlockFarRight",
                 {std::string(200, 'x')},
                 kBlock70To130 + "{Home}{Alt-Z}",
                 {std::string(80, 'x')},
                 {std::string(51, '#')},
                 {131, 1, "Replace"}},
        MarkCase{"AltAOnABlockFarRight",
                 {std::string(200, 'x')},
                 kBlock70To130 + "{Home}{Alt-A}",
                 {std::string(80, 'x')},
                 {std::string(70, '.') + std::string(10, '#')},
                 {71, 1, "Replace"}},
        // A line mark's ends keep the cursor's column.
        MarkCase{"AltAOnALineMarkKeepsTheColumn",
                 {"L1", "L2", "L3"},
                 "{Down}{Alt-L}{Down}{Alt-L}{Right}{Alt-A}",
                 {},
                 {"", std::string(80, '#'), std::string(80, '#')},
                 {2, 2, "Replace"}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Operations, MarkKeys,
    ::testing::Values(
        // Alt-B twice at the same place marks one character, which Alt-D deletes.
        MarkCase{"DeleteOneCharacterBlock",
                 {"ABCDEF"},
                 kRight2 + "{Alt-B}{Alt-B}{Alt-D}",
                 {"ABDEF"},
                 {""},
                 {3, 1, "Replace"}},
        MarkCase{"DeleteABlockOnAnotherLine",
                 {"ABCDEF", "L2"},
                 "{Right}{Alt-B}{Right}{Right}{Alt-B}{Down}{Alt-D}",
                 {"AEF", "L2"},
                 {"", ""},
                 {4, 2, "Replace"}},
        // The cursor keeps its line index, which is now another line's.
        MarkCase{"DeleteLinesKeepsTheCursorsIndex",
                 lines_named(6),
                 "{Down}{Alt-L}{Down}{Alt-L}{Down}{Alt-D}x",
                 {"L1", "L4", "L5", "x6", kEndBar},
                 {"", "", "", ""},
                 {2, 4, "Replace"}},
        MarkCase{"DeleteLinesUpToTheLast",
                 {"L1", "L2", "L3"},
                 "{Down}{Alt-L}{Down}{Alt-L}{Alt-D}",
                 {"L1", kEndBar},
                 {""},
                 {1, 1, "Replace"}},
        MarkCase{"DeleteTheWholeProgramLeavesOneEmptyLine",
                 {"L1", "L2"},
                 "{Alt-L}{Down}{Alt-L}{Alt-D}",
                 {"", kEndBar},
                 {""},
                 {1, 1, "Replace"}},
        MarkCase{
            "DeleteFromTheCommandLine", {"L1", "L2"}, "{Alt-L}{Esc}{Alt-D}", {"L2", kEndBar}, {""}, {1, 1, "Replace"}},
        MarkCase{"DeleteWithoutAMark", {"L1"}, "{Alt-D}", {"L1"}, {}, {1, 1, "Replace"}, "No marked area"},
        // Copying a block before it on its own line moves the highlight with the marked
        // text; a copy inside the block leaves it where it was.
        MarkCase{"CopyBlockBeforeItself",
                 {"ABCDEF"},
                 kRight2 + "{Alt-B}{Right}{Alt-B}{Home}{Alt-C}",
                 {"CDABCDEF"},
                 {"....##"},
                 {1, 1, "Replace"}},
        MarkCase{"CopyBlockInsideItself",
                 {"ABCDEF"},
                 kRight2 + "{Alt-B}{Right}{Alt-B}{Alt-C}",
                 {"ABCCDDEF"},
                 {"..##"},
                 {4, 1, "Replace"}},
        MarkCase{"CopyBlockToAnotherLine",
                 {"ABCDEF", "xyz"},
                 kRight2 + "{Alt-B}{Right}{Alt-B}{Down}{Home}{Right}{Alt-C}",
                 {"ABCDEF", "xCDyz"},
                 {"..##", ""},
                 {2, 2, "Replace"}},
        // A begun block mark is completed at its first end before the copy.
        MarkCase{"CopyOfABegunBlock",
                 {"ABC", "xy"},
                 "{Right}{Alt-B}{Right}{Down}{Alt-C}",
                 {"ABC", "xyB"},
                 {".#", ""},
                 {3, 2, "Replace"}},
        // The overlay writes over the text; unsaved typing on the line stays.
        MarkCase{"OverlayKeepsTheTyping",
                 {"ABCDEF", "uvwxyz"},
                 "{Alt-B}{Right}{Alt-B}{Down}{Home}pq{Alt-O}",
                 {"ABCDEF", "pqAByz"},
                 {"##", ""},
                 {3, 2, "Replace"}},
        MarkCase{"OverlayWithoutAMark", {"L1"}, "{Alt-O}", {"L1"}, {}, {1, 1, "Replace"}, "Block mark required"},
        MarkCase{"OverlayWithALineMark",
                 {"L1"},
                 "{Alt-L}{Alt-O}",
                 {"L1"},
                 {std::string(80, '#')},
                 {1, 1, "Replace"},
                 "Block mark required"},
        MarkCase{"CopyWithoutAMark", {"L1"}, "{Alt-C}", {"L1"}, {}, {1, 1, "Replace"}, "No marked area"},
        // Line copies go after the current line; the mark stays on its text.
        MarkCase{"CopyLinesFromAbove",
                 kTwelve,
                 kMark5To7 + "{Down}{Down}{Alt-C}",
                 {"L1", "L2", "L3", "L6", "L7", "L8", "L4", "L5", "L6", "L7", "L8", "L9"},
                 {"", "", "", "", "", "", "", "", std::string(80, '#'), std::string(80, '#'), std::string(80, '#'), ""},
                 {1, 3, "Replace"}},
        MarkCase{"CopyLinesAfterTheLastMarked",
                 kTwelve,
                 kMark5To7 + repeat("{Down}", 7) + "{Alt-C}",
                 {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L6", "L7", "L8", "L9"},
                 {"", "", "", "", "", std::string(80, '#'), std::string(80, '#'), std::string(80, '#'), "", "", "", ""},
                 {1, 8, "Replace"}},
        MarkCase{"CopyLinesOntoTheMarkedFirst",
                 kTwelve,
                 kMark5To7 + repeat("{Down}", 5) + "{Alt-C}",
                 {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"},
                 {},
                 {1, 6, "Replace"},
                 "Source/target conflict"},
        MarkCase{"CopyLinesOntoTheMarkedSecond",
                 kTwelve,
                 kMark5To7 + repeat("{Down}", 6) + "{Alt-C}",
                 {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"},
                 {},
                 {1, 7, "Replace"},
                 "Source/target conflict"},
        // A begun line mark is completed as its first line.
        MarkCase{"CopyOfABegunLineMark",
                 {"L1", "L2", "L3"},
                 "{Alt-L}{Down}{Down}{Alt-C}",
                 {"L1", "L2", "L3", "L1", kEndBar},
                 {std::string(80, '#'), "", "", ""},
                 {1, 3, "Replace"}},
        MarkCase{"PrintWithoutAMark", {"L1"}, "{Alt-P}", {"L1"}, {}, {1, 1, "Replace"}, "No marked area"},
        MarkCase{"PrintLeavesABegunMarkBegun",
                 {"ABC"},
                 "{Right}{Alt-B}{Alt-P}{Right}{Alt-B}",
                 {"ABC"},
                 {".##"},
                 {3, 1, "Replace"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The line operations carry the mark along: lines inserted before or inside it, lines
// deleted before or from it, and Join.
INSTANTIATE_TEST_SUITE_P(
    LineOperations, MarkKeys,
    ::testing::Values(MarkCase{"InsertBeforeTheFirstMarkedLineMovesTheMark",
                               {"L1", "L2", "L3"},
                               "{Down}{Alt-L}{Down}{Alt-L}{Up}{Alt-I}",
                               {"L1", "", "L2", "L3"},
                               {"", "", std::string(80, '#'), std::string(80, '#')},
                               {1, 2, "Replace"}},
                      MarkCase{
                          "InsertAfterTheFirstMarkedLineLengthensTheMark",
                          {"L1", "L2", "L3", "L4"},
                          "{Alt-L}{Down}{Down}{Alt-L}{Ctrl-Home}{Ctrl-I}",
                          {"L1", "", "L2", "L3", "L4"},
                          {std::string(80, '#'), std::string(80, '#'), std::string(80, '#'), std::string(80, '#'), ""},
                          {1, 1, "Replace"}},
                      MarkCase{"InsertAfterTheLastMarkedLineLeavesTheMark",
                               {"L1", "L2", "L3"},
                               "{Alt-L}{Down}{Alt-L}{Ctrl-I}",
                               {"L1", "L2", "", "L3"},
                               {std::string(80, '#'), std::string(80, '#'), "", ""},
                               {1, 2, "Replace"}},
                      MarkCase{"SplitInsideABlocksLineKeepsTheBlock",
                               {"ABCDEF", "L2"},
                               "{Alt-B}{Alt-B}{Right}{Right}{Alt-S}",
                               {"AB", "CDEF", "L2"},
                               {"#", "", ""},
                               {3, 1, "Replace"}},
                      MarkCase{"SplitBeforeABlockMovesIt",
                               {"L1", "ABCDEF"},
                               "{Down}{Right}{Alt-B}{Alt-B}{Up}{Home}{Alt-S}",
                               {"", "L1", "ABCDEF"},
                               {"", "", ".#"},
                               {1, 1, "Replace"}},
                      MarkCase{"DeleteTheOnlyLineOfALineMark",
                               {"L1", "L2", "L3"},
                               "{Down}{Alt-L}{Alt-L}{Ctrl-Backspace}",
                               {"L1", "L3", kEndBar},
                               {"", "", ""},
                               {1, 2, "Replace"}},
                      MarkCase{"DeleteTheFirstLineOfALongerMark",
                               {"L1", "L2", "L3", "L4"},
                               "{Down}{Alt-L}{Down}{Down}{Alt-L}{Up}{Up}{Ctrl-Backspace}",
                               {"L1", "L3", "L4", kEndBar},
                               {"", std::string(80, '#'), std::string(80, '#'), ""},
                               {1, 2, "Replace"}},
                      MarkCase{"DeleteALineBeforeTheMark",
                               {"L1", "L2", "L3"},
                               "{Down}{Down}{Alt-L}{Alt-L}{Ctrl-Home}{Ctrl-Backspace}",
                               {"L2", "L3", kEndBar},
                               {"", std::string(80, '#'), ""},
                               {1, 1, "Replace"}},
                      MarkCase{"DeleteTheBlocksLineRemovesTheMark",
                               {"ABC", "L2"},
                               "{Alt-B}{Right}{Alt-B}{Ctrl-Backspace}",
                               {"L2", kEndBar},
                               {"", ""},
                               {2, 1, "Replace"}},
                      // A block on the line that Join merges away moves to the joined line, its columns kept.
                      MarkCase{"JoinCarriesABlockUp",
                               {"AB", "CDEF"},
                               "{Down}{Right}{Alt-B}{Right}{Alt-B}{Up}{Alt-J}",
                               {"ABCDEF", kEndBar},
                               {".##", ""},
                               {3, 1, "Replace"}},
                      MarkCase{"JoinInsideALineMarkShortensIt",
                               {"L1", "L2", "L3", "L4"},
                               "{Alt-L}{Down}{Down}{Alt-L}{Ctrl-Home}{Alt-J}",
                               {"L1L2", "L3", "L4", kEndBar},
                               {std::string(80, '#'), std::string(80, '#'), "", ""},
                               {1, 1, "Replace"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A block copied near the end of a line: no copied character lands at position 240 or
// beyond, the text it pushes right goes into the slack up to 255 and is lost past it.
// Deleting 16 characters at the start brings positions 176-255 to the view at 160.
TEST(MarkKeys, BlockCopyNearTheLineEnd) {
  const std::string line = "vwxyzvwxyz" + std::string(219, 'a') + "bcdefghijk";  // 239 characters, as LOAD keeps
  const std::string copy = "{Alt-B}" + repeat("{Right}", 9) + "{Alt-B}{End}{Left}{Left}{Alt-C}";
  const std::string shift = "{Home}" + repeat("{Del}", 16) + "{End}";
  const struct {
    int copies;
    std::string shown;  // positions 176-255
  } cases[] = {
      // The copy's first three characters end the reachable line; "jk" is pushed to 247-248.
      {1, std::string(53, 'a') + "bcdefghivwx" + std::string(7, ' ') + "jk"},
      // Pushed again, "jk" goes past 255; the first copy's "vwx" takes its place.
      {2, std::string(53, 'a') + "bcdefghivwx" + std::string(7, ' ') + "vwx"},
  };
  for (const auto& c : cases) {
    const WorkspaceRun run = run_keys({line}, "{Esc}" + copy + repeat("{Alt-C}", c.copies - 1) + shift);
    EXPECT_EQ(run.rows[1], c.shown) << c.copies;
    EXPECT_EQ(message(run), "") << c.copies;
  }
}

TEST(MarkKeys, LsaveWritesTheMarkedLinesNumbered) {
  pc::dos::TempFolder drive;
  drive.write("PROG.BAS", "10 A=1\r\nB=2\r\n30 C=3\r\n");
  const struct {
    const char* keys;
    const char* written;
  } cases[] = {
      {"{Esc}{Down}{Alt-L}{Down}{Alt-L}{Esc}LSAVE PART{Enter}", "B=2\r\n00030 C=3\r\n"},
      // A begun mark is completed first: its one line.
      {"{Esc}{Alt-L}{Down}{Esc}LSAVE PART{Enter}", "00010 A=1\r\n"},
      // A block saves its whole line.
      {"{Esc}{Down}{Down}{Right}{Alt-B}{Alt-B}{Esc}LSAVE* PART{Enter}", "00030 C=3\r\n"},
  };
  for (const auto& c : cases) {
    const WorkspaceRun run =
        workspace::testing::run_workspace(std::string(" ") + c.keys, {"PROG"}, {.drive_c = drive.path()});
    EXPECT_EQ(drive.read("PART.BAS"), c.written) << c.keys;
    EXPECT_EQ(run.rows[24], "PROG.BAS") << c.keys;  // the program's name stays
  }
}

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MarkKeys, AltPPrintsTheMarkedLines) {
  const struct {
    const char* keys;
    const char* printed;
  } cases[] = {
      // Each line up to its last non-blank character, an empty line as one blank.
      {"{Esc}{Alt-L}{Down}{Down}{Alt-L}{Alt-P}", "00010 A=1\r\n \r\nB=2\r\n"},
      // A block prints its whole line; a begun mark its first line, and stays begun.
      {"{Esc}{Right}{Alt-B}{Alt-P}{Right}{Alt-B}{Alt-P}", "00010 A=1\r\n00010 A=1\r\n"},
      {"{Esc}{Down}{Down}{Alt-L}{Alt-P}{Up}{Up}{Alt-L}{Alt-P}", "B=2\r\n00010 A=1\r\n \r\nB=2\r\n"},
      // From the line stored first.
      {"{Esc}{Alt-L}{Down}{Down}{Alt-L}xy{Alt-P}", "00010 A=1\r\n \r\nxy2\r\n"},
  };
  for (const auto& c : cases) {
    pc::dos::TempFolder drive;
    drive.write("PROG.BAS", "10 A=1\r\n\r\nB=2\r\n");
    workspace::testing::run_workspace(std::string(" ") + c.keys, {"PROG"},
                                      {.drive_c = drive.path(), .printer = drive / "PRINTER.OUT"});
    EXPECT_EQ(contents(drive / "PRINTER.OUT"), c.printed) << c.keys;
  }
}

// A PC with 72 KB fills with one-letter lines, leaving room for less than one more; three
// lines deleted make room for three copies, and the copy of ten lines stops there, the
// mark where it was.
TEST(MarkKeys, LineCopyStopsWhenTheTextIsFull) {
  const std::string copy = "{Esc}{Ctrl-End}" + repeat("{Ctrl-Backspace}", 3) + "{Ctrl-Home}{Alt-L}" +
                           repeat("{Down}", 9) + "{Alt-L}{Ctrl-End}{Alt-C}";
  const std::vector<std::string> program(400, "A");
  const WorkspaceRun stopped = run_keys(program, copy, {.memory_kb = 72});
  EXPECT_EQ(message(stopped), "Text buffer FULL! Characters lost");
  const int target = status(stopped).line;
  EXPECT_EQ(status(run_keys(program, copy + "{Ctrl-End}", {.memory_kb = 72})).line, target + 3);
  const WorkspaceRun marked = run_keys(program, copy + "{Ctrl-Home}", {.memory_kb = 72});
  EXPECT_EQ(highlight(marked, 10), std::string(80, '#'));
  EXPECT_EQ(highlight(marked, 11), "");
}

}  // namespace
}  // namespace torvik::editor::testing
