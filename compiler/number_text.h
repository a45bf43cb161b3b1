// Numbers read from program text at compile time (DATA items, DIM bounds, CLEAR n), by
// the rules of the run-time's number readers: 16-bit integers wrap without an error, and
// a text that holds no number reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace torvik::compiler {

struct IntegerRead {
  std::uint16_t value = 0;
  std::size_t length = 0;  // bytes used, the blanks after the number included
};

// The integer reader: leading blanks, then "&X" binary, "&O" octal, "&H" or "&" and hex
// digits, each shifted into 16 bits; otherwise an optional sign and decimal digits, blanks
// between them skipped, value * 10 + digit in 16 bits.
IntegerRead read_integer(std::span<const std::uint8_t> text);
// Its decimal branch without a sign: the unsigned constants of DIM, CLEAR and the like.
IntegerRead read_unsigned_decimal(std::span<const std::uint8_t> text);

struct FloatingRead {
  double value = 0;
  std::size_t length = 0;
  bool floating = false;  // it has a ".", an exponent, or a "#" or "!" suffix (taken with it)
};

// A floating number as the floating reader sees it: an optional sign, digits and one
// ".", an exponent after E, e, D or d with an optional sign and digits.
FloatingRead read_floating(std::span<const std::uint8_t> text);

}  // namespace torvik::compiler
