// One 8086 instruction (with its prefixes and, for ESC, the 8087's meaning) as text, in
// Intel syntax with hexadecimal numbers: MOV WORD PTR [05B4],0005, JE 0123, CALL FAR [BX].
// It follows the opcode tables, so it names the undocumented forms as this processor
// runs them, and decodes FE F8 nn in ROM as this PC's host trap, TRAP nn.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/memory/memory.h"

namespace pc {

struct Disassembly {
  uint32_t length = 0;     // bytes, prefixes included; 0 only for no bytes at all
  bool truncated = false;  // the bytes end inside the instruction: length is what there is
  std::string text;        // "(truncated)" for a truncated instruction
};

// The instruction `bytes` begin with, as though they lay at segment:offset (relative
// targets count from there). Nothing past the end of `bytes` is read.
Disassembly disassemble(std::span<const uint8_t> bytes, uint16_t segment, uint16_t offset);
// The instruction at segment:offset; its bytes wrap inside the segment as the processor's
// fetches do.
Disassembly disassemble(const Memory& memory, uint16_t segment, uint16_t offset);

}  // namespace pc
