// Find (Alt-F) and replace (Alt-R) by key scripts: the text is typed on the command line
// first, as a user does; the cursor, the text, the message and the command line they leave.
#include "editor/find_replace.h"

#include <gtest/gtest.h>

#include "editor/testing/editor_keys.h"

namespace torvik::editor::testing {
namespace {

struct FindCase {
  const char* name;
  std::vector<std::string> program;
  std::string keys;               // from the command line
  std::vector<std::string> rows;  // from row 1
  Status status;
  std::string message;
  std::string command_line;  // row 22
};

std::ostream& operator<<(std::ostream& out, const FindCase& c) { return out << c.name; }

class FindKeys : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindKeys, LeaveCursorTextAndMessage) {
  const FindCase& c = GetParam();
  const WorkspaceRun run = run_keys(c.program, c.keys);
  for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(run.rows[1 + i], c.rows[i]) << "row " << 1 + i;
  EXPECT_EQ(status(run), c.status);
  EXPECT_EQ(message(run), c.message);
  EXPECT_EQ(run.rows[22], c.command_line);
}

const std::string kEndsInColumn239 = std::string(236, 'a') + "FIN";  // D is typed at 239

INSTANTIATE_TEST_SUITE_P(
    Find, FindKeys,
    ::testing::Values(
        FindCase{"EmptyCommandLineIsNotFound", {"L1"}, "{Alt-F}", {"L1"}, {1, 1, "Replace"}, "Not found", ""},
        // Lower case finds the keyword; the Editor is then in Text mode on the match, where
        // Z is typed.
        FindCase{"IgnoresCaseAndGoesToTheText",
                 {"L1", "10 PRINT X"},
                 "print{Alt-F}Z",
                 {"L1", "00010 ZRINT X"},
                 {8, 2, "Replace"},
                 "",
                 "print"},
        // The cursor's own position never matches; each Alt-F goes on to the next.
        FindCase{"RepeatedFindsTheNext", {"A=1:A=2", "A=3"}, "a={Alt-F}", {}, {5, 1, "Replace"}, "", "a="},
        FindCase{"RepeatedTwice", {"A=1:A=2", "A=3"}, "a={Alt-F}{Alt-F}", {}, {1, 2, "Replace"}, "", "a="},
        // No wrap to the first line: the cursor stays on the last match.
        FindCase{"RepeatedPastTheLast",
                 {"A=1:A=2", "A=3"},
                 "a={Alt-F}{Alt-F}{Alt-F}",
                 {},
                 {1, 2, "Replace"},
                 "Not found",
                 "a="},
        FindCase{"OnlyAtTheCursorIsNotFound", {"X=1"}, "x{Alt-F}", {}, {1, 1, "Replace"}, "Not found", "x"},
        // A failure from the command line stays there, the cursor after the text: Y goes on it.
        FindCase{"FailureKeepsTheCommandLine", {"X=1"}, "x{Alt-F}Y", {"X=1"}, {1, 1, "Replace"}, "", "xY"},
        // Leading blanks belong to the text.
        FindCase{"LeadingBlanksCount", {"C=B", "C=  B"}, "  B{Alt-F}", {}, {3, 2, "Replace"}, "", "  B"},
        FindCase{"LineNumberDigits", {"L1", "10 A=1", "20 B=2"}, "0020{Alt-F}", {}, {2, 3, "Replace"}, "", "0020"},
        // A text that ends in position 239 is found there, the view moved to show it.
        FindCase{"EndingInTheLastColumn",
                 {"L1", kEndsInColumn239},
                 "{Esc}{Down}{End}D{Ctrl-Home}{Esc}find{Alt-F}",
                 {"", std::string(76, 'a') + "FIND"},
                 {237, 2, "Replace"},
                 "",
                 "find"},
        // From Text mode the line is stored first and the cursor stays when nothing is found.
        FindCase{"FailureFromTheText",
                 {"L1", "L2"},
                 "zz{Esc}{Down}{Right}{Alt-F}",
                 {},
                 {2, 2, "Replace"},
                 "Not found",
                 "zz"}),
    [](const auto& info) { return std::string(info.param.name); });

// PRINT X with the cursor at its start: X is the first match, at position 6.
const std::vector<std::string> kPrintX = {"PRINT X"};

std::string truncated_line() {
  std::string line;
  for (int i = 0; i < 39; ++i) line += "PRINT:";
  line += "BEEP:BEEP:BEEP:BEEP:B";  // 255 characters: the rest of the replacement and ":" are lost
  return line;
}

INSTANTIATE_TEST_SUITE_P(
    Replace, FindKeys,
    ::testing::Values(
        FindCase{"ConfirmedWithSmallY", kPrintX, "/x/yy/{Alt-R}y", {"PRINT yy"}, {7, 1, "Replace"}, "", "/x/yy/"},
        FindCase{"ConfirmedWithCapitalY", kPrintX, "/x/yy/{Alt-R}Y", {"PRINT yy"}, {7, 1, "Replace"}, "", "/x/yy/"},
        FindCase{"ConfirmedWithAltY", kPrintX, "/x/yy/{Alt-R}{Alt-Y}", {"PRINT yy"}, {7, 1, "Replace"}, "", "/x/yy/"},
        // The question is shown until the answer.
        FindCase{"AsksFirst",
                 kPrintX,
                 "/x/yy/{Alt-R}",
                 {"PRINT X"},
                 {1, 1, "Replace"},
                 "Confirm to replace (y/n)",
                 "/x/yy/"},
        // Any other answer leaves the line; the cursor stays on the match, in the text.
        FindCase{"RefusedWithN", kPrintX, "/x/yy/{Alt-R}nQ", {"PRINT Q"}, {8, 1, "Replace"}, "", "/x/yy/"},
        FindCase{"RefusedWithEsc", kPrintX, "/x/yy/{Alt-R}{Esc}", {"PRINT X"}, {7, 1, "Replace"}, "", "/x/yy/"},
        FindCase{"CommaDelimiter", kPrintX, ",x,yy,{Alt-R}y", {"PRINT yy"}, {7, 1, "Replace"}, "", ",x,yy,"},
        FindCase{"TextAfterTheThirdDelimiterIsIgnored",
                 kPrintX,
                 "/x/yy/zz{Alt-R}y",
                 {"PRINT yy"},
                 {7, 1, "Replace"},
                 "",
                 "/x/yy/zz"},
        FindCase{"EmptyReplacementDeletes", kPrintX, "/ x//{Alt-R}y", {"PRINT"}, {6, 1, "Replace"}, "", "/ x//"},
        // Lower case finds the keyword; the replacement goes in as typed.
        FindCase{"ReplacementAsTyped",
                 {"10 PRINT X"},
                 "/print x/PRINT Zz/{Alt-R}y",
                 {"00010 PRINT Zz"},
                 {7, 1, "Replace"},
                 "",
                 "/print x/PRINT Zz/"},
        // The next Alt-R searches from the position after the cursor: a replacement holding
        // the search text after its first character is found again.
        FindCase{"RepeatedFindsTheReplacement",
                 {"X=A"},
                 "/A/BA/{Alt-R}y{Alt-R}y",
                 {"X=BBA"},
                 {4, 1, "Replace"},
                 "",
                 "/A/BA/"},
        FindCase{"ShorterThanFour", kPrintX, "/ab{Alt-R}", {"PRINT X"}, {1, 1, "Replace"}, "Incomplete command", "/ab"},
        FindCase{
            "NoSecondDelimiter", kPrintX, "/abc{Alt-R}", {"PRINT X"}, {1, 1, "Replace"}, "Incomplete command", "/abc"},
        FindCase{
            "NoThirdDelimiter", kPrintX, "/ab/c{Alt-R}", {"PRINT X"}, {1, 1, "Replace"}, "Incomplete command", "/ab/c"},
        FindCase{
            "EmptySearchText", kPrintX, "//x/{Alt-R}", {"PRINT X"}, {1, 1, "Replace"}, "Incomplete command", "//x/"},
        // Not found: the command line's cursor stands after the search text's length, so Q
        // replaces the second z.
        FindCase{
            "NotFoundKeepsTheCommandLine", kPrintX, "/zz/y/{Alt-R}Q", {"PRINT X"}, {1, 1, "Replace"}, "", "/zQ/y/"},
        // Pushed past position 254, characters are lost with "Line truncated"; the rest is stored.
        FindCase{"GrowingPastTheLineEnd",
                 {truncated_line().substr(0, 234) + "BEEP:"},
                 "/beep/BEEP:BEEP:BEEP:BEEP:BEEP/{Alt-R}y",
                 {truncated_line().substr(160, 80)},
                 {235, 1, "Replace"},
                 "Line truncated",
                 "/beep/BEEP:BEEP:BEEP:BEEP:BEEP/"}),
    [](const auto& info) { return std::string(info.param.name); });

// The replacement's characters that would go past position 254 are dropped, and nothing
// is written beyond the line: the command line, typed on again, is as it was.
TEST(FindKeys, AReplacementNeverWritesPastTheLine) {
  const std::string command = "/beep/BEEP:BEEP:BEEP:BEEP:BEEP/";
  const WorkspaceRun run = run_keys({truncated_line().substr(0, 234) + "BEEP:"}, command + "{Alt-R}y{Esc}{End}!");
  EXPECT_EQ(run.rows[22], command + "!");
}

}  // namespace
}  // namespace torvik::editor::testing
