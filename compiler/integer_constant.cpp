#include "compiler/integer_constant.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "compiler/token_classes.h"
#include "program/keywords.h"

namespace torvik::compiler {
namespace {

// The digit's value in `radix`, or -1.
int digit_value(std::uint8_t c, unsigned radix) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value >= 0 && unsigned(value) < radix ? value : -1;
}

}  // namespace

IntegerConstant read_integer_constant(TokenReader& tokens) {
  IntegerConstant constant;
  if (tokens.peek() == '&') {
    constant.radix = true;
    std::size_t at = tokens.position() + 1;
    unsigned radix = 16;
    switch (tokens.byte(at) & 0x5F) {
      case 'X': radix = 2, ++at; break;
      case 'O': radix = 8, ++at; break;
      case 'H': ++at; break;
      default: break;
    }
    auto add_digit = [&](std::uint8_t c) {
      const int d = digit_value(c, radix);
      if (d < 0) return false;
      constant.value = std::uint16_t(constant.value * radix + unsigned(d));
      ++constant.digits;
      return true;
    };
    for (;;) {
      const std::uint8_t c = tokens.byte(at);
      if (program::is_group_byte(c)) {
        // The tokenizer finds keywords inside hex digits (&HABCD holds BCD, &HDEF0 DEF):
        // a keyword whose letters are all digits of the radix is part of the number.
        const std::optional<std::string_view> text = program::keyword_text(Token(c << 8 | tokens.byte(at + 1)));
        if (!text || !std::all_of(text->begin(), text->end(), [&](char k) { return digit_value(k, radix) >= 0; }))
          break;
        for (const char k : *text) add_digit(std::uint8_t(k));
        at += 2;
      } else if (add_digit(c)) {
        ++at;
      } else {
        break;
      }
    }
    tokens.seek(at);
    return constant;
  }
  for (Token t = tokens.peek(); is_digit_token(t); t = tokens.next(), ++constant.digits) {
    constant.value = std::uint16_t(constant.value * 10 + (t - '0'));
    constant.magnitude = std::uint32_t(std::min<std::uint64_t>(constant.magnitude * 10ull + (t - '0'), 0xFFFFFFFFull));
  }
  return constant;
}

}  // namespace torvik::compiler
