// LIST and LLIST on the screen and the printer: the line printer, the keyboard check
// after each line, and a range that cannot be read.
#include "program/list_command.h"

#include <algorithm>

#include "program/testing/library_run.h"

namespace torvik::program::testing {
namespace {

// At the starting level of 1 these lines list with one blank, then three blanks for PRINT, then
// one blank again after NEXT. The cases below expect that indentation.
const std::vector<std::string> kLoop = {"10 FOR I=1 TO 3", "20 PRINT I", "30 NEXT", "40 END"};

// Prints "end" once list_command returns, so the row holding it shows where the listing stopped
// and that output is back on the screen.
LibraryRun list(const std::vector<std::string>& lines, const std::string& keys, std::string_view argument,
                bool to_printer = false) {
  return run_with_program(lines, keys, [&](workspace::WorkspacePc& pc, ProgramText& text) {
    list_command(pc, text, argument, to_printer);
    pc.print_line("end");
  });
}

// Copies the leading rows. `count` must not exceed the number of rows in the run, since the
// iterator is advanced without a check.
std::vector<std::string> first_rows(const LibraryRun& run, std::size_t count) {
  return {run.rows.begin(), run.rows.begin() + std::ptrdiff_t(count)};
}

TEST(ListCommand, KeysAfterEachLine) {
  const std::vector<std::string> all = {"00010 FOR I=1 TO 3", "00020   PRINT I", "00030 NEXT", "00040 END", "end"};
  const struct {
    const char* name;
    const char* keys;
    std::vector<std::string> rows;
  } cases[] = {
      {"no key", "", all},
      {"another key is dropped", "a", all},
      {"a blank pauses, a blank lists one more line, Ctrl-C abandons", "  {Ctrl-C}",
       {"00010 FOR I=1 TO 3", "00020   PRINT I", "end"}},
      {"Ctrl-C abandons at once while paused", " {Ctrl-C}", {"00010 FOR I=1 TO 3", "end"}},
      {"another key resumes", "  x", all},
      {"an extended key resumes", " {F1}", all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LibraryRun run = list(kLoop, c.keys, "");
    EXPECT_EQ(run.result.end, pc::Machine::RunEnd::kExited) << run.result.message;
    EXPECT_EQ(first_rows(run, c.rows.size()), c.rows);
    // The blank row after the expected ones proves that nothing more was printed. Without it, a
    // listing that ran on past them would pass.
    EXPECT_EQ(run.rows[c.rows.size()], "");
  }
}

// With 200 lines the listing is still running when the key is noticed. The exact line is a matter
// of timing, so the test only checks that the row above "end" is a listed line other than the
// last. It searches for "end" because its row is not known beforehand.
TEST(ListCommand, CtrlCAbandonsAListingThatRuns) {
  std::vector<std::string> lines;
  for (int number = 1; number <= 200; ++number) lines.push_back(std::to_string(number) + " PRINT");
  const LibraryRun run = list(lines, "{Ctrl-C}", "");
  EXPECT_EQ(run.result.end, pc::Machine::RunEnd::kExited) << run.result.message;
  const auto end = std::find(run.rows.begin(), run.rows.end(), "end");
  ASSERT_NE(end, run.rows.end());
  ASSERT_NE(end, run.rows.begin());
  EXPECT_EQ(end[-1].substr(0, 2), "00") << "a line listed before the key came";
  EXPECT_NE(end[-1], "00200 PRINT");
}

TEST(ListCommand, RangeOptionsAndABadRange) {
  EXPECT_EQ(first_rows(list(kLoop, "", "+20-30"), 3), (std::vector<std::string>{" PRINT I", "*NEXT", "end"}));
  EXPECT_EQ(first_rows(list(kLoop, "", "20 X"), 2), (std::vector<std::string>{"Illegal line range", "end"}));
}

TEST(ListCommand, KeywordMarkingShowsKeywordsInHighIntensity) {
  const LibraryRun run = list({"10 PRINT \"\xFF\"", "20 A=1"}, "", "*");
  EXPECT_EQ(first_rows(run, 3), (std::vector<std::string>{"00010 PRINT \"\"", "00020 A=1", "end"}));
  // The 0FFh in the literal toggles too: the closing quote is bright.
  const std::string row0 = "00010 PRINT \"\"";
  // The 0FFh bytes take no column: PRINT fills columns 6 to 10, the opening quote is at 12 and the
  // closing quote at 13.
  for (std::size_t column = 0; column < row0.size(); ++column) {
    const bool bright = (column >= 6 && column < 11) || column == 13;
    EXPECT_EQ(run.attribute(0, int(column)), bright ? 0x0F : 0x07) << column;
  }
  // Row 0 ends with intensity still on, because its three toggles are an odd number. The next line
  // must nevertheless start in normal intensity.
  EXPECT_EQ(run.attribute(1, 6), 0x07);
}

TEST(ListCommand, WithoutMarkingA0FFhIsACharacter) {
  const LibraryRun run = list({"10 PRINT \"\xFF\""}, "", "");
  // A cell is two bytes, the character first, so column 13 of the top row is at index 26.
  EXPECT_EQ(run.cells[2 * 13], 0xFF);
  EXPECT_EQ(run.attribute(0, 14), 0x07);
}

// The listed line has 104 characters: 80 fill the first row, and the other 24 follow six blanks on
// the second, under the text and clear of the number column.
TEST(ListCommand, AWrappedLineContinuesAtColumn6) {
  const std::string long_text = "PRINT \"" + std::string(90, 'x') + "\"";
  const LibraryRun run = list({"10 " + long_text}, "", "");
  const std::string listed = "00010 " + long_text;
  EXPECT_EQ(first_rows(run, 3),
            (std::vector<std::string>{listed.substr(0, 80), std::string(6, ' ') + listed.substr(80), "end"}));
}

TEST(ListCommand, LlistGoesToThePrinterAndOutputReturnsToTheScreen) {
  const LibraryRun run = list(kLoop, "", "10-20", true);
  EXPECT_EQ(run.printed, "00010 FOR I=1 TO 3\r\n00020   PRINT I\r\n");
  // "end" on the top row shows both that no listed line reached the screen and that the output
  // device was set back before list_command returned.
  EXPECT_EQ(first_rows(run, 2), (std::vector<std::string>{"end", ""}));
}

}  // namespace
}  // namespace torvik::program::testing
