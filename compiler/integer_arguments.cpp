/*
 * Compiles operand lists left to right: where two values are needed, the first waits on the stack
 * while the second is evaluated, because an integer expression leaves its result in AX.
 */
#include "compiler/integer_arguments.h"

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/token_reader.h"

namespace torvik::compiler {

void compile_two_integers(Compilation& c) {
  c.expressions->integer_expression();
  c.emit->push(Reg::kAx);
  c.tokens->expect_comma();
  c.expressions->integer_expression();
  c.emit->fetch_left_operand();
}

void compile_point(Compilation& c) {
  c.tokens->expect(token::kOpenParen);
  compile_two_integers(c);
  c.tokens->expect_close_paren();
}

void skip_equals(Compilation& c) {
  if (c.tokens->peek() == token::kEquals) c.tokens->next();
}

void compile_optional_arguments(Compilation& c, std::initializer_list<std::uint16_t> routines) {
  TokenReader& tokens = *c.tokens;
  // The end of the statement is tested before the count, so with two routines "1,2," is accepted
  // while "1,2,3" fails.
  for (const std::uint16_t* routine = routines.begin();; ++routine) {
    if (tokens.at_statement_end()) return;
    if (routine == routines.end()) fail(Message::kSyntax);
    if (!tokens.at_comma()) {
      c.expressions->integer_expression();
      c.emit->emit_call(*routine);
      if (!tokens.at_comma()) return;
    }
    tokens.next();
  }
}

}  // namespace torvik::compiler
