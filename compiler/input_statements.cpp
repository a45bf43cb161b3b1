#include "compiler/input_statements.h"

#include <optional>

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/file_statements.h"
#include "compiler/keyword_token.h"
#include "compiler/literals.h"
#include "compiler/print_statement.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

// The position, the options and the prompt after INPUT: the cursor moved, the option
// calls emitted, the prompt literal placed. Returns the prompt's address, none for the
// default prompt.
std::optional<std::uint16_t> options_and_prompt(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  compile_start_position(c);
  for (;;) {
    const Token t = tokens.peek();
    if (t == '!') {
      emit.emit_call(code::InputAutoEnter);
      tokens.next();
    } else if (t == token::kSemicolon) {
      emit.emit_call(code::InputNoNewLine);
      tokens.next();
    } else if (t == '&') {
      c.expressions->next_integer_expression();
      emit.emit_call(code::InputMaxLength);
      tokens.expect_comma();
    } else {
      break;
    }
  }
  if (tokens.peek() != token::kQuote) return std::nullopt;
  const std::uint16_t prompt = place_literal(c);
  tokens.expect(token::kSemicolon);
  return prompt;
}

// One INPUT variable: its field read and stored.
void input_variable(Compilation& c) {
  const Variable v = compile_variable_reference(c);
  compile_routine_store(c, v, {code::InputFieldString, code::InputFieldInteger, code::InputFieldFloat});
}

}  // namespace

void compile_input(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  if (tokens.next() == '#') return compile_input_from_file(c);
  const std::optional<std::uint16_t> prompt = options_and_prompt(c);
  if (prompt) {
    emit.mov_imm(Reg::kSi, *prompt);
    emit.emit_call(code::InputFieldsPrompt);
  } else {
    emit.emit_call(code::InputFieldsDefault);
  }
  input_variable(c);
  while (tokens.at_comma()) {
    tokens.next();
    input_variable(c);
  }
}

void compile_line(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  tokens.next();
  if (tokens.peek() != keyword_token("INPUT")) fail(Message::kSyntax);
  if (tokens.next() == '#') return compile_line_input_from_file(c);
  const std::optional<std::uint16_t> prompt = options_and_prompt(c);
  if (!is_letter_token(tokens.peek()) || c.symbols->peek_name().type() != VarType::kString)
    fail(Message::kTypeMismatch);
  const Variable v = compile_variable_address(c);
  if (v.is_array())
    emit.xchg_ax(Reg::kSi);
  else
    emit.mov_imm(Reg::kSi, v.address);
  if (prompt) emit.mov_imm(Reg::kAx, *prompt);
  emit.mov_imm8(Reg8::kCl, std::uint8_t(v.slot_size - 1));
  if (v.is_array())
    emit.emit_call(prompt ? code::LineInputElementPrompt : code::LineInputElement);
  else
    emit.emit_call(prompt ? code::LineInputVariablePrompt : code::LineInputVariable);
}

}  // namespace torvik::compiler
