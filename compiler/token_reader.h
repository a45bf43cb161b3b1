// The current line as the statement compilers read it: the body of a line record copied
// into a private buffer with a zero byte appended, and the position of the current token.
//
// Tokens: a byte below 80h is a plain character token; a byte 80h-8Ah and the byte after
// it are a keyword token (group byte high, index low); FFh is the line-number token
// (value 00FFh), followed by a 16-bit line number. Bytes 01h-20h between tokens are
// skipped; the zero byte ends the line and stays the current token however often the
// reader moves on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "program/keywords.h"

namespace torvik::compiler {

using program::Token;

namespace token {
inline constexpr Token kEndOfLine = 0x0000;
inline constexpr Token kLineNumber = 0x00FF;
inline constexpr Token kColon = ':';
inline constexpr Token kComma = ',';
inline constexpr Token kSemicolon = ';';
inline constexpr Token kOpenParen = '(';
inline constexpr Token kCloseParen = ')';
inline constexpr Token kQuote = '"';
inline constexpr Token kEquals = '=';
}  // namespace token

// Whether a token ends a statement: the end of the line, ":", REM or "'".
bool ends_statement(Token token);
// Whether a token ends the line for the statement loop: the end of the line, REM or "'".
bool ends_line(Token token);
inline bool is_keyword(Token token) { return token >= 0x8000; }

class TokenReader {
 public:
  // A body is at most 250 bytes; the rest stays zero so that no read runs past the line.
  static constexpr std::size_t kBufferSize = 260;

  // Copies `body` (cut to the buffer) and makes its first token current.
  void load(std::span<const std::uint8_t> body);

  // PeekToken: the current token, and whether it is ",".
  Token peek() const { return current_; }
  bool at_comma() const { return current_ == token::kComma; }
  bool at_statement_end() const { return ends_statement(current_); }

  // NextToken: moves past the current token and returns the new one.
  Token next();

  // Expect: the current token must be `expected` (a character or a keyword) and is moved
  // past; otherwise "'c' Expected" for a character, "Syntax" for a keyword.
  void expect(Token expected);
  void expect_comma() { expect(token::kComma); }
  void expect_close_paren() { expect(token::kCloseParen); }
  // Moves on, then expects "(" and moves past it.
  void next_expect_open_paren();

  // The current token must be a line-number token ("Syntax" otherwise): its number, and the
  // reader moves past it.
  std::uint16_t read_line_number();
  // The number of the current line-number token, without moving (0 for another token).
  std::uint16_t peek_line_number() const;

  // ParseUnsignedConstant: the decimal constant at the current token, read as the run-time's
  // integer reader reads it (blanks between digits skipped, 16 bits without an overflow
  // check, 0 when no digit is there), with the reader moved past it.
  std::uint16_t parse_unsigned_constant();

  // TokenPointer: where the current token starts in the buffer (the error column comes from it).
  std::size_t position() const { return position_; }
  // The raw bytes, for the readers of names and string literals: byte(i) is zero beyond the line.
  std::uint8_t byte(std::size_t offset) const { return offset < buffer_.size() ? buffer_[offset] : 0; }
  // Makes the token at or after `offset` (blanks skipped) the current one.
  void seek(std::size_t offset);
  // Passes over the rest of the line: the end of the line becomes the current token.
  void skip_line() { seek(buffer_.size() - 1); }
  // The current token is a quotation mark: moves past the string literal it opens, up to
  // and including the closing quotation mark or up to the end of the line. Returns the
  // number of characters between the marks.
  std::size_t skip_string_literal();
  // Where the next "," outside parentheses and string literals lies, from the current
  // token up to the end of the statement or a ")" that closes a group opened before it:
  // its position, or 0 when there is none. The current token stays.
  std::size_t top_level_comma();
  // The line from `offset` to its end (the zero byte not included).
  std::span<const std::uint8_t> rest(std::size_t offset) const;

 private:
  Token read_at(std::size_t offset) const;
  std::size_t skip_blanks(std::size_t offset) const;

  std::array<std::uint8_t, kBufferSize> buffer_{};
  std::size_t position_ = 0;
  Token current_ = token::kEndOfLine;
};

}  // namespace torvik::compiler
