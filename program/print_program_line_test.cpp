// PrintProgramLine: one line found by number and chain, printed with its keywords or
// the error mark in high intensity.
#include "program/print_program_line.h"

#include "program/testing/library_run.h"

namespace torvik::program::testing {
namespace {

// The second line has no number, so it is looked up as internal number 1 of the unnumbered chain.
const std::vector<std::string> kProgram = {"10 PRINT X", "   \"LOOP\" GOTO 10", "20 END"};

struct Printed {
  LibraryRun run;
  bool found = false;
};

// The closing "end" shows where printing stopped: on row 1 after a one-row line, on row 0 when
// nothing was printed.
Printed print_line(LineId line, ListOptions options = {}) {
  Printed printed;
  printed.run = run_with_program(kProgram, "", [&](workspace::WorkspacePc& pc, ProgramText& text) {
    printed.found = print_program_line(pc, text, line, options);
    pc.print_line("end");
  });
  return printed;
}

// Gives one character for each column of row 0, '^' where the attribute is exactly 0Fh, so a
// failure shows the marks under the text.
std::string bright_columns(const LibraryRun& run, std::size_t width) {
  std::string marks;
  for (std::size_t column = 0; column < width; ++column) marks += run.attribute(0, int(column)) == 0x0F ? '^' : ' ';
  return marks;
}

TEST(PrintProgramLine, KeywordsBrightAndLeadingBlanksRemoved) {
  const struct {
    LineId line;
    const char* text;
    const char* bright;
  } cases[] = {
      {{10, false}, "00010 PRINT X", "      ^^^^^  "},
      {{1, true}, "\"LOOP\" GOTO 10", "       ^^^^   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Printed printed = print_line(c.line);
    EXPECT_TRUE(printed.found);
    EXPECT_EQ(printed.run.rows[0], c.text);
    EXPECT_EQ(printed.run.rows[1], "end");
    EXPECT_EQ(bright_columns(printed.run, std::string(c.text).size()), c.bright);
  }
}

// The body puts PRINT at 6 and 7, the blank at 8 and X at 9, so only column 12 is bright and the
// keyword stays plain.
TEST(PrintProgramLine, MarkerPrintingShowsOnlyTheMark) {
  // The record's body starts at offset 6: PRINT (2 bytes), a blank, X. Position 10 ends X.
  const Printed printed = print_line({10, false}, {.marking = ListMarking::kMarkerOnly, .mark_position = 10});
  EXPECT_EQ(printed.run.rows[0], "00010 PRINT X");
  EXPECT_EQ(bright_columns(printed.run, 13), "            ^");
}

// 15 falls between two numbered lines, 2 is past the only unnumbered one, and the end record's
// number must not be taken for a line.
TEST(PrintProgramLine, AMissingLinePrintsNothing) {
  for (LineId line : {LineId{15, false}, LineId{2, true}, LineId{text::kEndNumber, false}}) {
    const Printed printed = print_line(line);
    EXPECT_FALSE(printed.found);
    EXPECT_EQ(printed.run.rows[0], "end");
  }
}

}  // namespace
}  // namespace torvik::program::testing
