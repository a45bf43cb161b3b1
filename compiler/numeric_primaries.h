// The primaries integer and floating mode compile alike, each leaving its value in the mode
// of the expression (CompileState::expression_mode): NOT, the numeric keyword functions
// with their four entry points, MAYBE, INP, FN, VARPTR, and the string operands that begin
// a string comparison.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// The primary at the current token, which is none of a number, a sign, "(" or a name.
// "Syntax" for a token that cannot start a primary.
void compile_shared_primary(Compilation& c);
// A string operand (literal, string variable or string function) where a number is
// wanted: it begins a string comparison, which is not compiled yet ("Syntax"); with no
// relational operator after it, it is a string where a number is needed: "Type Mismatch".
[[noreturn]] void compile_string_comparison(Compilation& c);

}  // namespace torvik::compiler
