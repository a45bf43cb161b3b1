// The statements that store strings: the assignment to a string variable or element, the
// MID$ statement (part of a string overwritten) and the PSTR$ statement (a string's
// address stored in an integer variable).
//
// Every store passes the slot's longest string in CL (slot size - 1: 255, or the length
// DEF LEN or DIM gave), and the run-time cuts the string to it, so a string never reaches
// past its slot into the next variable.
#pragma once

#include <functional>

#include "compiler/compilation.h"
#include "compiler/symbols.h"

namespace torvik::compiler {

// With the current token on the "=" after `v`, a string variable or element (an element's
// offset in AX, as compile_variable_reference left it): the string expression after the
// "=" stored in it.
void compile_string_assignment(Compilation& c, const Variable& v);
// The same store with the string built in the accumulator by `value` in place of the
// expression.
void compile_string_store(Compilation& c, const Variable& v, const std::function<void()>& value);
// MID$(string variable, position [, length]) = string expression.
void compile_mid_statement(Compilation& c);
// PSTR$(integer variable) = string literal or string variable.
void compile_pstr_statement(Compilation& c);

}  // namespace torvik::compiler
