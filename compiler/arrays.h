// Variable references in generated code, array elements among them: an element's
// subscripts compiled through the expression compiler, the array base, the bounds tests
// with their jumps to the bounds error, and the scaling to the element's byte offset.
#pragma once

#include "compiler/compilation.h"
#include "compiler/symbols.h"

namespace torvik::compiler {

// Reads a variable reference at the current token: a simple variable is found or created;
// for an array element the subscripts are compiled and the element's byte offset from the
// array's start is left in AX; for an element of a huge array (Variable::huge) the 32-bit
// offset is accumulated by the run-time's index helpers and split: DX = paragraph in the
// ArrayArea, AX = offset, the address complete. "No DIM" for an array that was not
// dimensioned.
Variable compile_variable_reference(Compilation& c);
// As compile_variable_reference, then an element's address completed: integer and "&"
// arrays get ADD AX, array offset (AX = offset in the LowDataSegment); other arrays MOV
// DX, paragraph (DX = paragraph in the ArrayArea, AX = offset in it); a huge array's is
// complete already.
Variable compile_variable_address(Compilation& c);

}  // namespace torvik::compiler
