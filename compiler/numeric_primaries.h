// The primaries integer and floating mode compile alike, each leaving its value in the mode
// of the expression (CompileState::expression_mode): NOT, the numeric keyword functions
// with their four entry points, MAYBE, INP, FN, VARPTR, the numbers of strings (LEN, ASC,
// VAL, CVI, CVB, INSTR), and the string operands that begin a string comparison
// (string_comparison.h).
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// The primary at the current token, which is none of a number, a sign, "(" or a name.
// "Syntax" for a token that cannot start a primary.
void compile_shared_primary(Compilation& c);

}  // namespace torvik::compiler
