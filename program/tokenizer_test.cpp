/*
 * Checks the exact bytes tokenize_line stores. A table of named cases runs through one
 * parameterized test that compares the body alone, each case with its own options; the header, the
 * empty line and the two kinds of refusal have separate tests. Expected tokens are written as
 * plain numbers, so a shifted keyword table fails here just as a changed tokenizer does.
 */
#include "program/tokenizer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace torvik::program {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Joins numbers and text into one body: {0x80, 0x31} and bytes_of(" X") give 80 31 20 58.
Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A refused line has an empty record; without the size test the start iterator would lie past its
// end.
Bytes body_of(const TokenizedLine& line) {
  return line.record.size() < kRecordHeaderSize
             ? Bytes{}
             : Bytes(line.record.begin() + kRecordHeaderSize, line.record.end());
}

constexpr TokenizerOptions kDefault{};
// 5Fh clears bit 20h, so "print x" (78h for x) is matched as PRINT and the name is stored as X
// (58h).
constexpr TokenizerOptions kUpperCase{.case_mask = 0x5F};
constexpr TokenizerOptions kSeparate{.separate_keywords = true};
constexpr TokenizerOptions kStrip{.strip = true};

struct Case {
  const char* name;
  // A std::string rather than a pointer, so that a zero byte can stand inside the text.
  std::string text;
  TokenizerOptions options;
  Bytes body;
};
// GoogleTest uses this operator to print the parameter; without it a failing case would show as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class TokenizeCase : public testing::TestWithParam<Case> {};

TEST_P(TokenizeCase, StoresTheExpectedBody) {
  const Case& c = GetParam();
  // The number and flags are the same for every case, as they reach only the header, which body_of
  // cuts off.
  const TokenizedLine line = tokenize_line(c.text, 10, kNumberedLine, c.options);
  ASSERT_TRUE(line.ok()) << line.error;
  EXPECT_EQ(body_of(line), c.body);
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits. In IfThenElse, THEN 100 gives 8A 05, the typed blank and FF 64 00; the blank before ELSE
// follows, then a colon that was not typed, then 80 14.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, TokenizeCase,
    testing::Values(
        Case{"LowerCaseIsPlainByDefault", "print x", kDefault, bytes_of("print x")},
        Case{"LowerCaseKeywordWithUpperCaseOption", "print x", kUpperCase,
             concat({{0x80, 0x31}, bytes_of(" X")})},
        Case{"KeywordInsideAName", "TOTAL", kDefault, concat({{0x8A, 0x04}, bytes_of("TAL")})},
        Case{"KeywordsInsideNamesFirstMatch", "FORMAT", kDefault,
             concat({{0x80, 0x01}, bytes_of("MAT")})},
        Case{"SeparateKeywordsKeepNames", "TOTAL", kSeparate, bytes_of("TOTAL")},
        Case{"SeparateKeywordsFnA", "FNA", kSeparate, bytes_of("FNA")},
        Case{"SeparateKeywordsFnBlankA", "FN A", kSeparate,
             concat({{0x82, 0x03}, bytes_of(" A")})},
        Case{"SeparateKeywordsUsr0", "USR0", kSeparate, bytes_of("USR0")},
        Case{"CommandString", "COMMAND$", kDefault, {0x88, 0x14}},
        Case{"ComBuff", "COMBUFF", kDefault, {0x84, 0x0F}},
        Case{"ComBeforeParenthesis", "COM(1)", kDefault,
             concat({{0x80, 0x4F}, bytes_of("(1)")})},
        Case{"ScreenIsTheStatementToken", "SCREEN 1", kDefault,
             concat({{0x82, 0x06}, bytes_of(" 1")})},
        Case{"QuestionMarkIsPrint", "?1", kDefault, concat({{0x80, 0x31}, bytes_of(" 1")})},
        Case{"QuestionMarkAfterALetter", "L?", kDefault, {'L', ' ', 0x80, 0x31}},
        Case{"QuestionMarkBeforeLiteral", "?\"A\"", kDefault,
             concat({{0x80, 0x31}, bytes_of("\"A\"")})},
        Case{"IfThenElse", "IF A THEN 100 ELSE 200", kDefault,
             concat({{0x80, 0x0F}, bytes_of(" A "), {0x8A, 0x05, ' ', 0xFF, 100, 0, ' ', ':'},
                     {0x80, 0x14, ' ', 0xFF, 200, 0}})},
        Case{"GotoAbove65535", "GOTO 70000", kDefault, {0x80, 0x0D, ' ', 0xFF, 0x70, 0x11}},
        Case{"OnGotoList", "ON X GOTO 10,20, 30", kDefault,
             concat({{0x80, 0x20}, bytes_of(" X "),
                     {0x80, 0x0D, ' ', 0xFF, 10, 0, ',', 0xFF, 20, 0, ',', ' ', 0xFF, 30, 0}})},
        Case{"GosubLabelThenNumber", "GOSUB \"LOOP\",20", kDefault,
             concat({{0x80, 0x11, ' '}, bytes_of("\"LOOP\","), {0xFF, 20, 0}})},
        Case{"LineIsNotAlwaysAJump", "LINE INPUT A$", kDefault,
             concat({{0x82, 0x02, ' ', 0x80, 0x09}, bytes_of(" A$")})},
        Case{"ReturnToLine", "RETURN 5:END", kDefault,
             {0x80, 0x12, ' ', 0xFF, 5, 0, ':', 0x80, 0x1E}},
        Case{"OpenLiteral", "PRINT \"AB", kDefault, concat({{0x80, 0x31}, bytes_of(" \"AB")})},
        Case{"LiteralKeepsKeywordsAndHighBytes", "\"PRINT \xC4\"", kDefault,
             bytes_of("\"PRINT \xC4\"")},
        Case{"DataKeepsColonAndKeywords", "DATA 1, 2 : PRINT", kDefault,
             concat({{0x80, 0x08}, bytes_of(" 1, 2 : PRINT")})},
        Case{"RemKeepsText", "REM GOTO 10 \xC4", kDefault,
             concat({{0x8A, 0x0B}, bytes_of(" GOTO 10 \xC4")})},
        Case{"StripDropsBlanksAndComment", "PRINT  A : ' x", kStrip,
             {0x80, 0x31, 'A', ':', 0x8A, 0x0C}},
        Case{"StripKeepsDataAndLiteralBlanks", "GOTO 10 :? \" \":DATA 1, 2", kStrip,
             concat({{0x80, 0x0D, 0xFF, 10, 0, ':', 0x80, 0x31}, bytes_of("\" \":"),
                     {0x80, 0x08}, bytes_of(" 1, 2")})},
        Case{"TextEndsAtZero", std::string("A\0PRINT", 7), kDefault, bytes_of("A")}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The length counts what follows it: five header bytes and the two of PRINT make 7. The line
// number lies low byte first (34 12), the token high byte first (80 31).
TEST(Tokenizer, HeaderHoldsLengthNumberFlagsAndZeroCodeAddress) {
  const TokenizedLine line = tokenize_line("PRINT", 0x1234, kUnnumberedLine, kDefault);
  ASSERT_TRUE(line.ok());
  EXPECT_EQ(line.record, (Bytes{7, 0x34, 0x12, 0x80, 0, 0, 0x80, 0x31}));
}

// Both an empty string and one starting with a zero byte count as empty. The flags passed in are
// replaced by kEmptyLine, while line number 7 is kept.
TEST(Tokenizer, EmptyTextIsAnEmptyLine) {
  for (const std::string& text : {std::string(), std::string(1, '\0')}) {
    const TokenizedLine line = tokenize_line(text, 7, kNumberedLine, kDefault);
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.record, (Bytes{5, 7, 0, kEmptyLine, 0, 0}));
  }
}

TEST(Tokenizer, RefusesHighCharactersOutsideTextAndLiterals) {
  // The high byte stands after a name, after a keyword and where a line number is expected; in the
  // last case the reference step leaves it unread and the main loop refuses it.
  for (const char* text : {"A\xC4", "PRINT \xFF", "GOTO \x80"}) {
    const TokenizedLine line = tokenize_line(text, 10, kNumberedLine, kDefault);
    EXPECT_FALSE(line.ok()) << text;
    EXPECT_TRUE(line.record.empty());
  }
}

TEST(Tokenizer, RefusesABodyOver250Bytes) {
  // Single-digit references grow by two bytes each: 245 typed bytes become 363.
  std::string text = "GOTO ";
  while (text.size() < 240) text += "1,";
  // The loop stops at 241 characters: "GOTO " and 118 pairs of digit and comma. Each pair takes
  // four bytes, so with the token and the blank the body needs 2 + 1 + 472 = 475.
  const TokenizedLine too_long = tokenize_line(text, 10, kNumberedLine, kDefault);
  EXPECT_FALSE(too_long.ok());
  EXPECT_TRUE(too_long.record.empty());
  // Name letters take one byte each, so this body is exactly at the limit, and the length byte
  // reaches its highest value, 5 + 250 = 255.
  const TokenizedLine fits = tokenize_line(std::string(250, 'A'), 10, kNumberedLine, kDefault);
  ASSERT_TRUE(fits.ok()) << fits.error;
  EXPECT_EQ(fits.record[0], 255);
}

}  // namespace
}  // namespace torvik::program
