// SELECT, CASE and END SELECT. SELECT alone takes a condition at every CASE, like IF;
// SELECT [CASE] selector keeps an integer or floating value, or a string variable's
// address, on the stack, and every CASE compares it with a list of items, each an
// optional IS, an optional relation (= when there is none) and a value.
//
// Each CASE after the first ends the case before it with a JMP to END SELECT (the JMPs
// chained through their operands until END SELECT patches them) and becomes the target of
// that case's pending next-case jump. The BlockStack record holds both.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// The statement table's entries; each is called with the current token on its keyword.
void compile_select(Compilation& c);
void compile_case(Compilation& c);
// Called by END with the current token on SELECT.
void compile_end_select(Compilation& c);

}  // namespace torvik::compiler
