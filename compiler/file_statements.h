// The statements on numbered files: OPEN, CLOSE, RESET, PRINT #, ROUTE, INPUT # and LINE
// INPUT #. Each ends with the run-time's report of a file error recorded meanwhile
// (CLOSE's routines report by themselves).
//
// OPEN mode, [#]file, name [, record length]: the mode is one of the letters O (output), I
// (input), R (random), A (append over a closing Ctrl-Z) and E (at the end), quoted or not,
// followed in the same quotes or word by the option letters R (deny read), W (deny write),
// D (commit every flush) and L (lock records), in any order; any other letter, or a
// letter twice, is "Syntax". The name is a single string operand appended to the
// accumulator. The serial mode C is compile_serial_open's.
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

// PRINT # at the "#": [#]n [, items]: the output routed to n (0 the screen) for PRINT's
// items, then the routing before it restored.
void compile_print_to_file(Compilation& c);
// ROUTE [#]n: the following output goes to n.
void compile_route(Compilation& c);
// INPUT # at the "#": #n, variable [, variable ...]: each variable takes the next field
// through the run-time's reader of its type and is stored as an assignment stores.
void compile_input_from_file(Compilation& c);
// LINE INPUT # at the "#": #n, string variable: the next line stored in it.
void compile_line_input_from_file(Compilation& c);

}  // namespace torvik::compiler
