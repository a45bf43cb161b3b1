#include "platform/cpu/opcode_table.h"

namespace pc::opcodes {

namespace {

using enum Form;

constexpr Opcode op(std::string_view mnemonic, Form first = kNone, Form second = kNone) {
  return {Kind::kInstruction, {mnemonic, first, second}, nullptr};
}
constexpr Opcode grouped(const Group& group) { return {Kind::kGroup, {}, &group}; }
constexpr Opcode prefix(Kind kind, std::string_view name) { return {kind, {name}, nullptr}; }
constexpr Opcode escape() { return {Kind::kEscape, {"ESC"}, nullptr}; }

// 80-83: the ALU operation in the reg field, in the order of the 00-3F rows.
constexpr Group alu_group(Form first, Form second) {
  return {{{"ADD", first, second}, {"OR", first, second}, {"ADC", first, second}, {"SBB", first, second},
           {"AND", first, second}, {"SUB", first, second}, {"XOR", first, second}, {"CMP", first, second}}};
}
// D0-D3. /6 sets every bit of the operand (SETMO); with CL as the count it does so only
// when CL is not zero (SETMOC), as every other row leaves a zero count alone.
constexpr Group shift_group(Form first, Form count) {
  const std::string_view set_all = count == kCL ? "SETMOC" : "SETMO";
  return {{{"ROL", first, count}, {"ROR", first, count}, {"RCL", first, count}, {"RCR", first, count},
           {"SHL", first, count}, {"SHR", first, count}, {set_all, first, count}, {"SAR", first, count}}};
}
// F6/F7: /1 is an undocumented copy of TEST.
constexpr Group unary_group(Form operand, Form immediate) {
  return {{{"TEST", operand, immediate}, {"TEST", operand, immediate}, {"NOT", operand}, {"NEG", operand},
           {"MUL", operand}, {"IMUL", operand}, {"DIV", operand}, {"IDIV", operand}}};
}
// FE/FF. The byte forms FE /2-/7 are undocumented and act on the byte as FF does on a
// word; /7 pushes as /6 does.
constexpr Group inc_dec_group(Form operand) {
  return {{{"INC", operand}, {"DEC", operand}, {"CALL", operand}, {"CALL", kMp}, {"JMP", operand}, {"JMP", kMp},
           {"PUSH", operand}, {"PUSH", operand}}};
}
// 8F, C6, C7: the 8086 ignores the reg field; /1-/7 act as the documented /0.
constexpr Group every_reg(Row row) { return {{row, row, row, row, row, row, row, row}}; }

constexpr Group kGroup80 = alu_group(kEb, kIb);
constexpr Group kGroup81 = alu_group(kEv, kIw);
constexpr Group kGroup83 = alu_group(kEv, kIbs);
constexpr Group kGroup8F = every_reg({"POP", kEv});
constexpr Group kGroupC6 = every_reg({"MOV", kEb, kIb});
constexpr Group kGroupC7 = every_reg({"MOV", kEv, kIw});
constexpr Group kGroupD0 = shift_group(kEb, kOne);
constexpr Group kGroupD1 = shift_group(kEv, kOne);
constexpr Group kGroupD2 = shift_group(kEb, kCL);
constexpr Group kGroupD3 = shift_group(kEv, kCL);
constexpr Group kGroupF6 = unary_group(kEb, kIb);
constexpr Group kGroupF7 = unary_group(kEv, kIw);
constexpr Group kGroupFE = inc_dec_group(kEb);
constexpr Group kGroupFF = inc_dec_group(kEv);

constexpr std::array<Opcode, 256> kPrimary = {{
    // 00
    op("ADD", kEb, kGb), op("ADD", kEv, kGv), op("ADD", kGb, kEb), op("ADD", kGv, kEv),
    op("ADD", kAL, kIb), op("ADD", kAX, kIw), op("PUSH", kES), op("POP", kES),
    op("OR", kEb, kGb), op("OR", kEv, kGv), op("OR", kGb, kEb), op("OR", kGv, kEv),
    op("OR", kAL, kIb), op("OR", kAX, kIw), op("PUSH", kCS), op("POP", kCS),  // 0F: the 8086 pops CS
    // 10
    op("ADC", kEb, kGb), op("ADC", kEv, kGv), op("ADC", kGb, kEb), op("ADC", kGv, kEv),
    op("ADC", kAL, kIb), op("ADC", kAX, kIw), op("PUSH", kSS), op("POP", kSS),
    op("SBB", kEb, kGb), op("SBB", kEv, kGv), op("SBB", kGb, kEb), op("SBB", kGv, kEv),
    op("SBB", kAL, kIb), op("SBB", kAX, kIw), op("PUSH", kDS), op("POP", kDS),
    // 20
    op("AND", kEb, kGb), op("AND", kEv, kGv), op("AND", kGb, kEb), op("AND", kGv, kEv),
    op("AND", kAL, kIb), op("AND", kAX, kIw), prefix(Kind::kSegmentPrefix, "ES"), op("DAA"),
    op("SUB", kEb, kGb), op("SUB", kEv, kGv), op("SUB", kGb, kEb), op("SUB", kGv, kEv),
    op("SUB", kAL, kIb), op("SUB", kAX, kIw), prefix(Kind::kSegmentPrefix, "CS"), op("DAS"),
    // 30
    op("XOR", kEb, kGb), op("XOR", kEv, kGv), op("XOR", kGb, kEb), op("XOR", kGv, kEv),
    op("XOR", kAL, kIb), op("XOR", kAX, kIw), prefix(Kind::kSegmentPrefix, "SS"), op("AAA"),
    op("CMP", kEb, kGb), op("CMP", kEv, kGv), op("CMP", kGb, kEb), op("CMP", kGv, kEv),
    op("CMP", kAL, kIb), op("CMP", kAX, kIw), prefix(Kind::kSegmentPrefix, "DS"), op("AAS"),
    // 40
    op("INC", kZw), op("INC", kZw), op("INC", kZw), op("INC", kZw),
    op("INC", kZw), op("INC", kZw), op("INC", kZw), op("INC", kZw),
    op("DEC", kZw), op("DEC", kZw), op("DEC", kZw), op("DEC", kZw),
    op("DEC", kZw), op("DEC", kZw), op("DEC", kZw), op("DEC", kZw),
    // 50
    op("PUSH", kZw), op("PUSH", kZw), op("PUSH", kZw), op("PUSH", kZw),
    op("PUSH", kZw), op("PUSH", kZw), op("PUSH", kZw), op("PUSH", kZw),
    op("POP", kZw), op("POP", kZw), op("POP", kZw), op("POP", kZw),
    op("POP", kZw), op("POP", kZw), op("POP", kZw), op("POP", kZw),
    // 60: the 8086 decodes 60-6F as 70-7F
    op("JO", kJb), op("JNO", kJb), op("JB", kJb), op("JAE", kJb),
    op("JE", kJb), op("JNE", kJb), op("JBE", kJb), op("JA", kJb),
    op("JS", kJb), op("JNS", kJb), op("JP", kJb), op("JNP", kJb),
    op("JL", kJb), op("JGE", kJb), op("JLE", kJb), op("JG", kJb),
    // 70
    op("JO", kJb), op("JNO", kJb), op("JB", kJb), op("JAE", kJb),
    op("JE", kJb), op("JNE", kJb), op("JBE", kJb), op("JA", kJb),
    op("JS", kJb), op("JNS", kJb), op("JP", kJb), op("JNP", kJb),
    op("JL", kJb), op("JGE", kJb), op("JLE", kJb), op("JG", kJb),
    // 80: 82 is a copy of 80
    grouped(kGroup80), grouped(kGroup81), grouped(kGroup80), grouped(kGroup83),
    op("TEST", kEb, kGb), op("TEST", kEv, kGv), op("XCHG", kEb, kGb), op("XCHG", kEv, kGv),
    op("MOV", kEb, kGb), op("MOV", kEv, kGv), op("MOV", kGb, kEb), op("MOV", kGv, kEv),
    op("MOV", kEv, kSw), op("LEA", kGv, kM), op("MOV", kSw, kEv), grouped(kGroup8F),
    // 90
    op("NOP"), op("XCHG", kAX, kZw), op("XCHG", kAX, kZw), op("XCHG", kAX, kZw),
    op("XCHG", kAX, kZw), op("XCHG", kAX, kZw), op("XCHG", kAX, kZw), op("XCHG", kAX, kZw),
    op("CBW"), op("CWD"), op("CALL", kAp), op("WAIT"),
    op("PUSHF"), op("POPF"), op("SAHF"), op("LAHF"),
    // A0
    op("MOV", kAL, kOb), op("MOV", kAX, kOw), op("MOV", kOb, kAL), op("MOV", kOw, kAX),
    op("MOVSB"), op("MOVSW"), op("CMPSB"), op("CMPSW"),
    op("TEST", kAL, kIb), op("TEST", kAX, kIw), op("STOSB"), op("STOSW"),
    op("LODSB"), op("LODSW"), op("SCASB"), op("SCASW"),
    // B0
    op("MOV", kZb, kIb), op("MOV", kZb, kIb), op("MOV", kZb, kIb), op("MOV", kZb, kIb),
    op("MOV", kZb, kIb), op("MOV", kZb, kIb), op("MOV", kZb, kIb), op("MOV", kZb, kIb),
    op("MOV", kZw, kIw), op("MOV", kZw, kIw), op("MOV", kZw, kIw), op("MOV", kZw, kIw),
    op("MOV", kZw, kIw), op("MOV", kZw, kIw), op("MOV", kZw, kIw), op("MOV", kZw, kIw),
    // C0: the 8086 decodes C0, C1, C8, C9 as C2, C3, CA, CB
    op("RET", kIw), op("RET"), op("RET", kIw), op("RET"),
    op("LES", kGv, kMp), op("LDS", kGv, kMp), grouped(kGroupC6), grouped(kGroupC7),
    op("RETF", kIw), op("RETF"), op("RETF", kIw), op("RETF"),
    op("INT", kThree), op("INT", kIb), op("INTO"), op("IRET"),
    // D0: D6 sets AL from CF (undocumented)
    grouped(kGroupD0), grouped(kGroupD1), grouped(kGroupD2), grouped(kGroupD3),
    op("AAM", kIb), op("AAD", kIb), op("SALC"), op("XLAT"),
    escape(), escape(), escape(), escape(), escape(), escape(), escape(), escape(),
    // E0
    op("LOOPNE", kJb), op("LOOPE", kJb), op("LOOP", kJb), op("JCXZ", kJb),
    op("IN", kAL, kIb), op("IN", kAX, kIb), op("OUT", kIb, kAL), op("OUT", kIb, kAX),
    op("CALL", kJw), op("JMP", kJw), op("JMP", kAp), op("JMP", kJb),
    op("IN", kAL, kDX), op("IN", kAX, kDX), op("OUT", kDX, kAL), op("OUT", kDX, kAX),
    // F0: F1 is an undocumented copy of LOCK
    prefix(Kind::kLockPrefix, "LOCK"), prefix(Kind::kLockPrefix, "LOCK"),
    prefix(Kind::kRepPrefix, "REPNE"), prefix(Kind::kRepPrefix, "REP"),
    op("HLT"), op("CMC"), grouped(kGroupF6), grouped(kGroupF7),
    op("CLC"), op("STC"), op("CLI"), op("STI"),
    op("CLD"), op("STD"), grouped(kGroupFE), grouped(kGroupFF),
}};

constexpr bool every_entry_named() {
  for (const Opcode& entry : kPrimary) {
    if (entry.kind == Kind::kGroup ? entry.group == nullptr : entry.row.mnemonic.empty()) return false;
  }
  return true;
}
static_assert(every_entry_named());

}  // namespace

const Opcode& primary(uint8_t opcode) { return kPrimary[opcode]; }

const Row& row_of(const Opcode& entry, uint8_t modrm) {
  return entry.kind == Kind::kGroup ? (*entry.group)[(modrm >> 3) & 7] : entry.row;
}

}  // namespace pc::opcodes
