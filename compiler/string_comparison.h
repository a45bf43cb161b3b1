// String comparisons in numeric expressions: a single string operand, a relational
// operator and another one, compared by the run-time character by character (unsigned,
// the shorter string smaller at equal prefixes), -1 or 0 in the expression's mode.
#pragma once

#include <cstdint>

#include "compiler/compilation.h"
#include "compiler/emitter.h"
#include "compiler/string_expressions.h"

namespace torvik::compiler {

// A string operand (literal, string variable or element, string function) where a number
// is wanted: the comparison it begins. Without a relational operator after it, it is a
// string where a number is needed: "Type Mismatch".
void compile_string_comparison(Compilation& c);

// The parts a comparison is made of, for CASE against a string selector. The run-time
// routine of a relation: DI (CX) left, SI (DX) right, BL their locations; AX = -1 or 0.
std::uint16_t string_comparison_routine(Relation relation);
// The right operand, a literal copied into the second buffer: SI (DX) and its location.
StringKind compile_right_string_operand(Compilation& c);

}  // namespace torvik::compiler
