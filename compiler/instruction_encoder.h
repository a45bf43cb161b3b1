// The instruction encoder: 8086 instructions appended at CodePointer in the output
// segment, and the EmitHistory ring with one tag per instruction, which lets the peephole
// steps (emitter.h) look back at the newest instructions and take back bytes at the end of
// the code.
//
// Offsets are in the output segment, which becomes the image's code segment: a run-time
// routine's address (runtime::code::...) is a CALL or JMP target as it is.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "compiler/compile_state.h"

namespace torvik::compiler {

// The instruction kinds the peephole steps tell apart. kNeutral stands for everything
// else: raw bytes, other instructions, and the start of a statement.
enum class Tag : std::uint8_t {
  kNeutral = 0,
  kPushAx,
  kMovAxImm,    // MOV AX,imm16 (3 bytes)
  kMovAxMem,    // MOV AX,[mem] (3 bytes)
  kXchgBxAx,    // 1 byte
  kAddAxImm,    // ADD AX,imm16 (3 bytes)
  kIncAx,
  kDecAx,
  kAddAxMem,    // ADD AX,[mem] (4 bytes)
  kRelational,  // CMP BX,AX; MOV AX,0; Jcc +1; DEC AX (8 bytes)
  kCmpBxAx,     // 2 bytes
  kCall,        // CALL rel16, so that a conversion call can be taken back
};

// 16-bit registers by their 8086 register number (the low bits of B8h+r, 50h+r, 58h+r, 90h+r).
enum class Reg : std::uint8_t { kAx = 0, kCx = 1, kDx = 2, kBx = 3, kSi = 6, kDi = 7 };
// The byte registers MOV r8,imm8 loads (B0h+r).
enum class Reg8 : std::uint8_t { kCl = 1, kDl = 2, kBl = 3 };

// The fixed sequences, copied from a table; the ones with operands get them filled in by
// emit_sequence in the order listed.
enum class Sequence : std::uint8_t {
  kNegAx,              // F7 D8
  kOrAxAx,             // 0B C0
  kNotAx,              // F7 D0
  kXorAxAx,            // 33 C0
  kMovSiAl,            // 88 04        MOV [SI],AL
  kMovSiAx,            // 89 04        MOV [SI],AX
  kMovBxAx,            // 89 07        MOV [BX],AX
  kMovAxSi,            // 8B 04        MOV AX,[SI]
  kMulBx,              // F7 E3
  kShlAx1,             // D1 E0
  kAddAxAx,            // 03 C0
  kAddAxBx,            // 03 C3
  kSubtract,           // 93 2B C3     XCHG BX,AX; SUB AX,BX
  kImulBx,             // F7 EB
  kDivide,             // 93 99 F7 FB  XCHG BX,AX; CWD; IDIV BX
  kModulo,             // 93 99 F7 FB 92
  kAndAxBx,            // 23 C3
  kOrAxBx,             // 0B C3
  kXorAxBx,            // 33 C3
  kShlAxCl,            // B1 n D3 E0   MOV CL,n; SHL AX,CL                  (n)
  kRelational,         // 3B D8 B8 00 00 cc 01 48                          (cc: skips the DEC AX)
  kCaseCompare,        // 8B EC 39 46 00  MOV BP,SP; CMP [BP+0],AX
  kLoadElement,        // 8B 84 disp   MOV AX,[SI+disp16]                   (disp)
  kStoreElement,       // 89 85 disp   MOV [DI+disp16],AX                   (disp)
  kStoreElementImm,    // C7 85 disp imm                                    (disp, imm)
  kStoreImm,           // C7 06 mem imm MOV WORD PTR [mem],imm16            (mem, imm)
  kAddMemImm8,         // 83 06 mem ib                                      (mem, ib)
  kAddMemImm16,        // 81 06 mem iw                                      (mem, iw)
  kIncMem,             // FF 06 mem                                         (mem)
  kDecMem,             // FF 0E mem                                         (mem)
  kCmpMemImm,          // 81 3E mem iw                                      (mem, iw)
  kCmpAxMem,           // 3B 06 mem                                         (mem)
  kAddMemAx,           // 01 06 mem    ADD [mem],AX                         (mem)
  kAddAxMem,           // 03 06 mem                                         (mem)
  kSubAxMem,           // 2B 06 mem                                         (mem)
  kStoreByteImm,       // C6 06 mem ib MOV BYTE PTR [mem],imm8              (mem, ib)
  kBranch,             // cc 03 E9 lo hi  Jcc +3; JMP rel16                 (cc, rel16)
};

// The near CALL and JMP opcodes (rel16), which line references carry too.
namespace opcode {
inline constexpr std::uint8_t kCall = 0xE8;
inline constexpr std::uint8_t kJump = 0xE9;
// XCHG r16,AX: one byte.
inline constexpr std::uint8_t xchg_with_ax(Reg reg) { return std::uint8_t(0x90 + std::uint8_t(reg)); }
}  // namespace opcode

// Conditional jump opcodes; a condition's opposite differs in the lowest bit.
namespace jcc {
inline constexpr std::uint8_t kJe = 0x74;
inline constexpr std::uint8_t kJne = 0x75;
inline constexpr std::uint8_t kJl = 0x7C;
inline constexpr std::uint8_t kJge = 0x7D;
inline constexpr std::uint8_t kJle = 0x7E;
inline constexpr std::uint8_t kJg = 0x7F;
inline constexpr std::uint8_t inverted(std::uint8_t opcode) { return opcode ^ 1; }
}  // namespace jcc

class InstructionEncoder {
 public:
  explicit InstructionEncoder(CompileState& state) : state_(state) {}

  // The ring filled with zeros (start of pass 2).
  void reset_history();
  // Records the neutral tag, so no peephole step looks back past this point. The driver
  // calls it at the start of every statement; call it as well wherever a jump is made to
  // land in the middle of a statement's code.
  void barrier();

  std::uint16_t here() const { return state_.code_pointer; }
  // The newest tag (back = 0) or an older one.
  Tag tag(std::uint8_t back = 0) const;

  // The emitter operations.
  void emit_byte(std::uint8_t value);                  // raw: neutral tag
  void emit_word(std::uint16_t value);                 // raw: neutral tag
  void emit_op(std::uint8_t opcode, Tag tag = Tag::kNeutral);
  void emit_op_word(std::uint8_t opcode, std::uint16_t operand, Tag tag = Tag::kNeutral);
  void emit_call(std::uint16_t target);                // E8 rel16
  void emit_jump(std::uint16_t target);                // E9 rel16
  void emit_sequence(Sequence sequence, std::initializer_list<std::uint16_t> operands = {});

  // Named instructions.
  void mov_imm(Reg reg, std::uint16_t value);          // MOV r16,imm16
  void mov_imm8(Reg8 reg, std::uint8_t value);         // MOV r8,imm8
  void mov_ax_mem(std::uint16_t address);              // A1
  void mov_al_mem(std::uint16_t address);              // A0
  void mov_mem_ax(std::uint16_t address);              // A3
  void mov_mem_al(std::uint16_t address);              // A2
  void mov_mem_dx(std::uint16_t address);              // 89 16
  void mov_cx_mem(std::uint16_t address);              // 8B 0E
  void mov_di_mem(std::uint16_t address);              // 8B 3E
  void pop_mem(std::uint16_t address);                 // 8F 06
  void push_mem(std::uint16_t address);                // FF 36
  // 2Eh: the next instruction's memory operand is in the run-time's code segment. That
  // instruction is tagged neutral, so no peephole step removes it without its prefix.
  void cs_prefix();
  void push(Reg reg);
  void pop(Reg reg);
  void pushf();
  void xchg_ax(Reg reg);                               // XCHG r16,AX (BX, SI, DI, CX)
  void inc_ax();
  void dec_ax();
  void add_ax_imm(std::uint16_t value);                // INC AX for 1, DEC AX for FFFFh
  void sub_ax_imm(std::uint16_t value);                // DEC AX for 1
  void cmp_ax_imm(std::uint16_t value);
  void ret();

  // Jcc +3; JMP rel16 with the JMP's operand to be patched; returns the address after it.
  std::uint16_t branch(std::uint8_t opcode);
  // Points the rel16 operand that ends at `after` at `target`.
  void set_jump_target(std::uint16_t after, std::uint16_t target);

  // Takes back the newest instruction when it is CALL target (a conversion the caller does
  // not want); tells whether it did.
  bool take_back_call(std::uint16_t target);
  // Takes back the newest instruction when it is MOV AX,imm16; its constant.
  std::optional<std::uint16_t> take_back_constant();

 protected:
  // What the peephole steps rewrite the end of the code with.
  void retag(Tag tag, std::uint8_t back);
  // Takes back the newest `bytes` of code and the newest `instructions` tags.
  void remove(std::uint16_t bytes, std::uint8_t instructions);
  // The code byte or word that starts `back` bytes before CodePointer.
  std::uint8_t code_byte_back(std::uint16_t back) const;
  std::uint16_t code_word_back(std::uint16_t back) const;
  void patch_byte_back(std::uint16_t back, std::uint8_t value);
  void patch_word_back(std::uint16_t back, std::uint16_t value);

 private:
  void record(Tag tag);
  void put(std::uint8_t value);
  void put_word(std::uint16_t value);
  void op_mem(std::uint8_t opcode, std::uint8_t modrm, std::uint16_t address);

  CompileState& state_;
  std::uint8_t newest_ = 0;  // index of the newest tag in the ring
  bool prefixed_ = false;
};

}  // namespace torvik::compiler
