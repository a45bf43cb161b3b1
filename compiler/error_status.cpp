#include "compiler/error_status.h"

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {

void compile_error_function(Compilation& c) {
  c.tokens->next();
  c.emit->mov_ax_mem(runtime::state::fileErrorStatus);
}

void compile_error_statement(Compilation& c) {
  if (c.tokens->next() != token::kEquals) fail(Message::kSyntax);
  c.expressions->next_integer_expression();
  c.emit->mov_mem_ax(runtime::state::fileErrorStatus);
}

}  // namespace torvik::compiler
