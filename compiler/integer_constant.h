// Integer constants in expressions, read as the run-time's integer reader reads them:
// decimal digits (blanks between them skipped, the value kept in 16 bits without an
// overflow check), or "&" with a radix letter (&X binary, &O octal, &H or none hexadecimal)
// and its digits written without blanks.
#pragma once

#include <cstdint>

#include "compiler/token_reader.h"

namespace torvik::compiler {

struct IntegerConstant {
  std::uint16_t value = 0;       // the 16-bit pattern
  std::uint32_t magnitude = 0;   // decimal: the value, saturated at 2^32 - 1 (radix forms: 0)
  bool radix = false;            // an "&" form
  int digits = 0;
};

// Reads the constant at the current token (a digit or "&"); the reader is left on what
// follows its last digit. A suffix is not read.
IntegerConstant read_integer_constant(TokenReader& tokens);

}  // namespace torvik::compiler
