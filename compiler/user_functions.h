// User functions: DEF FN name[(parameters)] = expression on one line, LONG FN
// name[(parameters)] ... END FN [= expression] over several, and the calls FN
// name[(arguments)] in an expression or as a statement.
//
// A definition is jumped over where it stands. Its parameters are ordinary global simple
// variables; the function's entry stores the arguments into them: the last one arrives in
// AX (integer and "&"), the floating accumulator (single and double) or DX:SI (a string:
// a literal, a string variable or an element), the earlier ones on the stack, the first
// one deepest. A call with more than one argument pushes its return address (MOV
// AX,address; PUSH AX) before the arguments and jumps to the entry; with one or none it
// CALLs the entry. The result is in AX, the floating accumulator or the string
// accumulator.
#pragma once

#include "compiler/compilation.h"
#include "compiler/symbols.h"

namespace torvik::compiler {

// With the current token on FN: the call compiled, its result left where its type puts
// it, unconverted. Returns that type; converting to the context's mode is the caller's
// part. "Definition" for a function not defined earlier in the text, "Mismatch" for a
// wrong number of arguments.
VarType compile_function_call(Compilation& c);

// DEF FN, with the current token on the FN after DEF.
void compile_def_fn(Compilation& c);
// LONG FN: the statement table's entry for LONG (LONG IF is "Syntax" until it is built).
void compile_long(Compilation& c);
// END FN [= expression], with the current token on the FN after END.
void compile_end_fn(Compilation& c);
// FN name[(arguments)] as a statement: the call, its result left unused.
void compile_fn_statement(Compilation& c);

}  // namespace torvik::compiler
