// The statements that declare variables and their types or act on them as a whole: DIM
// and COMMON, DEFSTR, DEFINT, DEFSNG, DEFDBL, DEF LEN, CLEAR and SWAP. Each is entered in
// the statement table and called with the current token on its keyword.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

void compile_dim(Compilation& c);  // DIM and COMMON
void compile_defstr(Compilation& c);
void compile_defint(Compilation& c);
void compile_defsng(Compilation& c);
void compile_defdbl(Compilation& c);
// DEF LEN = n and DEF FN (user_functions.h); the other DEF forms (USR, SEG, ...) are
// "Syntax" until they are built.
void compile_def(Compilation& c);
// CLEAR, CLEAR END, CLEAR INDEX$, CLEAR n.
void compile_clear(Compilation& c);
// SWAP of two variables or two elements of one type: the run-time's exchange for the
// type with the two addresses (SI and AX, the elements' paragraphs in BX and DX).
void compile_swap(Compilation& c);

}  // namespace torvik::compiler
