// The statements on numbered files: OPEN, CLOSE and RESET. Each ends with the run-time's
// report of a file error recorded meanwhile (CLOSE's routines report by themselves).
//
// OPEN mode, [#]file, name [, record length]: the mode is one of the letters O (output), I
// (input), R (random), A (append over a closing Ctrl-Z) and E (at the end), quoted or not,
// followed in the same quotes or word by the option letters R (deny read), W (deny write),
// D (commit every flush) and L (lock records), in any order; any other letter, or a
// letter twice, is "Syntax" (the serial mode C among them, for now). The name is a single
// string operand appended to the accumulator.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// The file number at the current token (a "#" before it skipped): its integer value in AX.
void compile_file_number(Compilation& c);

// A single string operand (a file name) appended to the accumulator.
void compile_name_into_accumulator(Compilation& c);

void compile_open(Compilation& c);
// CLOSE and RESET: alone every open file, otherwise each file number of the list.
void compile_close(Compilation& c);

}  // namespace torvik::compiler
