// Floating mode: an expression compiled into calls of the run-time's floating routines,
// its value in the floating accumulator, by the same precedence levels as integer mode,
// and the assignment of a value to a single or double variable or element. The expression
// compiler (expressions.h) chooses the mode and calls in here.
//
// A binary operator saves its left operand on the stack (PushFloat) while the right one is
// computed; + and - take it back themselves, every other operator gets it into the second
// operand B first (PopFloatB). Constants are read at compile time by the run-time's own
// algorithm (float_constant.h) and loaded from the 8 bytes after a CALL.
#pragma once

#include <cstdint>
#include <functional>

#include "compiler/compilation.h"
#include "compiler/symbols.h"

namespace torvik::compiler {

// The expression at the current token in floating mode: its value in the accumulator.
void compile_floating_mode_expression(Compilation& c);
// With the current token on the "=" after `v`, a single or double variable or element (as
// compile_variable_reference left it: an element's offset in AX, a huge array's address in
// DX and AX): the expression after the "=" compiled and stored in it.
void compile_floating_assignment(Compilation& c, const Variable& v);
// The same store with the value (the accumulator) compiled by `value` in place of the expression.
void compile_floating_store(Compilation& c, const Variable& v, const std::function<void()>& value);

// The code that loads a floating constant: CALL LoadZero, or CALL LoadInlineDouble and the
// value's 8 bytes.
void emit_floating_constant(Compilation& c, double value);

}  // namespace torvik::compiler
