// The screen statements: CLS, COLOR, MODE, SCREEN, LOCATE, WIDTH, PAGE, VIEW PRINT,
// TFORMAT, PALETTE, and the DEF PAGE and DEF COLOR forms of DEF.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// The statement table's entries: the current token is the statement's keyword.
void compile_cls(Compilation& c);
void compile_color(Compilation& c);
void compile_mode(Compilation& c);
void compile_screen(Compilation& c);
void compile_locate(Compilation& c);
void compile_width(Compilation& c);
void compile_page(Compilation& c);
void compile_view(Compilation& c);
void compile_tformat(Compilation& c);
void compile_palette(Compilation& c);
// DEF's: the current token is PAGE or COLOR after DEF.
void compile_def_page(Compilation& c);
void compile_def_color(Compilation& c);

}  // namespace torvik::compiler
