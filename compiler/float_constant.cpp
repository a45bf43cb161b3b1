#include "compiler/float_constant.h"

#include <bit>

namespace torvik::compiler {
namespace {

using Wide = unsigned __int128;  // the run-time's 128-bit X

constexpr int kBias = 0x3FFF;  // the software form's exponent bias

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// X shifted left until its top bit is set (X is not 0), the exponent lowered for each bit.
void normalise(Wide& x, int& exponent) {
  for (; !(x >> 127); --exponent) x <<= 1;
}

}  // namespace

FloatConstant read_float_constant(std::span<const std::uint8_t> text) {
  std::size_t at = 0;
  const auto peek = [&] { return at < text.size() ? text[at] : std::uint8_t(0); };
  const auto skip_blanks = [&] {
    while (peek() == ' ') ++at;
  };
  skip_blanks();
  const bool negative = peek() == '-';
  if (negative || peek() == '+') ++at;
  while (peek() == '0') ++at;

  Wide x = 0;
  std::uint16_t places = 0;  // the decimal exponent, 16 bits as the run-time keeps it
  bool fraction = false, full = false;
  for (;; ++at) {
    const std::uint8_t c = peek();
    if (is_digit(c)) {
      if (!full) {
        x = x * 10 + (c - '0');
        if (fraction) --places;
        full = (x >> 64) != 0;
      } else if (!fraction) {
        ++places;
      }
    } else if (c == '.') {
      fraction = true;
    } else {
      if ((c | 0x20) == 'd' || (c | 0x20) == 'e') {
        ++at;
        skip_blanks();
        const bool minus = peek() == '-';
        if (minus || peek() == '+') ++at;
        std::uint16_t value = 0;
        for (skip_blanks(); is_digit(peek()); skip_blanks()) value = std::uint16_t(value * 10 + (text[at++] - '0'));
        places = std::uint16_t(places + (minus ? -value : value));
      }
      break;
    }
  }

  FloatConstant result{0, at};
  if (x == 0) return result;
  int exponent = kBias + 127;  // of X's top bit, biased
  normalise(x, exponent);
  int e = std::int16_t(places);
  while (e > 0) {
    --e;
    const Wide low = Wide(std::uint64_t(x)) * 10;
    const Wide high = (x >> 64) * 10 + (low >> 64);
    x = high << 64 | std::uint64_t(low);
    for (unsigned above = unsigned(high >> 64); above; above >>= 1, ++exponent) {
      const bool lost = x & 1;
      x = x >> 1 | Wide(above & 1) << 127 | Wide(lost);
    }
    if (exponent >= 0x4400) break;  // far beyond the range
  }
  while (e < 0) {
    ++e;
    const bool inexact = x % 10 != 0;
    x /= 10;
    normalise(x, exponent);
    x |= Wide(inexact);
    if (exponent <= 0x3BF0) break;  // far below it
  }

  // Bits 127-75 are the double's 53, bit 74 and those below it round, to even on a tie.
  std::uint64_t top = std::uint64_t(x >> 64);
  if ((top & 0x400) && ((top & 0xBFF) || std::uint64_t(x))) {
    top += 0x400;
    if (top < 0x400) top = std::uint64_t(1) << 63, ++exponent;
  }
  if (exponent >= kBias + 1024) {
    exponent = kBias + 1023;
    top = ~std::uint64_t(0);
  } else if (exponent < kBias - 1022) {
    return result;
  }
  const std::uint64_t bits = std::uint64_t(negative) << 63 | std::uint64_t(exponent - kBias + 1023) << 52 |
                             (top >> 11 & ((std::uint64_t(1) << 52) - 1));
  result.value = std::bit_cast<double>(bits);
  return result;
}

}  // namespace torvik::compiler
