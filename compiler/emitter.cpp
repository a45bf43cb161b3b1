#include "compiler/emitter.h"

#include <bit>

#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

std::uint8_t holds_opcode(Relation relation) {
  switch (relation) {
    case Relation::kLess: return jcc::kJl;
    case Relation::kEqual: return jcc::kJe;
    case Relation::kLessEqual: return jcc::kJle;
    case Relation::kGreater: return jcc::kJg;
    case Relation::kNotEqual: return jcc::kJne;
    case Relation::kGreaterEqual: return jcc::kJge;
    case Relation::kShiftLeft:
    case Relation::kShiftRight: break;
  }
  throw CompileError{Message::kSyntax};
}

bool fits_signed_byte(std::uint16_t value) {
  const auto v = std::int16_t(value);
  return v >= -128 && v <= 127;
}

bool is_load(Tag tag) { return tag == Tag::kMovAxImm || tag == Tag::kMovAxMem; }

}  // namespace

// PUSH AX, then a single load of the right operand: the pushed left operand is still in
// the register the PUSH read, so an exchange takes the PUSH's place.
bool Emitter::right_is_single_load() const { return tag(1) == Tag::kPushAx && is_load(tag(0)); }

void Emitter::fetch_left_operand() {
  if (right_is_single_load()) {
    patch_byte_back(4, opcode::xchg_with_ax(Reg::kBx));
    retag(Tag::kXchgBxAx, 1);
    return;
  }
  pop(Reg::kBx);
}

void Emitter::fetch_element_offset() {
  if (right_is_single_load()) {
    patch_byte_back(4, opcode::xchg_with_ax(Reg::kDi));
    retag(Tag::kNeutral, 1);
    return;
  }
  pop(Reg::kDi);
}

void Emitter::add() {
  if (right_is_single_load()) {
    const Tag right = tag(0);
    const std::uint16_t operand = code_word_back(2);
    // X + X: the left operand is a load of the same variable (MOV AX,[X]; PUSH AX; MOV AX,[X]).
    const bool doubled = right == Tag::kMovAxMem && tag(2) == Tag::kMovAxMem && code_word_back(6) == operand;
    remove(4, 2);
    if (right == Tag::kMovAxImm) return add_ax_imm(operand);
    if (doubled) return emit_sequence(Sequence::kShlAx1);
    return emit_sequence(Sequence::kAddAxMem, {operand});
  }
  fetch_left_operand();
  emit_sequence(Sequence::kAddAxBx);
}

void Emitter::subtract() {
  if (right_is_single_load()) {
    const Tag right = tag(0);
    const std::uint16_t operand = code_word_back(2);
    remove(4, 2);
    if (right == Tag::kMovAxImm) return add_ax_imm(std::uint16_t(-operand));
    return emit_sequence(Sequence::kSubAxMem, {operand});
  }
  fetch_left_operand();
  emit_sequence(Sequence::kSubtract);
}

void Emitter::shift_left_by_power(std::uint16_t power_of_two) {
  const int n = std::countr_zero(power_of_two);
  if (n == 1) emit_sequence(Sequence::kShlAx1);
  if (n > 1) emit_sequence(Sequence::kShlAxCl, {std::uint16_t(n)});
}

void Emitter::multiply() {
  if (tag(1) == Tag::kPushAx && tag(0) == Tag::kMovAxImm && std::has_single_bit(code_word_back(2))) {
    const std::uint16_t factor = code_word_back(2);
    remove(4, 2);
    return shift_left_by_power(factor);
  }
  fetch_left_operand();
  emit_sequence(Sequence::kImulBx);
}

void Emitter::scale(std::uint16_t factor) {
  if (std::has_single_bit(factor)) return shift_left_by_power(factor);
  mov_imm(Reg::kBx, factor);
  emit_sequence(Sequence::kMulBx);
}

void Emitter::divide() {
  fetch_left_operand();
  emit_sequence(Sequence::kDivide);
}

void Emitter::modulo() {
  fetch_left_operand();
  emit_sequence(Sequence::kModulo);
}

void Emitter::bitwise_and() {
  fetch_left_operand();
  emit_sequence(Sequence::kAndAxBx);
}

void Emitter::bitwise_or() {
  fetch_left_operand();
  emit_sequence(Sequence::kOrAxBx);
}

void Emitter::bitwise_xor() {
  fetch_left_operand();
  emit_sequence(Sequence::kXorAxBx);
}

void Emitter::compare(Relation relation) {
  const std::uint8_t skip = jcc::inverted(holds_opcode(relation));
  fetch_left_operand();
  emit_sequence(Sequence::kRelational, {skip});
}

void Emitter::store_integer(std::uint16_t address) {
  const Tag newest = tag(0);
  if (newest == Tag::kMovAxImm) {
    const std::uint16_t value = code_word_back(2);
    remove(3, 1);
    return emit_sequence(Sequence::kStoreImm, {address, value});
  }
  if (newest == Tag::kAddAxImm || newest == Tag::kIncAx || newest == Tag::kDecAx) {
    // X = X + constant: MOV AX,[X] right before the addition.
    const std::uint16_t length = newest == Tag::kAddAxImm ? 3 : 1;
    if (tag(1) == Tag::kMovAxMem && code_word_back(length + 2) == address) {
      const std::uint16_t value = newest == Tag::kAddAxImm ? code_word_back(2) : 0;
      remove(std::uint16_t(length + 3), 2);
      if (newest == Tag::kIncAx) return emit_sequence(Sequence::kIncMem, {address});
      if (newest == Tag::kDecAx) return emit_sequence(Sequence::kDecMem, {address});
      if (fits_signed_byte(value)) return emit_sequence(Sequence::kAddMemImm8, {address, value});
      return emit_sequence(Sequence::kAddMemImm16, {address, value});
    }
  }
  if (newest == Tag::kAddAxMem) {
    const std::uint16_t added = code_word_back(2);
    // X = X + Y: the load becomes one of Y and Y is added in place.
    if (tag(1) == Tag::kMovAxMem && code_word_back(6) == address) {
      remove(4, 1);
      patch_word_back(2, added);
      return emit_sequence(Sequence::kAddMemAx, {address});
    }
    // X = expression + X.
    if (added == address) {
      remove(4, 1);
      return emit_sequence(Sequence::kAddMemAx, {address});
    }
  }
  mov_mem_ax(address);
}

void Emitter::store_integer_element(std::uint16_t displacement) {
  if (tag(0) == Tag::kMovAxImm) {
    const std::uint16_t value = code_word_back(2);
    remove(3, 1);
    return emit_sequence(Sequence::kStoreElementImm, {displacement, value});
  }
  emit_sequence(Sequence::kStoreElement, {displacement});
}

std::uint8_t Emitter::floating_condition_jump() {
  take_back_call(runtime::code::FloatToInteger);
  emit_call(runtime::code::FloatZeroTest);
  return jcc::kJne;
}

std::uint8_t Emitter::condition_jump() {
  if (tag(0) != Tag::kRelational) {
    emit_sequence(Sequence::kOrAxAx);
    return jcc::kJne;
  }
  const std::uint8_t holds = jcc::inverted(code_byte_back(3));
  // Keep the CMP BX,AX; drop MOV AX,0; Jcc +1; DEC AX.
  remove(6, 0);
  retag(Tag::kCmpBxAx, 0);
  // [left] XCHG BX,AX; MOV AX,right; CMP BX,AX: the right operand is compared directly.
  // (A PUSH AX in the XCHG's place would mean BX came from somewhere else.)
  if (tag(2) != Tag::kXchgBxAx || !is_load(tag(1))) return holds;
  const Tag right = tag(1);
  const std::uint16_t operand = code_word_back(4);
  if (right == Tag::kMovAxMem) {
    remove(6, 3);
    emit_sequence(Sequence::kCmpAxMem, {operand});
    return holds;
  }
  if (tag(3) == Tag::kMovAxMem) {
    const std::uint16_t left = code_word_back(8);
    remove(9, 4);
    emit_sequence(Sequence::kCmpMemImm, {left, operand});
    return holds;
  }
  remove(6, 3);
  if (operand == 0 && (holds == jcc::kJe || holds == jcc::kJne)) {
    emit_sequence(Sequence::kOrAxAx);
  } else {
    cmp_ax_imm(operand);
  }
  return holds;
}

}  // namespace torvik::compiler
