// The 8087's instructions behind the ESC opcodes D8-DF, as fpu8087.cpp runs them: memory
// forms keyed by the ModRM reg field, register forms by reg and, where the 8087 decodes
// it, by r/m. Encodings the 8087 leaves reserved but executes as another instruction are
// named by what they do (DD C8+i exchanges as FXCH does); those that do nothing have no
// mnemonic, and the disassembler shows them in the 8086's own form, ESC n,r/m.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc::opcodes {

enum class FpuOperand : uint8_t {
  kNone,
  // Memory forms: the size of the operand in memory; kUnsized for the environment and
  // state images.
  kWord, kDword, kQword, kTbyte, kUnsized,
  // Register forms.
  kStStI,  // ST,ST(i)
  kStISt,  // ST(i),ST
  kStI,    // ST(i)
};

struct FpuInstruction {
  std::string_view mnemonic;  // empty: reserved, no effect
  FpuOperand operand = FpuOperand::kNone;
};

// escape: the opcode's low three bits (0 for D8 ... 7 for DF).
FpuInstruction fpu_instruction(uint8_t escape, uint8_t modrm);

}  // namespace pc::opcodes
