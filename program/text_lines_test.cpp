// A text program file cut into lines.
#include "program/text_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace torvik::program {
namespace {

struct Split {
  std::vector<std::string> lines;
  std::size_t bytes_taken = 0;  // before the reading ended
};

// Feeds the bytes one at a time and calls finish() even after a break, where it stores nothing
// more. The line that gets refused is recorded first: with accept = 2 the result holds two lines.
// SIZE_MAX in effect refuses none.
Split split(std::string_view file, std::size_t accept = SIZE_MAX) {
  Split result;
  TextLines lines([&](std::string_view line) {
    result.lines.emplace_back(line);
    return result.lines.size() < accept;
  });
  for (char c : file) {
    // The byte for which add() returns false is not counted.
    if (!lines.add(std::uint8_t(c))) break;
    ++result.bytes_taken;
  }
  lines.finish();
  return result;
}

TEST(TextLines, LineEndsZerosAndCtrlZ) {
  using Lines = std::vector<std::string>;
  // Inputs with a zero byte are built with an explicit length; from a bare literal the string
  // would stop at the first zero.
  const struct {
    const char* name;
    std::string file;
    Lines expected;
  } cases[] = {
      {"CR LF", "10 A\r\n20 B\r\n", {"10 A", "20 B"}},
      {"last line without an end", "A\r\nB", {"A", "B"}},
      {"CR alone", "A\rB\r", {"A", "B"}},
      {"empty lines", "\r\n\r\nA\r\n", {"", "", "A"}},
      {"LF alone ends a line", "A\nB\n\nC", {"A", "B", "", "C"}},
      {"CR LF, LF and CR mixed", "A\r\nB\nC\r\r\nD", {"A", "B", "C", "", "D"}},
      {"zero ends a line", std::string("A\0B\0\0C", 6), {"A", "B", "C"}},
      {"zero after CR is nothing", std::string("A\r\0B", 4), {"A", "B"}},
      {"Ctrl-Z ends the file", "A\r\nB\x1A\r\nC\r\n", {"A", "B"}},
      {"only Ctrl-Z", "\x1A", {}},
      {"empty", "", {}},
      {"trailing blanks kept", "  A  \r\n", {"  A  "}},
      {"bytes from 80h up kept", "\x80\xE4\xFF\r", {"\x80\xE4\xFF"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split(c.file).lines, c.expected) << c.name;
}

// In "AB\tX" two characters stand before the TAB, so 7 - 2 = 5 blanks follow and X lands in column
// 7. Two TABs at the start give 7 blanks, then a full 8, and X lands in column 15.
TEST(TextLines, TabLandsTheNextCharacterInAColumnSevenModEight) {
  const struct {
    std::string file;
    std::string expected;
  } cases[] = {
      {"\tX", std::string(7, ' ') + "X"},
      {"AB\tX", "AB" + std::string(5, ' ') + "X"},
      {"ABCDEF\tX", "ABCDEF X"},
      {"ABCDEFG\tX", "ABCDEFG" + std::string(8, ' ') + "X"},  // p mod 8 = 7: a full eight
      {"\t\tX", std::string(15, ' ') + "X"},
  };
  for (const auto& c : cases) EXPECT_EQ(split(c.file + "\r").lines, std::vector{c.expected}) << c.file;
}

TEST(TextLines, LinesAreCutAfter239Characters) {
  const std::string long_line(239 * 2 + 10, 'A');
  EXPECT_EQ(split(long_line + "\r\n").lines,
            (std::vector<std::string>{std::string(239, 'A'), std::string(239, 'A'), std::string(10, 'A')}));
  // Exactly 239 characters and the line end make one line, no empty one after it.
  EXPECT_EQ(split(std::string(239, 'B') + "\r\n").lines, std::vector{std::string(239, 'B')});
  // A TAB's blanks stop at the limit; the next character starts the next line.
  const auto tabbed = split(std::string(236, 'C') + "\tD\r");
  // 236 mod 8 is 4, so the TAB asks for 7 - 4 = 3 blanks, exactly the room left up to 239.
  EXPECT_EQ(tabbed.lines, (std::vector<std::string>{std::string(236, 'C') + "   ", "D"}));
  // The line is already full: both TABs add no blanks and do not complete it. D does, and finish()
  // then stores D.
  EXPECT_EQ(split(std::string(239, 'C') + "\t\tD").lines, (std::vector<std::string>{std::string(239, 'C'), "D"}));
}

TEST(TextLines, ARefusedLineEndsTheReading) {
  const Split result = split("A\r\nB\r\nC\r\n", 2);
  EXPECT_EQ(result.lines, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(result.bytes_taken, 4u);  // "A\r\nB", then the CR that completes B is refused
}

}  // namespace
}  // namespace torvik::program
