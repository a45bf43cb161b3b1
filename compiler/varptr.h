// VARPTR(variable): the variable's address in its area in AX, through the run-time's
// address routine for its area, which also records the area's segment for VARSEG.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// With the current token on VARPTR: the address in AX, an integer.
void compile_varptr(Compilation& c);

}  // namespace torvik::compiler
