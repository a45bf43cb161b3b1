// Decimal text read into a double exactly as the run-time's ParseFloat reads it: the same
// characters taken, the same 128-bit scaling by tens and the same single rounding, so a
// numeric constant compiled into a program is, bit for bit, the number that VAL, INPUT and
// READ give for its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace torvik::compiler {

struct FloatConstant {
  double value = 0;
  std::size_t length = 0;  // characters used (where ParseFloat leaves SI)
};

// Blanks, an optional sign, digits with a "." (a second one is ignored), and after E, e, D
// or d an exponent: blanks, an optional sign, decimal digits with blanks between them, in
// 16 bits. Once the digits pass 2^64 (that digit still taken) further digits count only as
// places. The value is the double nearest to the digits (ties to even); beyond the double
// range the largest double with the number's sign, below the smallest normal double 0. A
// text without a number reads as 0, its length what was skipped (blanks, sign, zeros).
FloatConstant read_float_constant(std::span<const std::uint8_t> text);

}  // namespace torvik::compiler
