// The INDEX$ list in compiled programs: the statements that change it and INDEXF, which
// searches it. (INDEX$(n) as a string term is a simple string function of
// string_expressions.h; CLEAR INDEX$ is part of CLEAR.)
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// At the INDEX$ token: INDEX$(n) = s (replace), INDEX$ I(n) = s (insert) or INDEX$ D(n)
// (delete); n an integer expression, s a string expression.
void compile_index_statement(Compilation& c);

// At the INDEXF token: INDEXF(string expression [, start]), AX = the number of the first
// element from start (0 when omitted) that begins with the string, -1 for none.
void compile_index_find(Compilation& c);

}  // namespace torvik::compiler
