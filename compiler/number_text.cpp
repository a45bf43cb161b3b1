#include "compiler/number_text.h"

#include "compiler/float_constant.h"

namespace torvik::compiler {
namespace {

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The value of a digit in base `radix`, or -1.
int digit_value(std::uint8_t c, unsigned radix) {
  int value = -1;
  if (is_digit(c)) value = c - '0';
  else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') value = (c | 0x20) - 'a' + 10;
  return value >= 0 && unsigned(value) < radix ? value : -1;
}

std::size_t skip_blanks(std::span<const std::uint8_t> text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// Decimal digits from `at`, blanks between them skipped; the blanks after them as well.
IntegerRead decimal_digits(std::span<const std::uint8_t> text, std::size_t at) {
  std::uint16_t value = 0;
  for (at = skip_blanks(text, at); at < text.size() && is_digit(text[at]); at = skip_blanks(text, at + 1))
    value = std::uint16_t(value * 10 + (text[at] - '0'));
  return {value, at};
}

}  // namespace

IntegerRead read_integer(std::span<const std::uint8_t> text) {
  std::size_t at = skip_blanks(text, 0);
  if (at < text.size() && text[at] == '&') {
    ++at;
    unsigned shift = 4;
    if (at < text.size()) {
      const std::uint8_t letter = text[at] | 0x20;
      if (letter == 'x') shift = 1, ++at;
      else if (letter == 'o') shift = 3, ++at;
      else if (letter == 'h') ++at;
    }
    std::uint16_t value = 0;
    for (int digit; at < text.size() && (digit = digit_value(text[at], 1u << shift)) >= 0; ++at)
      value = std::uint16_t(value << shift | digit);
    return {value, skip_blanks(text, at)};
  }
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  IntegerRead read = decimal_digits(text, at);
  if (negative) read.value = std::uint16_t(-read.value);
  return read;
}

IntegerRead read_unsigned_decimal(std::span<const std::uint8_t> text) { return decimal_digits(text, 0); }

FloatingRead read_floating(std::span<const std::uint8_t> text) {
  // The value as the run-time reads it; here only how far the number goes and whether it
  // is floating.
  FloatingRead read;
  read.value = read_float_constant(text).value;
  std::size_t at = skip_blanks(text, 0);
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  for (; at < text.size() && (is_digit(text[at]) || text[at] == '.'); ++at) {
    if (text[at] == '.') read.floating = true;
  }
  if (at < text.size() && ((text[at] | 0x20) == 'e' || (text[at] | 0x20) == 'd')) {
    read.floating = true;
    at = skip_blanks(text, at + 1);
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    at = decimal_digits(text, at).length;
  } else if (at < text.size() && (text[at] == '#' || text[at] == '!')) {
    read.floating = true;
    ++at;
  }
  read.length = at;
  return read;
}

}  // namespace torvik::compiler
