/*
 * Checks the lister from both ends: text is tokenized and listed back, and hand-made records with
 * wrong lengths or cut elements are listed directly. Further tests carry one indentation level
 * through short programs and compare whole listings. The last test generates random lines and
 * requires that listing and tokenizing again gives the same record.
 */
#include "program/lister.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "program/tokenizer.h"

namespace torvik::program {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A refused line is reported with its text, but the record is still returned, so the calling test
// goes on and may fail a second time.
Bytes tokenized(std::string_view text, const TokenizerOptions& options = {},
                std::uint8_t flags = kNumberedLine, std::uint16_t number = 10) {
  const TokenizedLine line = tokenize_line(text, number, flags, options);
  EXPECT_TRUE(line.ok()) << line.error << " for " << text;
  return line.record;
}

std::string listed(std::string_view text, const TokenizerOptions& options = {}) {
  return list_line(tokenized(text, options), ListOptions{.numbers = false}).text;
}

struct ListCase {
  const char* typed;
  TokenizerOptions options;
  const char* listed;
};

// The listing need not equal what was typed: "?" comes back as PRINT, leading zeros in a reference
// go, and 70000 is kept in 16 bits as 70000 - 65536 = 4464. Text after DATA and the apostrophe
// returns unchanged.
TEST(Lister, ListsEdgeCasesBack) {
  const ListCase cases[] = {
      {"print x", {}, "print x"},
      {"print x", {.case_mask = 0x5F}, "PRINT X"},
      {"TOTAL", {}, "TOTAL"},
      {"?1", {}, "PRINT 1"},
      {"IF A THEN 100 ELSE 200", {}, "IF A THEN 100 ELSE 200"},
      {"IF A THEN 100:ELSE 200", {}, "IF A THEN 100:ELSE 200"},
      {"GOTO 70000", {}, "GOTO 4464"},
      {"GOSUB 0010,\"LOOP\"", {}, "GOSUB 10,\"LOOP\""},
      {"PRINT \"AB", {}, "PRINT \"AB"},
      {"DATA 1, 2 : PRINT", {}, "DATA 1, 2 : PRINT"},
      {"' REM \"x", {}, "' REM \"x"},
      {"COMMAND$+COM(1)", {}, "COMMAND$+COM(1)"},
  };
  for (const ListCase& c : cases) EXPECT_EQ(listed(c.typed, c.options), c.listed) << c.typed;
}

TEST(Lister, NumberColumn) {
  EXPECT_EQ(list_line(tokenized("END", {}, kNumberedLine, 42)).text, "00042 END");
  // list_line leaves the number column out altogether for an unnumbered line; the five blanks seen
  // in LIST come from list_program_line.
  EXPECT_EQ(list_line(tokenized("END", {}, kUnnumberedLine, 42)).text, "END");
  EXPECT_EQ(list_line(tokenized("", {}, kNumberedLine, 42)).text, "");
}

TEST(Lister, KeywordMarkingEnclosesEachKeyword) {
  const auto line = list_line(tokenized("PRINT A:END"),
                              {.numbers = false, .marking = ListMarking::kKeywords});
  // The literal is split before END because a hex escape takes every hex digit that follows, and E
  // would be read as part of it.
  EXPECT_EQ(line.text, "\xFFPRINT\xFF A:\xFF" "END\xFF");
}

TEST(Lister, MarkEnclosesTheElementBeforeThePosition) {
  // "GOTO 100:X" is a token, a blank, a reference, ":" and "X"; "A:ELSE 1" is "A", ":",
  // the ":" stored before ELSE, ELSE, a blank and a reference.
  const struct {
    const char* typed;
    // Counted from the start of the record: 6 header bytes plus the offset in the body. In "GOTO
    // 100:X" the token ends at 2, the blank at 3, the reference at 6, the colon at 7 and X at 8,
    // so 6 + 9 is the position past the end.
    std::size_t position;
    const char* text;
    std::optional<std::size_t> offset;
  } cases[] = {
      {"GOTO 100:X", 6 + 2, "\xFFGOTO\xFF 100:X", 0},
      {"GOTO 100:X", 6 + 6, "GOTO \xFF" "100\xFF:X", 5},
      {"GOTO 100:X", 6 + 7, "GOTO 100\xFF:\xFFX", 8},
      {"GOTO 100:X", 6 + 9, "GOTO 100:X\x9B", std::nullopt},
      {"A:ELSE 1", 6 + 5, "A:\xFF" "ELSE\xFF 1", 2},
      {"ELSE 1", 6 + 3, "\xFF" "ELSE\xFF 1", 0},
  };
  // The last two cases show that the colon stored before ELSE is counted in the position but not
  // in the text. For "A:ELSE 1", ELSE ends at body offset 5 and its mark opens at text offset 2.
  for (const auto& c : cases) {
    const auto line = list_line(tokenized(c.typed), {.numbers = false, .mark_position = c.position});
    EXPECT_EQ(line.text, c.text) << c.typed << " at " << c.position;
    EXPECT_EQ(line.mark_offset, c.offset) << c.typed << " at " << c.position;
  }
}

TEST(Lister, HostileRecordsStayInsideTheRecordAndTheBuffer) {
  // A length byte past the span's end, a reference cut short, a group byte alone.
  EXPECT_EQ(list_line(Bytes{200, 10, 0, 0, 0, 0, 'A', 0xFF, 1},
                      {.numbers = false}).text, "A");
  EXPECT_EQ(list_line(Bytes{7, 10, 0, 0, 0, 0, 'B', 0x80}, {.numbers = false}).text, "B");
  // Three bytes are less than a header, so the record lists as nothing, without even a number.
  EXPECT_EQ(list_line(Bytes{3, 10, 0}).text, "");
  Bytes many_prints = {255, 10, 0, 0, 0, 0};
  // The 125 two-byte tokens and the 6-byte header make 256 bytes, which is the most a length byte
  // of 255 can describe. Their text is far longer than the buffer, so the cut is reached.
  for (int i = 0; i < 125; ++i) many_prints.insert(many_prints.end(), {0x80, 0x31});
  const auto line = list_line(many_prints);
  EXPECT_TRUE(line.cut);
  EXPECT_EQ(line.text.size(), kListBufferSize - 1);
}

// Each "?" lists as the five letters of PRINT: 60 of them need 300 characters, over the limit of
// 257, while 40 need 200. The short typed line is therefore refused for its listed length.
TEST(Tokenizer, RefusesALineWhoseListingWouldNotFitTheListBuffer) {
  EXPECT_FALSE(tokenize_line(std::string(60, '?'), 10, kNumberedLine, {}).ok());
  EXPECT_TRUE(tokenize_line(std::string(40, '?'), 10, kNumberedLine, {}).ok());
}

std::vector<std::string> listed_program(const std::vector<const char*>& lines) {
  std::vector<std::string> out;
  int level = 1;
  std::uint16_t number = 10;
  for (const char* text : lines) {
    out.push_back(list_program_line(tokenized(text, {}, kNumberedLine, number), level));
    number += 10;
  }
  return out;
}

TEST(ListProgramLine, IndentsBlocks) {
  EXPECT_EQ(listed_program({"FOR I=1 TO 3", "PRINT I", "NEXT I", "END"}),
            (std::vector<std::string>{"00010 FOR I=1 TO 3", "00020   PRINT I",
                                      "00030 NEXT I", "00040 END"}));
  EXPECT_EQ(listed_program({"FOR I=1 TO 2:FOR J=1 TO 2", "PRINT \"NEXT\"", "NEXT J,I",
                            "NEXT", "PRINT"}),
            (std::vector<std::string>{"00010 FOR I=1 TO 2:FOR J=1 TO 2", "00020     PRINT \"NEXT\"",
                                      "00030 NEXT J,I", "00040*NEXT", "00050*PRINT"}));
  // XELSE closes and opens on its own line, so it lines up with LONG IF. UNTIL returns to the
  // level of DO because the FOR after REM was not counted.
  EXPECT_EQ(listed_program({"SELECT X", "CASE 1", "PRINT", "END SELECT", "LONG IF X",
                            "XELSE", "END IF", "DO:REM FOR", "UNTIL X", "END:SELECT X", "PRINT"}),
            (std::vector<std::string>{"00010 SELECT X", "00020   CASE 1", "00030     PRINT",
                                      "00040 END SELECT", "00050 LONG IF X", "00060 XELSE",
                                      "00070 END IF", "00080 DO:REM FOR", "00090 UNTIL X",
                                      "00100 END:SELECT X",  // END, then a SELECT that opens
                                      "00110     PRINT"}));
}

// A block opened and closed on one line keeps the line where it stands, as the compiler
// takes such a line as one block; a closer left over still moves it out (at the line's
// start, before the blocks it opens).
TEST(ListProgramLine, BlocksOnOneLineKeepTheirLevel) {
  EXPECT_EQ(listed_program({"LONG IF X: PRINT: END IF", "WHILE X: WEND", "DO: UNTIL X", "FOR I=1 TO 2: NEXT",
                            "LONG IF X: XELSE: END IF", "PRINT"}),
            (std::vector<std::string>{"00010 LONG IF X: PRINT: END IF", "00020 WHILE X: WEND", "00030 DO: UNTIL X",
                                      "00040 FOR I=1 TO 2: NEXT", "00050 LONG IF X: XELSE: END IF", "00060 PRINT"}));
  // DO leaves the level at 3. In the second line WEND is matched by WHILE, and UNTIL is left over,
  // so the line prints at level 1.
  EXPECT_EQ(listed_program({"DO", "WHILE X: WEND: UNTIL X", "PRINT"}),
            (std::vector<std::string>{"00010 DO", "00020 WHILE X: WEND: UNTIL X", "00030 PRINT"}));
  // UNTIL comes before any opener on its line and moves it out to level 1. The LONG IF that
  // follows is closed on the same line and adds nothing.
  EXPECT_EQ(listed_program({"DO", "PRINT", "PRINT: UNTIL X: LONG IF X: END IF", "PRINT"}),
            (std::vector<std::string>{"00010 DO", "00020   PRINT", "00030 PRINT: UNTIL X: LONG IF X: END IF",
                                      "00040 PRINT"}));
}

TEST(ListProgramLine, UnnumberedAndEmptyLines) {
  int level = 1;
  // Five blanks stand in for the number and one comes from level 1. The two typed blanks are
  // dropped.
  EXPECT_EQ(list_program_line(tokenized("  PRINT", {}, kUnnumberedLine), level), "      PRINT");
  EXPECT_EQ(list_program_line(tokenized("", {}, kUnnumberedLine), level), "");
  // The empty line left the level at 1, so this WEND takes it to -1.
  EXPECT_EQ(list_program_line(tokenized("WEND"), level, {.numbers = false}), "*WEND");
}

// Lines built from pieces that exercise every path of the tokenizer.
std::string random_line(std::mt19937& random) {
  // Pieces are joined without separators, so keywords also run into names, digits and each other.
  // Entries such as TOTAL, FORMAT and COMBUFF begin with or contain shorter keywords.
  static const char* const pieces[] = {
      "PRINT", "print", "?", "'", "REM", "DATA", "GOTO", "GOSUB", "THEN", "ELSE", "RETURN",
      "LINE", "COM", "COMMAND$", "COMBUFF", "FN", "TOTAL", "IF", "FOR", "NEXT", "END", " ",
      "  ", ":", ",", "\"", "\"A B\"", "1", "0007", "70000", "A", "x", "_", "$", "(", ")",
      "+", "=", "FORMAT", "X1", "\xC4", "SCREEN", "USR0", ";"};
  // A count of zero gives an empty line. Both bounds of the distribution are inclusive, hence the
  // size less one in the next line.
  std::uniform_int_distribution<std::size_t> count(0, 12);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::string line;
  for (std::size_t n = count(random); n > 0; --n) line += pieces[pick(random)];
  return line;
}

TEST(RoundTrip, ListedTextTokenizesToTheSameRecord) {
  const TokenizerOptions settings[] = {
      {}, {.case_mask = 0x5F}, {.separate_keywords = true},
      {.case_mask = 0x5F, .separate_keywords = true}};
  // A fixed seed makes a failing line come up again on the next run.
  std::mt19937 random(1987);
  int tokenized_lines = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string text = random_line(random);
    for (const TokenizerOptions& options : settings) {
      // Each text is tried under all four settings, and the listed text is tokenized with the same
      // one, since the case mask and keyword separation affect the record.
      const TokenizedLine line = tokenize_line(text, 10, kNumberedLine, options);
      if (!line.ok()) continue;
      ++tokenized_lines;
      const std::string back = list_line(line.record, {.numbers = false}).text;
      const TokenizedLine again = tokenize_line(back, 10, kNumberedLine, options);
      ASSERT_TRUE(again.ok()) << "typed [" << text << "] listed [" << back << "]";
      // Records are compared, not texts, because several spellings share one record: "?" and
      // PRINT, for example.
      ASSERT_EQ(again.record, line.record) << "typed [" << text << "] listed [" << back << "]";
    }
  }
  // Refused lines are skipped above, so without this count the test could pass with almost nothing
  // compared. There are 80000 attempts, and more than half must be accepted.
  EXPECT_GT(tokenized_lines, 40000);  // most generated lines are accepted
}

}  // namespace
}  // namespace torvik::program
