// The functions that read the machine and DOS: PEEK [WORD] (inline), USRd(n), MEM with
// its segment words, VARSEG, CARDTYPE, FRE(n) and TIMER.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// With the current token on a keyword: when it is one of these functions, compiles it
// with its value in the expression's mode (AX, or the floating accumulator) and returns
// true; otherwise returns false and leaves the reader alone.
bool compile_system_function(Compilation& c);

// USRd(n) at the USR token: n in AX, CALL the slot of digit d; the result in AX.
void compile_usr_call(Compilation& c);

}  // namespace torvik::compiler
