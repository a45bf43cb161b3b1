/*
 * Compiles the seeding of the random generator: a bare statement becomes one clock call, otherwise
 * the expression's code leaves the seed in AX for Randomize.
 */
#include "compiler/randomize_statement.h"

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {

void compile_randomize(Compilation& c) {
  c.tokens->next();
  if (c.tokens->at_statement_end()) {
    c.emit->emit_call(runtime::code::RandomizeFromClock);
    return;
  }
  c.expressions->integer_expression();
  c.emit->emit_call(runtime::code::Randomize);
}

}  // namespace torvik::compiler
