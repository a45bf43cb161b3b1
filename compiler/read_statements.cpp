/*
 * Compiles the statements that take DATA items and move the read pointer. Each item pairs a
 * run-time read routine, chosen by the variable's type, with the store of an assignment; a "#"
 * after READ hands the statement to the record file compiler.
 */
#include "compiler/read_statements.h"

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/integer_expressions.h"
#include "compiler/keyword_token.h"
#include "compiler/record_statements.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

// One READ item at the current token: a variable, or PSTR$(integer variable).
void read_item(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  if (tokens.peek() == keyword_token("PSTR$")) {
    tokens.next_expect_open_paren();
    // The letter test comes first, so the name is looked up only where one can start; the type is
    // checked before the reference is compiled.
    if (!is_letter_token(tokens.peek()) || !is_integer_type(c.symbols->peek_name().type()))
      throw CompileError{Message::kTypeMismatch};
    const Variable v = compile_variable_reference(c);
    tokens.expect_close_paren();
    compile_integer_store(c, v, [&] { emit.emit_call(code::ReadDataAddress); });
    return;
  }
  const Variable v = compile_variable_reference(c);
  compile_routine_store(c, v, {code::ReadDataString, code::ReadDataInteger, code::ReadDataFloat});
}

}  // namespace

void compile_read(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  tokens.next();
  if (tokens.at_statement_end()) {
    c.emit->emit_call(code::SkipDataItem);
    return;
  }
  // The "#" stays the current token, because the file form starts by compiling the file number
  // there.
  if (tokens.peek() == '#') return compile_read_from_file(c);
  read_item(c);
  while (tokens.at_comma()) {
    tokens.next();
    read_item(c);
  }
}

void compile_restore(Compilation& c) {
  c.tokens->next();
  if (c.tokens->at_statement_end()) {
    c.emit->emit_call(code::RestoreData);
    return;
  }
  // The count is left in AX: after RESTORE 3 the next READ takes the fourth item.
  c.expressions->integer_expression();
  c.emit->emit_call(code::RestoreDataSkip);
}

}  // namespace torvik::compiler
