// READ and RESTORE: the DATA items taken from the DataTable by the run-time's read
// routines (the value in AX, the floating accumulator or the string accumulator), then
// stored as an assignment stores, so a string is cut to its slot.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// READ [variable | PSTR$(integer variable)] [, ...]: READ alone passes one item over.
void compile_read(Compilation& c);
// RESTORE [n]: the read pointer back at the first item, then n items passed over.
void compile_restore(Compilation& c);

}  // namespace torvik::compiler
