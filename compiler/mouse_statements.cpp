/*
 * Each form evaluates one integer argument into AX, then either calls a run-time routine or stores
 * the value directly. Two helpers hold the shared syntax, one for the argument in parentheses and
 * one for the optional equals sign.
 */
#include "compiler/mouse_statements.h"

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/keyword_token.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;
namespace state = runtime::state;

const Token kMouse = keyword_token("MOUSE");

// "(n)" after the current token, into AX.
void parenthesised_argument(Compilation& c) {
  c.tokens->next_expect_open_paren();
  c.expressions->integer_expression();
  c.tokens->expect_close_paren();
}

// The argument after the keyword, with an optional "=" before it, into AX.
void argument_after_equals(Compilation& c) {
  c.tokens->next();
  if (c.tokens->peek() == token::kEquals) c.tokens->next();
  c.expressions->integer_expression();
}

}  // namespace

void compile_mouse_function(Compilation& c) {
  parenthesised_argument(c);
  c.emit->emit_call(code::MouseSlot);
}

void compile_mouse_statement(Compilation& c) {
  parenthesised_argument(c);
  c.emit->emit_call(code::MouseStatement);
}

void compile_cursor(Compilation& c) {
  argument_after_equals(c);
  c.emit->emit_call(code::CursorType);
}

bool compile_def_mouse(Compilation& c) {
  // Tested before the reader moves, so the caller can still try another DEF form on the same word.
  if (c.tokens->peek() != kMouse) return false;
  argument_after_equals(c);
  // Only the low byte is stored: an argument of 258 stores 2.
  c.emit->mov_mem_al(state::pointerDevice);
  return true;
}

}  // namespace torvik::compiler
