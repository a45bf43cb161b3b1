// TRON, TRONB, TRONS, TRONX and TROFF, the handler forms of ON (ON ERROR GOSUB/RETURN,
// ON INKEY$(n) GOSUB/RETURN, ON COM ERROR GOSUB) and INKEY$(n), which switches key traps.
//
// Tracing is decided while compiling: from a TRON in the program text on, every line
// begins with MOV DX,line; CALL the BreakCheck form of the TRON (TRON prints the line,
// TRON B records it, TRON S single-steps) until a TROFF, whatever order the program runs
// its lines in.
//
// A handler line's address comes from MOV AX,displacement; CALL LineAddress. The file-error
// handler jumps to an ON ERROR line with the failing statement's return address on the
// stack, so its RETURN continues after that statement. A key trap is entered from inside
// the key routines instead: ON INKEY$ installs a small piece of code placed after the
// statement, which keeps the registers of those routines, calls the line as a subroutine
// and then returns the key 0 to whatever read the key; line input and the key waits ignore
// it, and INKEY$ gives the empty string.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

void compile_tron(Compilation& c);
void compile_troff(Compilation& c);
// INKEY$(n) as a statement: 0 switches the key traps off, any other n on.
void compile_key_trap_switch(Compilation& c);
// ON at the token after ON, which is ERROR, INKEY$ or COM.
void compile_on_handler(Compilation& c);

}  // namespace torvik::compiler
