// String comparisons in numeric expressions: a single string operand, a relational
// operator and another one, compared by the run-time character by character (unsigned,
// the shorter string smaller at equal prefixes), -1 or 0 in the expression's mode.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// A string operand (literal, string variable or element, string function) where a number
// is wanted: the comparison it begins. Without a relational operator after it, it is a
// string where a number is needed: "Type Mismatch".
void compile_string_comparison(Compilation& c);

}  // namespace torvik::compiler
