#include "compiler/token_reader.h"

#include <algorithm>

#include "compiler/compile_state.h"

namespace torvik::compiler {

bool ends_line(Token token) {
  return token == token::kEndOfLine || token == workspace::tokens::kRem ||
         token == workspace::tokens::kApostrophe;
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

std::uint16_t TokenReader::read_line_number() {
  if (current_ != token::kLineNumber) throw CompileError{Message::kSyntax};
  const std::uint16_t number = std::uint16_t(byte(position_ + 1) | byte(position_ + 2) << 8);
  next();
  return number;
}

std::uint16_t TokenReader::parse_unsigned_constant() {
  std::size_t offset = position_;
  auto is_digit = [](std::uint8_t c) { return c >= '0' && c <= '9'; };
  if (!is_digit(byte(offset))) throw CompileError{Message::kSyntax};
  std::uint32_t value = 0;
  for (; is_digit(byte(offset)); ++offset) {
    value = value * 10 + (byte(offset) - '0');
    if (value > 0xFFFF) throw CompileError{Message::kOverflow};
  }
  seek(offset);
  return std::uint16_t(value);
}

}  // namespace torvik::compiler
