#include "compiler/instruction_encoder.h"

#include <array>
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

}  // namespace

void InstructionEncoder::reset_history() {
  for (std::uint16_t i = 0; i < layout::kEmitHistorySize; ++i) state_.set_byte(layout::kEmitHistory + i, 0);
  newest_ = 0;
  prefixed_ = false;
}

void InstructionEncoder::barrier() { record(Tag::kNeutral); }

Tag InstructionEncoder::tag(std::uint8_t back) const {
  return Tag(state_.byte(layout::kEmitHistory + std::uint8_t(newest_ - back)));
}

void InstructionEncoder::record(Tag tag) {
  if (prefixed_) {
    tag = Tag::kNeutral;
    prefixed_ = false;
  }
  ++newest_;
  state_.set_byte(layout::kEmitHistory + newest_, std::uint8_t(tag));
}

void InstructionEncoder::retag(Tag tag, std::uint8_t back) {
  state_.set_byte(layout::kEmitHistory + std::uint8_t(newest_ - back), std::uint8_t(tag));
}

void InstructionEncoder::remove(std::uint16_t bytes, std::uint8_t instructions) {
  state_.code_pointer = std::uint16_t(state_.code_pointer - bytes);
  newest_ = std::uint8_t(newest_ - instructions);
}

void InstructionEncoder::put(std::uint8_t value) {
  state_.set_byte(state_.code_pointer, value);
  state_.code_pointer = std::uint16_t(state_.code_pointer + 1);
}

void InstructionEncoder::put_word(std::uint16_t value) {
  put(std::uint8_t(value));
  put(std::uint8_t(value >> 8));
}

std::uint8_t InstructionEncoder::code_byte_back(std::uint16_t back) const {
  return state_.byte(std::uint16_t(state_.code_pointer - back));
}

std::uint16_t InstructionEncoder::code_word_back(std::uint16_t back) const {
  return state_.word(std::uint16_t(state_.code_pointer - back));
}

void InstructionEncoder::patch_byte_back(std::uint16_t back, std::uint8_t value) {
  state_.set_byte(std::uint16_t(state_.code_pointer - back), value);
}

void InstructionEncoder::patch_word_back(std::uint16_t back, std::uint16_t value) {
  state_.set_word(std::uint16_t(state_.code_pointer - back), value);
}

void InstructionEncoder::emit_byte(std::uint8_t value) {
  put(value);
  record(Tag::kNeutral);
}

void InstructionEncoder::emit_word(std::uint16_t value) {
  put_word(value);
  record(Tag::kNeutral);
}

void InstructionEncoder::emit_op(std::uint8_t opcode, Tag tag) {
  put(opcode);
  record(tag);
}

void InstructionEncoder::emit_op_word(std::uint8_t opcode, std::uint16_t operand, Tag tag) {
  put(opcode);
  put_word(operand);
  record(tag);
}

void InstructionEncoder::emit_call(std::uint16_t target) {
  emit_op_word(opcode::kCall, std::uint16_t(target - (state_.code_pointer + 3)), Tag::kCall);
}

void InstructionEncoder::emit_jump(std::uint16_t target) {
  emit_op_word(opcode::kJump, std::uint16_t(target - (state_.code_pointer + 3)));
}

void InstructionEncoder::emit_sequence(Sequence sequence, std::initializer_list<std::uint16_t> operands) {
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

void InstructionEncoder::op_mem(std::uint8_t opcode, std::uint8_t modrm, std::uint16_t address) {
  put(opcode);
  put(modrm);
  put_word(address);
  record(Tag::kNeutral);
}

void InstructionEncoder::mov_imm(Reg reg, std::uint16_t value) {
  emit_op_word(std::uint8_t(kOpMovImm16 + std::uint8_t(reg)), value, reg == Reg::kAx ? Tag::kMovAxImm : Tag::kNeutral);
}

void InstructionEncoder::mov_imm8(Reg8 reg, std::uint8_t value) {
  put(std::uint8_t(kOpMovImm8 + std::uint8_t(reg)));
  put(value);
  record(Tag::kNeutral);
}

void InstructionEncoder::mov_ax_mem(std::uint16_t address) { emit_op_word(0xA1, address, Tag::kMovAxMem); }
void InstructionEncoder::mov_al_mem(std::uint16_t address) { emit_op_word(0xA0, address); }
void InstructionEncoder::mov_mem_ax(std::uint16_t address) { emit_op_word(0xA3, address); }
void InstructionEncoder::mov_mem_al(std::uint16_t address) { emit_op_word(0xA2, address); }
void InstructionEncoder::mov_mem_dx(std::uint16_t address) { op_mem(0x89, 0x16, address); }
void InstructionEncoder::mov_cx_mem(std::uint16_t address) { op_mem(0x8B, 0x0E, address); }
void InstructionEncoder::mov_di_mem(std::uint16_t address) { op_mem(0x8B, 0x3E, address); }
void InstructionEncoder::pop_mem(std::uint16_t address) { op_mem(0x8F, 0x06, address); }
void InstructionEncoder::push_mem(std::uint16_t address) { op_mem(0xFF, 0x36, address); }

void InstructionEncoder::cs_prefix() {
  emit_byte(0x2E);
  prefixed_ = true;
}

void InstructionEncoder::push(Reg reg) {
  emit_op(std::uint8_t(kOpPush + std::uint8_t(reg)), reg == Reg::kAx ? Tag::kPushAx : Tag::kNeutral);
}
void InstructionEncoder::pop(Reg reg) { emit_op(std::uint8_t(kOpPop + std::uint8_t(reg))); }
void InstructionEncoder::pushf() { emit_op(0x9C); }
void InstructionEncoder::xchg_ax(Reg reg) {
  emit_op(opcode::xchg_with_ax(reg), reg == Reg::kBx ? Tag::kXchgBxAx : Tag::kNeutral);
}
void InstructionEncoder::inc_ax() { emit_op(0x40, Tag::kIncAx); }
void InstructionEncoder::dec_ax() { emit_op(0x48, Tag::kDecAx); }

void InstructionEncoder::add_ax_imm(std::uint16_t value) {
  if (value == 1) return inc_ax();
  if (value == 0xFFFF) return dec_ax();
  emit_op_word(0x05, value, Tag::kAddAxImm);
}

void InstructionEncoder::sub_ax_imm(std::uint16_t value) {
  if (value == 1) return dec_ax();
  emit_op_word(0x2D, value);
}

void InstructionEncoder::cmp_ax_imm(std::uint16_t value) { emit_op_word(0x3D, value); }
void InstructionEncoder::ret() { emit_op(0xC3); }

std::uint16_t InstructionEncoder::branch(std::uint8_t opcode) {
  emit_sequence(Sequence::kBranch, {opcode, 0});
  return state_.code_pointer;
}

void InstructionEncoder::set_jump_target(std::uint16_t after, std::uint16_t target) {
  state_.set_word(std::uint16_t(after - 2), std::uint16_t(target - after));
}

bool InstructionEncoder::take_back_call(std::uint16_t target) {
  if (tag(0) != Tag::kCall) return false;
  if (std::uint16_t(state_.code_pointer + code_word_back(2)) != target) return false;
  remove(3, 1);
  return true;
}

std::optional<std::uint16_t> InstructionEncoder::take_back_constant() {
  if (tag(0) != Tag::kMovAxImm) return std::nullopt;
  const std::uint16_t value = code_word_back(2);
  remove(3, 1);
  return value;
}

}  // namespace torvik::compiler