#include "compiler/emitter.h"

#include <array>
#include <bit>
#include <cassert>

namespace torvik::compiler {
namespace {

// A fixed sequence: its bytes with zeros where the operands go, and the operand fields.
struct Field {
  std::uint8_t offset;
  std::uint8_t width;  // 1 or 2 bytes
};
struct SequenceEntry {
  std::uint8_t length = 0;
  std::array<std::uint8_t, 8> bytes{};
  std::uint8_t field_count = 0;
  std::array<Field, 2> fields{};
  Tag tag = Tag::kNeutral;
};

constexpr SequenceEntry entry(std::initializer_list<std::uint8_t> bytes, std::initializer_list<Field> fields = {},
                              Tag tag = Tag::kNeutral) {
  SequenceEntry result;
  for (std::uint8_t b : bytes) result.bytes[result.length++] = b;
  for (Field f : fields) result.fields[result.field_count++] = f;
  result.tag = tag;
  return result;
}

constexpr Field kWordAt2{2, 2};
constexpr Field kByteAt4{4, 1};
constexpr Field kWordAt4{4, 2};

// In the order of enum class Sequence.
constexpr std::array kSequences = {
    entry({0xF7, 0xD8}),                                          // kNegAx
    entry({0x0B, 0xC0}),                                          // kOrAxAx
    entry({0xF7, 0xD0}),                                          // kNotAx
    entry({0x33, 0xC0}),                                          // kXorAxAx
    entry({0x88, 0x04}),                                          // kMovSiAl
    entry({0x89, 0x04}),                                          // kMovSiAx
    entry({0x89, 0x07}),                                          // kMovBxAx
    entry({0x8B, 0x04}),                                          // kMovAxSi
    entry({0xF7, 0xE3}),                                          // kMulBx
    entry({0xD1, 0xE0}),                                          // kShlAx1
    entry({0x03, 0xC0}),                                          // kAddAxAx
    entry({0x03, 0xC3}),                                          // kAddAxBx
    entry({0x93, 0x2B, 0xC3}),                                    // kSubtract
    entry({0xF7, 0xEB}),                                          // kImulBx
    entry({0x93, 0x99, 0xF7, 0xFB}),                              // kDivide
    entry({0x93, 0x99, 0xF7, 0xFB, 0x92}),                        // kModulo
    entry({0x23, 0xC3}),                                          // kAndAxBx
    entry({0x0B, 0xC3}),                                          // kOrAxBx
    entry({0x33, 0xC3}),                                          // kXorAxBx
    entry({0xB1, 0x00, 0xD3, 0xE0}, {{1, 1}}),                    // kShlAxCl
    entry({0x3B, 0xD8, 0xB8, 0x00, 0x00, 0x00, 0x01, 0x48}, {{5, 1}}, Tag::kRelational),
    entry({0x8B, 0xEC, 0x39, 0x46, 0x00}),                        // kCaseCompare
    entry({0x8B, 0x84, 0x00, 0x00}, {kWordAt2}),                  // kLoadElement
    entry({0x89, 0x85, 0x00, 0x00}, {kWordAt2}),                  // kStoreElement
    entry({0xC7, 0x85, 0, 0, 0, 0}, {kWordAt2, kWordAt4}),        // kStoreElementImm
    entry({0xC7, 0x06, 0, 0, 0, 0}, {kWordAt2, kWordAt4}),        // kStoreImm
    entry({0x83, 0x06, 0, 0, 0}, {kWordAt2, kByteAt4}),           // kAddMemImm8
    entry({0x81, 0x06, 0, 0, 0, 0}, {kWordAt2, kWordAt4}),        // kAddMemImm16
    entry({0xFF, 0x06, 0, 0}, {kWordAt2}),                        // kIncMem
    entry({0xFF, 0x0E, 0, 0}, {kWordAt2}),                        // kDecMem
    entry({0x81, 0x3E, 0, 0, 0, 0}, {kWordAt2, kWordAt4}),        // kCmpMemImm
    entry({0x3B, 0x06, 0, 0}, {kWordAt2}),                        // kCmpAxMem
    entry({0x01, 0x06, 0, 0}, {kWordAt2}),                        // kAddMemAx
    entry({0x03, 0x06, 0, 0}, {kWordAt2}, Tag::kAddAxMem),        // kAddAxMem
    entry({0x2B, 0x06, 0, 0}, {kWordAt2}),                        // kSubAxMem
    entry({0xC6, 0x06, 0, 0, 0}, {kWordAt2, kByteAt4}),           // kStoreByteImm
    entry({0x00, 0x03, 0xE9, 0x00, 0x00}, {{0, 1}, {3, 2}}),      // kBranch
};
static_assert(kSequences.size() == std::size_t(Sequence::kBranch) + 1);

constexpr std::uint8_t kOpMovImm16 = 0xB8;
constexpr std::uint8_t kOpMovImm8 = 0xB0;
constexpr std::uint8_t kOpPush = 0x50;
constexpr std::uint8_t kOpPop = 0x58;
constexpr std::uint8_t kOpXchgAx = 0x90;
constexpr std::uint8_t kOpXchgBxAx = 0x93;
constexpr std::uint8_t kOpXchgDiAx = 0x97;

std::uint8_t holds_opcode(Relation relation) {
  switch (relation) {
    case Relation::kLess: return jcc::kJl;
    case Relation::kEqual: return jcc::kJe;
    case Relation::kLessEqual: return jcc::kJle;
    case Relation::kGreater: return jcc::kJg;
    case Relation::kNotEqual: return jcc::kJne;
    case Relation::kGreaterEqual: return jcc::kJge;
  }
  throw CompileError{Message::kSyntax};
}

bool fits_signed_byte(std::uint16_t value) {
  const auto v = std::int16_t(value);
  return v >= -128 && v <= 127;
}

bool is_load(Tag tag) { return tag == Tag::kMovAxImm || tag == Tag::kMovAxMem; }

}  // namespace

void Emitter::reset_history() {
  for (std::uint16_t i = 0; i < layout::kEmitHistorySize; ++i) state_.set_byte(layout::kEmitHistory + i, 0);
  newest_ = 0;
  prefixed_ = false;
}

void Emitter::barrier() { record(Tag::kNeutral); }

Tag Emitter::tag(std::uint8_t back) const {
  return Tag(state_.byte(layout::kEmitHistory + std::uint8_t(newest_ - back)));
}

void Emitter::record(Tag tag) {
  if (prefixed_) {
    tag = Tag::kNeutral;
    prefixed_ = false;
  }
  ++newest_;
  state_.set_byte(layout::kEmitHistory + newest_, std::uint8_t(tag));
}

void Emitter::retag(Tag tag, std::uint8_t back) {
  state_.set_byte(layout::kEmitHistory + std::uint8_t(newest_ - back), std::uint8_t(tag));
}

void Emitter::remove(std::uint16_t bytes, std::uint8_t instructions) {
  state_.code_pointer = std::uint16_t(state_.code_pointer - bytes);
  newest_ = std::uint8_t(newest_ - instructions);
}

void Emitter::put(std::uint8_t value) {
  state_.set_byte(state_.code_pointer, value);
  state_.code_pointer = std::uint16_t(state_.code_pointer + 1);
}

void Emitter::put_word(std::uint16_t value) {
  put(std::uint8_t(value));
  put(std::uint8_t(value >> 8));
}

std::uint16_t Emitter::code_word_back(std::uint16_t back) const {
  return state_.word(std::uint16_t(state_.code_pointer - back));
}

void Emitter::emit_byte(std::uint8_t value) {
  put(value);
  record(Tag::kNeutral);
}

void Emitter::emit_word(std::uint16_t value) {
  put_word(value);
  record(Tag::kNeutral);
}

void Emitter::emit_op(std::uint8_t opcode, Tag tag) {
  put(opcode);
  record(tag);
}

void Emitter::emit_op_word(std::uint8_t opcode, std::uint16_t operand, Tag tag) {
  put(opcode);
  put_word(operand);
  record(tag);
}

void Emitter::emit_call(std::uint16_t target) {
  emit_op_word(opcode::kCall, std::uint16_t(target - (state_.code_pointer + 3)), Tag::kCall);
}

void Emitter::emit_jump(std::uint16_t target) {
  emit_op_word(opcode::kJump, std::uint16_t(target - (state_.code_pointer + 3)));
}

void Emitter::emit_sequence(Sequence sequence, std::initializer_list<std::uint16_t> operands) {
  const SequenceEntry& s = kSequences[std::size_t(sequence)];
  assert(operands.size() == s.field_count);
  const std::uint16_t start = state_.code_pointer;
  for (std::uint8_t i = 0; i < s.length; ++i) put(s.bytes[i]);
  const std::uint16_t* operand = operands.begin();
  for (std::uint8_t i = 0; i < s.field_count && operand != operands.end(); ++i, ++operand) {
    const std::uint16_t at = std::uint16_t(start + s.fields[i].offset);
    if (s.fields[i].width == 1) {
      state_.set_byte(at, std::uint8_t(*operand));
    } else {
      state_.set_word(at, *operand);
    }
  }
  record(s.tag);
}

void Emitter::op_mem(std::uint8_t opcode, std::uint8_t modrm, std::uint16_t address) {
  put(opcode);
  put(modrm);
  put_word(address);
  record(Tag::kNeutral);
}

void Emitter::mov_imm(Reg reg, std::uint16_t value) {
  emit_op_word(std::uint8_t(kOpMovImm16 + std::uint8_t(reg)), value, reg == Reg::kAx ? Tag::kMovAxImm : Tag::kNeutral);
}

void Emitter::mov_imm8(Reg8 reg, std::uint8_t value) {
  put(std::uint8_t(kOpMovImm8 + std::uint8_t(reg)));
  put(value);
  record(Tag::kNeutral);
}

void Emitter::mov_ax_mem(std::uint16_t address) { emit_op_word(0xA1, address, Tag::kMovAxMem); }
void Emitter::mov_al_mem(std::uint16_t address) { emit_op_word(0xA0, address); }
void Emitter::mov_mem_ax(std::uint16_t address) { emit_op_word(0xA3, address); }
void Emitter::mov_mem_al(std::uint16_t address) { emit_op_word(0xA2, address); }
void Emitter::mov_mem_dx(std::uint16_t address) { op_mem(0x89, 0x16, address); }
void Emitter::mov_cx_mem(std::uint16_t address) { op_mem(0x8B, 0x0E, address); }
void Emitter::mov_di_mem(std::uint16_t address) { op_mem(0x8B, 0x3E, address); }
void Emitter::pop_mem(std::uint16_t address) { op_mem(0x8F, 0x06, address); }

void Emitter::cs_prefix() {
  emit_byte(0x2E);
  prefixed_ = true;
}

void Emitter::push(Reg reg) {
  emit_op(std::uint8_t(kOpPush + std::uint8_t(reg)), reg == Reg::kAx ? Tag::kPushAx : Tag::kNeutral);
}
void Emitter::pop(Reg reg) { emit_op(std::uint8_t(kOpPop + std::uint8_t(reg))); }
void Emitter::pushf() { emit_op(0x9C); }
void Emitter::xchg_ax(Reg reg) {
  emit_op(std::uint8_t(kOpXchgAx + std::uint8_t(reg)), reg == Reg::kBx ? Tag::kXchgBxAx : Tag::kNeutral);
}
void Emitter::inc_ax() { emit_op(0x40, Tag::kIncAx); }
void Emitter::dec_ax() { emit_op(0x48, Tag::kDecAx); }

void Emitter::add_ax_imm(std::uint16_t value) {
  if (value == 1) return inc_ax();
  if (value == 0xFFFF) return dec_ax();
  emit_op_word(0x05, value, Tag::kAddAxImm);
}

void Emitter::sub_ax_imm(std::uint16_t value) {
  if (value == 1) return dec_ax();
  emit_op_word(0x2D, value);
}

void Emitter::cmp_ax_imm(std::uint16_t value) { emit_op_word(0x3D, value); }
void Emitter::ret() { emit_op(0xC3); }

// PUSH AX, then a single load of the right operand: the pushed left operand is still in
// the register the PUSH read, so an exchange takes the PUSH's place.
bool Emitter::right_is_single_load() const { return tag(1) == Tag::kPushAx && is_load(tag(0)); }

void Emitter::fetch_left_operand() {
  if (right_is_single_load()) {
    state_.set_byte(std::uint16_t(state_.code_pointer - 4), kOpXchgBxAx);
    retag(Tag::kXchgBxAx, 1);
    return;
  }
  pop(Reg::kBx);
}

void Emitter::fetch_element_offset() {
  if (right_is_single_load()) {
    state_.set_byte(std::uint16_t(state_.code_pointer - 4), kOpXchgDiAx);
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
      state_.set_word(std::uint16_t(state_.code_pointer - 2), added);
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

std::uint8_t Emitter::condition_jump() {
  if (tag(0) != Tag::kRelational) {
    emit_sequence(Sequence::kOrAxAx);
    return jcc::kJne;
  }
  const std::uint8_t holds = jcc::inverted(state_.byte(std::uint16_t(state_.code_pointer - 3)));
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

std::uint16_t Emitter::branch(std::uint8_t opcode) {
  emit_sequence(Sequence::kBranch, {opcode, 0});
  return state_.code_pointer;
}

void Emitter::set_jump_target(std::uint16_t after, std::uint16_t target) {
  state_.set_word(std::uint16_t(after - 2), std::uint16_t(target - after));
}

bool Emitter::take_back_call(std::uint16_t target) {
  if (tag(0) != Tag::kCall) return false;
  if (std::uint16_t(state_.code_pointer + code_word_back(2)) != target) return false;
  remove(3, 1);
  return true;
}

}  // namespace torvik::compiler
