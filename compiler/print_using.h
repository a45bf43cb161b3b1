// PRINT USING format; value: one number printed through a format (a single string
// operand). The value is compiled first and the format after it, so that neither
// disturbs the other: the value's own string work (INSTR, comparisons) uses the
// accumulator and the buffers the format is copied into, and only the format's copy
// runs between the value and the run-time's PrintUsing. A format whose operand computes
// (an element's index, a function's argument) may use the floating accumulator, so the
// value waits on the stack meanwhile.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// The current token is USING.
void compile_print_using(Compilation& c);

}  // namespace torvik::compiler
