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
// DEF LEN = n; the other DEF forms (FN, USR, SEG, ...) are "Syntax" until they are built.
void compile_def(Compilation& c);
// CLEAR, CLEAR END, CLEAR INDEX$, CLEAR n.
void compile_clear(Compilation& c);
// SWAP of two integer or "&" variables or elements; other types are "Syntax" until built.
void compile_swap(Compilation& c);

}  // namespace torvik::compiler
