/*
 * Compiles the statements that store a string or its address. The target's address is worked out
 * first and, where later code would overwrite it, kept on the run-time stack while the string
 * expression fills the accumulator. The registers are then loaded for the run-time's store call,
 * so pops must mirror pushes.
 */
#include "compiler/string_statements.h"

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/literals.h"
#include "compiler/string_expressions.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

// CL = the longest string the variable's slot holds.
void pass_slot_length(Emitter& emit, const Variable& v) { emit.mov_imm8(Reg8::kCl, std::uint8_t(v.slot_size - 1)); }

// The string expression after "=".
void assigned_expression(Compilation& c) {
  c.tokens->expect(token::kEquals);
  compile_string_expression(c);
}

}  // namespace

void compile_string_assignment(Compilation& c, const Variable& v) {
  compile_string_store(c, v, [&] { assigned_expression(c); });
}

// `value` emits its code between the saving of an element's address and its reloading, so that
// code must leave the stack balanced. A simple variable's address is a constant and needs no
// saving.
void compile_string_store(Compilation& c, const Variable& v, const std::function<void()>& value) {
  Emitter& emit = *c.emit;
  if (!v.is_array()) {
    value();
    emit.mov_imm(Reg::kDi, v.address);
    pass_slot_length(emit, v);
    emit.emit_call(code::StoreString);
    return;
  }
  if (v.huge) emit.push(Reg::kDx);
  emit.push(Reg::kAx);
  value();
  // The offset was pushed last, so it comes back before a huge array's DX. For other arrays the
  // paragraph is a constant, loaded only now because the expression may use DX.
  emit.fetch_element_offset();
  if (v.huge) emit.pop(Reg::kDx);
  else emit.mov_imm(Reg::kDx, v.address);
  pass_slot_length(emit, v);
  emit.emit_call(code::StoreStringElement);
}

void compile_mid_statement(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  tokens.next_expect_open_paren();
  if (!is_letter_token(tokens.peek()) || c.symbols->peek_name().type() != VarType::kString)
    fail(Message::kVariable);
  const Variable v = compile_variable_address(c);
  if (v.is_array()) emit.push(Reg::kDx);
  else emit.mov_imm(Reg::kAx, v.address);
  emit.push(Reg::kAx);
  tokens.expect_comma();
  c.expressions->integer_expression();
  emit.push(Reg::kAx);
  if (tokens.at_comma()) c.expressions->next_integer_expression();
  else emit.mov_imm(Reg::kAx, kLongestString);
  emit.push(Reg::kAx);
  tokens.expect_close_paren();
  assigned_expression(c);
  // The pushes in reverse: length, position, the target's offset, then an element's paragraph.
  emit.pop(Reg::kCx);
  emit.pop(Reg::kAx);
  emit.pop(Reg::kDi);
  if (v.is_array()) emit.pop(Reg::kDx);
  emit.emit_call(v.is_array() ? code::AssignPartElement : code::AssignPart);
}

void compile_pstr_statement(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  tokens.next_expect_open_paren();
  if (!is_letter_token(tokens.peek()) || !is_integer_type(c.symbols->peek_name().type()))
    fail(Message::kTypeMismatch);
  const Variable v = compile_variable_address(c);
  if (!v.is_array()) emit.mov_imm(Reg::kAx, v.address);
  tokens.expect_close_paren();
  tokens.expect(token::kEquals);
  // Only a literal or a string variable has an address of its own to store.
  const Token t = tokens.peek();
  if (t == token::kQuote) {
    emit.mov_imm(Reg::kSi, place_literal(c));
  } else if (is_letter_token(t) && c.symbols->peek_name().type() == VarType::kString &&
             !c.symbols->peek_name().is_array()) {
    emit.mov_imm(Reg::kSi, c.symbols->lookup(c.symbols->read_name()).address);
  } else {
    fail(Message::kTypeMismatch);
  }
  // AX holds the target's address and SI the string's; exchanged, they suit the MOV [SI],AX that
  // follows.
  emit.xchg_ax(Reg::kSi);
  emit.emit_sequence(Sequence::kMovSiAx);
}

}  // namespace torvik::compiler
