// The argument forms the screen and graphics statements share: two integers into BX and
// AX, a point in parentheses, and lists of optional arguments each for its own routine.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "compiler/compilation.h"

namespace torvik::compiler {

// a, b at the current token: a is pushed, b compiled into AX, a brought into BX.
void compile_two_integers(Compilation& c);
// (a, b) at the current token, the same way.
void compile_point(Compilation& c);
// Moves past an "=" at the current token, if there is one.
void skip_equals(Compilation& c);
// [a] [, b [, c]]: each argument present in AX and a call of its routine, in order; an
// empty place is skipped by its comma, the list ends at an argument not followed by a
// comma, and one more argument than routines is "Syntax".
void compile_optional_arguments(Compilation& c, std::initializer_list<std::uint16_t> routines);

}  // namespace torvik::compiler
