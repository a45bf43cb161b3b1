// The pointing devices: MOUSE(n) as a function (the run-time's mouse slot) and as a
// statement, CURSOR [=] n and DEF MOUSE [=] n, which stores the device number in the
// run-time's pointerDevice inline.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// At MOUSE: "(n)" into AX and the call of the mouse slot; the integer result in AX.
void compile_mouse_function(Compilation& c);
// The statements MOUSE(n) and CURSOR [=] n.
void compile_mouse_statement(Compilation& c);
void compile_cursor(Compilation& c);
// At the word after DEF: DEF MOUSE [=] n. False (the reader left alone) for another DEF.
bool compile_def_mouse(Compilation& c);

}  // namespace torvik::compiler
