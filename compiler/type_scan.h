// The scan that decides, before any code is generated, whether an expression is compiled in
// integer or in floating mode: its tokens are examined up to the expression's end.
#pragma once

#include "compiler/compilation.h"
#include "compiler/token_reader.h"

namespace torvik::compiler {

// The mode the expression at the current token needs; the reader is left where it was.
ExpressionMode scan_expression_mode(Compilation& c);

// Moves past the parenthesised group at the current "(", nested groups and strings included.
void pass_group(TokenReader& tokens);

}  // namespace torvik::compiler
