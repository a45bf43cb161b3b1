#include "compiler/token_reader.h"

#include <algorithm>

#include "compiler/compile_state.h"
#include "compiler/number_text.h"

namespace torvik::compiler {

bool ends_line(Token token) {
  return token == token::kEndOfLine || token == program::tokens::kRem || token == program::tokens::kApostrophe;
}

bool ends_statement(Token token) { return token == token::kColon || ends_line(token); }

void TokenReader::load(std::span<const std::uint8_t> body) {
  buffer_.fill(0);
  // The last byte always stays zero: the end of the line.
  std::copy_n(body.begin(), std::min(body.size(), buffer_.size() - 1), buffer_.begin());
  seek(0);
}

std::size_t TokenReader::skip_blanks(std::size_t offset) const {
  while (offset < buffer_.size() && buffer_[offset] != 0 && buffer_[offset] <= 0x20) ++offset;
  return std::min(offset, buffer_.size() - 1);
}

Token TokenReader::read_at(std::size_t offset) const {
  const std::uint8_t first = byte(offset);
  if (first >= 0x80 && first <= 0x8A) return Token(first << 8 | byte(offset + 1));
  return first;
}

void TokenReader::seek(std::size_t offset) {
  position_ = skip_blanks(offset);
  current_ = read_at(position_);
}

Token TokenReader::next() {
  std::size_t size = 1;
  if (current_ == token::kEndOfLine) size = 0;
  else if (current_ == token::kLineNumber) size = 3;
  else if (is_keyword(current_)) size = 2;
  seek(position_ + size);
  return current_;
}

void TokenReader::expect(Token expected) {
  if (current_ != expected) {
    if (is_keyword(expected) || expected == token::kLineNumber) throw CompileError{Message::kSyntax};
    throw CompileError{Message::kExpected, char(expected)};
  }
  next();
}

void TokenReader::next_expect_open_paren() {
  next();
  expect(token::kOpenParen);
}

std::size_t TokenReader::skip_string_literal() {
  std::size_t end = position_ + 1;
  while (buffer_[end] != 0 && buffer_[end] != '"') ++end;
  const std::size_t length = end - (position_ + 1);
  seek(buffer_[end] == '"' ? end + 1 : end);
  return length;
}

std::size_t TokenReader::top_level_comma() {
  const std::size_t start = position_;
  std::size_t comma = 0;
  for (int depth = 0; !at_statement_end() && comma == 0;) {
    const Token t = peek();
    if (t == token::kQuote) {
      skip_string_literal();
      continue;
    }
    if (t == token::kOpenParen) ++depth;
    if (t == token::kCloseParen && --depth < 0) break;
    if (t == token::kComma && depth == 0) comma = position_;
    next();
  }
  seek(start);
  return comma;
}

std::span<const std::uint8_t> TokenReader::rest(std::size_t offset) const {
  std::size_t end = std::min(offset, buffer_.size() - 1);
  const std::size_t start = end;
  while (buffer_[end] != 0) ++end;
  return std::span(buffer_).subspan(start, end - start);
}

std::uint16_t TokenReader::peek_line_number() const {
  if (current_ != token::kLineNumber) return 0;
  return std::uint16_t(byte(position_ + 1) | byte(position_ + 2) << 8);
}

std::uint16_t TokenReader::read_line_number() {
  if (current_ != token::kLineNumber) throw CompileError{Message::kSyntax};
  const std::uint16_t number = peek_line_number();
  next();
  return number;
}

std::uint16_t TokenReader::parse_unsigned_constant() {
  const IntegerRead read = read_unsigned_decimal(rest(position_));
  seek(position_ + read.length);
  return read.value;
}

}  // namespace torvik::compiler
