#include "compiler/index_statements.h"

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/string_expressions.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

// "(" n ")" at the current token: n in AX.
void element_number(Compilation& c) {
  c.tokens->expect(token::kOpenParen);
  c.expressions->integer_expression();
  c.tokens->expect_close_paren();
}

}  // namespace

void compile_index_statement(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  const Token form = tokens.next();
  std::uint16_t routine = code::IndexAssign;
  if (form != token::kOpenParen) {
    const Token letter = form | 0x20;  // I or D in either case
    tokens.next();
    if (letter == 'd') {
      element_number(c);
      emit.emit_call(code::IndexDelete);
      return;
    }
    if (letter != 'i') throw CompileError{Message::kSyntax};
    routine = code::IndexInsert;
  }
  element_number(c);
  emit.push(Reg::kAx);
  tokens.expect(token::kEquals);
  compile_string_expression(c);
  emit.pop(Reg::kAx);
  emit.emit_call(routine);
}

void compile_index_find(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  tokens.next_expect_open_paren();
  const std::size_t key = tokens.position();
  // The start is compiled first: its expression may use the accumulator that the key is
  // built in (INSTR, a string comparison, a string FN).
  const std::size_t comma = tokens.top_level_comma();
  if (comma == 0) {
    compile_string_expression(c);
    tokens.expect_close_paren();
    emit.mov_imm(Reg::kAx, 0);
  } else {
    tokens.seek(comma);
    c.expressions->next_integer_expression();
    emit.push(Reg::kAx);
    const std::size_t end = tokens.position();
    tokens.seek(key);
    compile_string_expression(c);
    if (tokens.at_comma()) tokens.seek(end);
    tokens.expect_close_paren();
    emit.pop(Reg::kAx);
  }
  emit.emit_call(code::IndexFind);
}

}  // namespace torvik::compiler
