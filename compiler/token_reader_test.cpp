#include "compiler/token_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "compiler/compile_state.h"
#include "program/tokenizer.h"

namespace torvik::compiler {
namespace {

std::vector<std::uint8_t> body_of(std::string_view text) {
  const auto line = program::tokenize_line(text, 10, program::kNumberedLine, {.case_mask = 0x5F});
  EXPECT_TRUE(line.ok()) << line.error;
  return {line.record.begin() + program::kRecordHeaderSize, line.record.end()};
}

// Every token of the line, in order, up to the end of the line.
std::vector<Token> tokens_of(std::span<const std::uint8_t> body) {
  TokenReader reader;
  reader.load(body);
  std::vector<Token> seen;
  for (Token t = reader.peek(); t != token::kEndOfLine; t = reader.next()) seen.push_back(t);
  return seen;
}

TEST(TokenReader, ReadsCharactersKeywordsAndLineNumbersSkippingBlanks) {
  const struct {
    std::string_view text;
    std::vector<Token> tokens;
  } cases[] = {
      {"A=1", {'A', '=', '1'}},
      {"  GOTO 300", {program::tokens::kGoto, token::kLineNumber}},
      {"IF X THEN 20 ELSE 30",
       {program::tokens::kIf, 'X', program::tokens::kThen, token::kLineNumber, ':', program::tokens::kElse,
        token::kLineNumber}},
      {"PRINT \"A B\"", {program::tokens::kPrint, '"', 'A', 'B', '"'}},
      {"REM x", {program::tokens::kRem, 'x'}},  // comment text is kept as typed
  };
  for (const auto& c : cases) EXPECT_EQ(tokens_of(body_of(c.text)), c.tokens) << c.text;
  // Control bytes count as blanks; a byte from 8Bh up is a character token of its own.
  const std::uint8_t raw[] = {0x09, 'A', 0x01, 0x1F, 0x8B, 0x80, 0x31};
  EXPECT_EQ(tokens_of(raw), (std::vector<Token>{'A', 0x8B, program::tokens::kPrint}));
}

TEST(TokenReader, TheEndOfTheLineStaysCurrentAndEndsTheStatement) {
  TokenReader reader;
  reader.load(body_of("A:B 'C"));
  EXPECT_FALSE(reader.at_statement_end());
  EXPECT_EQ(reader.next(), ':');
  EXPECT_TRUE(reader.at_statement_end());
  EXPECT_FALSE(ends_line(':'));
  EXPECT_EQ(reader.next(), 'B');
  EXPECT_EQ(reader.next(), program::tokens::kApostrophe);
  EXPECT_TRUE(ends_line(reader.peek()));
  reader.skip_line();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(reader.next(), token::kEndOfLine);
  // A keyword's first byte as the body's last byte cannot read past the line.
  const std::uint8_t cut[] = {'A', 0x80};
  EXPECT_EQ(tokens_of(cut), (std::vector<Token>{'A', 0x8000}));
}

TEST(TokenReader, ExpectMovesPastOrNamesWhatIsMissing) {
  TokenReader reader;
  reader.load(body_of("(1)"));
  reader.expect(token::kOpenParen);
  EXPECT_EQ(reader.peek(), '1');
  const struct {
    Token expected;
    Message message;
    char character;
  } failures[] = {{token::kComma, Message::kExpected, ','},
                  {token::kCloseParen, Message::kExpected, ')'},
                  {program::tokens::kThen, Message::kSyntax, '?'}};
  for (const auto& f : failures) {
    try {
      reader.expect(f.expected);
      ADD_FAILURE() << "no error for " << f.expected;
    } catch (const CompileError& error) {
      EXPECT_EQ(error.message, f.message);
      if (f.message == Message::kExpected) {
        EXPECT_EQ(error.expected, f.character);
      }
    }
  }
  EXPECT_EQ(reader.peek(), '1');  // a failed expectation does not move
  reader.next();
  reader.expect_close_paren();
  EXPECT_EQ(reader.peek(), token::kEndOfLine);

  reader.load(body_of("X(2"));
  reader.next_expect_open_paren();
  EXPECT_EQ(reader.peek(), '2');
}

TEST(TokenReader, LineNumbersAndStringLiterals) {
  TokenReader reader;
  reader.load(body_of("GOTO 4660,\"L\" \"open"));
  EXPECT_THROW(reader.read_line_number(), CompileError);  // GOTO is no line number
  reader.next();
  EXPECT_EQ(reader.read_line_number(), 4660);
  EXPECT_EQ(reader.peek(), ',');
  reader.next();
  const std::size_t label = reader.position();
  EXPECT_EQ(reader.skip_string_literal(), 1u);
  EXPECT_EQ(reader.rest(label).size(), 9u);  // "L" "open
  EXPECT_EQ(reader.peek(), '"');
  EXPECT_EQ(reader.skip_string_literal(), 4u);  // an open literal runs to the end of the line
  EXPECT_EQ(reader.peek(), token::kEndOfLine);
}

TEST(TokenReader, UnsignedConstantsReadAsTheRuntimeReadsIntegers) {
  const struct {
    std::string_view text;
    std::uint16_t value;
    Token after;
  } cases[] = {
      {"12)", 12, ')'}, {"1 0,", 10, ','}, {"65535", 65535, 0}, {"65536", 0, 0}, {"70000:", 4464, ':'}, {"X", 0, 'X'},
  };
  for (const auto& c : cases) {
    TokenReader reader;
    reader.load(std::span(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()));
    EXPECT_EQ(reader.parse_unsigned_constant(), c.value) << c.text;
    EXPECT_EQ(reader.peek(), c.after) << c.text;
  }
}

TEST(TokenReader, ALongBodyIsCutAndStillEnds) {
  std::vector<std::uint8_t> body(400, 'A');
  TokenReader reader;
  reader.load(body);
  std::size_t count = 0;
  for (Token t = reader.peek(); t != token::kEndOfLine; t = reader.next()) ++count;
  EXPECT_EQ(count, TokenReader::kBufferSize - 1);
}

}  // namespace
}  // namespace torvik::compiler
