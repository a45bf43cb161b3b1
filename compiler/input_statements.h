// INPUT and LINE INPUT from the keyboard. An optional position @(row, column) or %(x, y)
// as PRINT takes it comes first, then the options "!" (finish when the line is
// full), ";" (no new line after it) and "& n," (the longest line) come in any order,
// then an optional prompt literal and ";". INPUT reads the line, then each variable
// takes the next field through the run-time's field reader of its type and is stored
// as an assignment stores; LINE INPUT stores the whole line in one string variable or
// element, cut to its slot. INPUT # and LINE INPUT # read a file (file_statements.h).
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// INPUT [position] [options] [prompt ;] variable [, variable ...].
void compile_input(Compilation& c);
// LINE INPUT [position] [options] [prompt ;] string variable: the statement table's entry at LINE.
void compile_line(Compilation& c);

}  // namespace torvik::compiler
