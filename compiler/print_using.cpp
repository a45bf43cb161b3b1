#include "compiler/print_using.h"

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/string_expressions.h"
#include "compiler/symbols.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "compiler/type_scan.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {

namespace code = runtime::code;

namespace {

}  // namespace

void compile_print_using(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  tokens.next();
  const std::size_t format = tokens.position();
  const Token first = tokens.peek();
  const bool computes = first != token::kQuote && !(is_letter_token(first) && !c.symbols->peek_name().is_array());
  while (!tokens.at_statement_end() && tokens.peek() != token::kSemicolon) pass_group(tokens);
  tokens.expect(token::kSemicolon);
  c.expressions->float_expression();
  const std::size_t end = tokens.position();
  tokens.seek(format);
  if (computes) c.emit->emit_call(code::PushFloat);
  compile_data_string_operand(c, StringBuffer::kAccumulator);
  if (tokens.peek() != token::kSemicolon) fail(Message::kTooComplex);  // more than one operand
  if (computes) c.emit->emit_call(code::PopFloatA);
  tokens.seek(end);
  c.emit->emit_call(code::PrintUsing);
}

}  // namespace torvik::compiler
