// PRINT: items and separators up to the end of the statement. ";" separates without
// output, "," moves to the next print zone; a statement that ends right after either
// prints no new line, every other PRINT (also PRINT alone) ends with one.
//
// Items compiled so far: string literals (placed in the LiteralArea, printed from the
// code segment), string variables and elements alone (printed from where they lie),
// string expressions (built in the accumulator and printed from there; a
// string comparison is a number), numeric expressions in their natural type (integers:
// sign or blank, digits, one blank; floating values as the run-time's formatter writes
// them, one blank), SPC(n), TAB(n) and USING format; value (print_using.h). An item that
// begins with a numeric user function is a numeric expression like any other (PRINT FN
// SQ#(1.5) prints its number). @(row, column) or %(x, y) (a point of the logical plane)
// at the start moves the cursor first. PRINT # n, items writes them to file n (file_statements.h).
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// @(row, column) or %(x, y) at the current token, as PRINT and INPUT begin: the cursor
// moved there; nothing without one.
void compile_start_position(Compilation& c);

// The position, items and separators from the current token to the statement's end, and
// the final new line.
void compile_print_items(Compilation& c);

// The statement table's entry: the current token is PRINT.
void compile_print(Compilation& c);

// LPRINT: the items of PRINT, printed with the output routed to the printer; the routing
// before it comes back afterwards and a file error recorded meanwhile is reported.
void compile_lprint(Compilation& c);

}  // namespace torvik::compiler
