// The statements that reach the machine and DOS directly: POKE [WORD], OUT, WAIT, CALL
// (near, far and command), MACHLG, DEF SEG, DEF USR, USRd(n) as a statement, SHELL,
// FILES, and the clock setters TIME$ = and DATE$ =. PEEK, POKE, OUT and CALL are inline
// code; the others call the run-time (runtime/system/).
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

void compile_poke(Compilation& c);
void compile_out(Compilation& c);
void compile_wait(Compilation& c);
void compile_call(Compilation& c);
void compile_machlg(Compilation& c);
void compile_usr_statement(Compilation& c);
void compile_shell(Compilation& c);
void compile_files(Compilation& c);
void compile_time_setter(Compilation& c);
void compile_date_setter(Compilation& c);

// DEF's forms of this file, at the word after DEF: DEF SEG [[=] segment] and DEF USRd
// [=] address [, segment]. False (the reader left alone) for another DEF.
bool compile_def_system(Compilation& c);

}  // namespace torvik::compiler
