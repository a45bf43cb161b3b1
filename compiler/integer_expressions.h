// Integer mode: an expression compiled into 16-bit code with its value in AX, by its
// precedence levels, and the assignment of one to an integer or "&" variable. The
// expression compiler (expressions.h) chooses the mode and calls in here.
#pragma once

#include <functional>

#include "compiler/compilation.h"
#include "compiler/symbols.h"

namespace torvik::compiler {

// The expression at the current token in integer mode: its value in AX.
void compile_integer_mode_expression(Compilation& c);
// With the current token on the "=" after `v`, an integer or "&" variable or element (its
// offset in AX, as compile_variable_reference left it): the expression after the "="
// compiled and stored in it.
void compile_integer_assignment(Compilation& c, const Variable& v);
// The same store with the value (AX) compiled by `value` in place of the expression.
void compile_integer_store(Compilation& c, const Variable& v, const std::function<void()>& value);

}  // namespace torvik::compiler
