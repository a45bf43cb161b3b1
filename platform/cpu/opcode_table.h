// The 8086's opcode map as this processor decodes it: for each first byte its mnemonic
// and operand forms in the notation of the usual opcode maps (E r/m, G the reg field,
// I immediate, J relative, ...; b byte, w word), the ModRM groups keyed by the reg field,
// the prefixes and the undocumented forms that cpu_execute.cpp runs. The disassembler
// reads it; the disassembler's tests hold it to what the processor does.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pc::opcodes {

enum class Form : uint8_t {
  kNone,
  kEb, kEv,    // ModRM r/m: a register or memory, byte or word
  kGb, kGv,    // ModRM reg field: a register, byte or word
  kSw,         // ModRM reg field: a segment register (only its low two bits count)
  kM,          // ModRM r/m taken as an address (LEA)
  kMp,         // ModRM r/m holding a far pointer, offset then segment (LES, CALL FAR)
  kIb, kIw,    // immediate byte, word
  kIbs,        // immediate byte, sign-extended to a word
  kJb, kJw,    // displacement from the next instruction's address
  kAp,         // far address: offset, then segment
  kOb, kOw,    // memory at an immediate 16-bit offset, byte or word
  kZb, kZw,    // register in the opcode's low three bits, byte or word
  kAL, kAX, kCL, kDX,
  kES, kCS, kSS, kDS,
  kOne,        // the shift count 1
  kThree,      // the vector of INT 3
};

enum class Kind : uint8_t {
  kInstruction,
  kGroup,          // the ModRM reg field chooses the row
  kSegmentPrefix,  // the mnemonic is the segment's name ("ES")
  kLockPrefix,
  kRepPrefix,      // F2 REPNE, F3 REP (REPE before CMPS and SCAS)
  kEscape,         // D8-DF: the 8087's (fpu_opcode_table.h)
};

struct Row {
  std::string_view mnemonic;
  Form first = Form::kNone;
  Form second = Form::kNone;
};
using Group = std::array<Row, 8>;

struct Opcode {
  Kind kind = Kind::kInstruction;
  Row row;                      // an instruction's, a prefix's name
  const Group* group = nullptr;  // kGroup
};

// The entry of a first byte.
const Opcode& primary(uint8_t opcode);
// The row a ModRM byte chooses: the group's for kGroup, else the entry's own.
const Row& row_of(const Opcode& entry, uint8_t modrm);

constexpr bool is_prefix(Kind kind) {
  return kind == Kind::kSegmentPrefix || kind == Kind::kLockPrefix || kind == Kind::kRepPrefix;
}

// Forms that take a ModRM byte (E, G, S, M).
constexpr bool takes_modrm(Form form) {
  return form == Form::kEb || form == Form::kEv || form == Form::kGb || form == Form::kGv || form == Form::kSw ||
         form == Form::kM || form == Form::kMp;
}

}  // namespace pc::opcodes
