#include "compiler/integer_constant.h"

#include <algorithm>

#include "compiler/token_classes.h"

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
    for (int d; (d = digit_value(tokens.byte(at), radix)) >= 0; ++at, ++constant.digits)
      constant.value = std::uint16_t(constant.value * radix + unsigned(d));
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
