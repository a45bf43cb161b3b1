// The statement dispatch of pass 2: the keyword at the start of a statement chooses its
// compiler. The keywords that have a meaning of their own as statements (INKEY$, FN,
// MOUSE, INDEX$, MID$, PSTR$, TIME$, DATE$) are tried first; then the statement keywords
// (group 80h) and the statement functions (group 82h) through two tables indexed by the
// token's low byte. Every token value comes from the keyword table (workspace/keywords.h).
#pragma once

#include "compiler/compilation.h"
#include "program/keywords.h"

namespace torvik::compiler {

// The compiler for a statement that starts with `token`, or nullptr when the keyword
// starts no statement (or its statement is not compiled yet): "Syntax".
StatementCompiler statement_compiler(program::Token token);

// Compiles one statement at the current token: a name starts an assignment, a keyword
// its statement ("Syntax" when it starts none). The statement loop calls it, and so does
// IF for its then-part; it leaves the current token on what follows the statement.
void compile_statement(Compilation& c);

}  // namespace torvik::compiler
