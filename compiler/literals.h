// The LiteralArea: the program's string literals as counted strings (length byte, then
// the characters) between the DataTable and MainEntry, placed in pass 2 in the order the
// statements use them. Pass 1 counted their bytes, so the area holds every one.
#pragma once

#include <cstdint>

#include "compiler/compilation.h"

namespace torvik::compiler {

// The current token is the quotation mark of a literal: its characters, up to the next
// quotation mark or the end of the line, are placed at LiteralPointer and the reader
// moves past them. Returns the literal's address in the code segment.
std::uint16_t place_literal(Compilation& c);

}  // namespace torvik::compiler
