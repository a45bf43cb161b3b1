/*
 * Decodes one 8086 or 8087 instruction into its length, a truncation flag and assembler text.
 * Bytes come through a small reader interface, backed either by a span that can run out or by
 * emulated memory that wraps inside its segment. A decoder pulls them in encoding order, prefixes,
 * opcode, ModRM with displacement, then immediates, and advances one length counter that is both
 * its cursor and the reported size. The opcode tables supply mnemonics and operand forms; the code
 * here formats them. Prefix words are added last, because only the finished operands tell whether
 * a segment override was already shown.
 */
#include "platform/cpu/disassembler.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/cpu/cpu.h"
#include "platform/cpu/fpu_opcode_table.h"
#include "platform/cpu/opcode_table.h"

namespace pc {

namespace {

using opcodes::Form;
using opcodes::FpuOperand;
using opcodes::Kind;

// Indexed by the three-bit register number of the encoding, so the order is fixed: 3 is BX, not
// DX.
constexpr std::array<std::string_view, 8> kWordRegisters = {"AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI"};
constexpr std::array<std::string_view, 8> kByteRegisters = {"AL", "CL", "DL", "BL", "AH", "CH", "DH", "BH"};
constexpr std::array<std::string_view, 4> kSegmentRegisters = {"ES", "CS", "SS", "DS"};
// Indexed by the r/m field. Entry 6, BP, applies only with a displacement; with mod 0 that slot
// means a direct address.
constexpr std::array<std::string_view, 8> kAddressBases = {"BX+SI", "BX+DI", "BP+SI", "BP+DI",
                                                           "SI",    "DI",    "BP",    "BX"};

// The digit count is a minimum width: a larger value prints in full. Eight digits and the
// terminator fit the buffer.
std::string hex(uint32_t value, int digits) {
  char text[12];
  std::snprintf(text, sizeof text, "%0*X", digits, unsigned(value));
  return text;
}

// The sign is written apart from the magnitude: -2 gives "-02", 5 gives "+05".
std::string signed_hex(int value) { return (value < 0 ? "-" : "+") + hex(uint32_t(value < 0 ? -value : value), 2); }

// The instruction's bytes, counted from its first: nothing past the end.
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  virtual std::optional<uint8_t> at(uint32_t index) const = 0;
};

class SpanReader final : public ByteReader {
 public:
  explicit SpanReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  std::optional<uint8_t> at(uint32_t index) const override {
    if (index >= bytes_.size()) return std::nullopt;
    return bytes_[index];
  }

 private:
  // A view only: the caller's bytes must outlive the reader.
  std::span<const uint8_t> bytes_;
};

class MemoryReader final : public ByteReader {
 public:
  MemoryReader(const Memory& memory, uint16_t segment, uint16_t offset)
      : memory_(memory), segment_(segment), offset_(offset) {}
  std::optional<uint8_t> at(uint32_t index) const override {
    // The 16-bit sum wraps at the segment end as the processor's fetch does, so this reader never
    // reports a missing byte.
    return memory_.read8(linear_address(segment_, uint16_t(offset_ + index)));
  }

 private:
  const Memory& memory_;
  uint16_t segment_;
  uint16_t offset_;
};

// Good for one decode() call: the cursor and the prefix state start at their initial values and
// are never reset.
class Decoder {
 public:
  Decoder(const ByteReader& bytes, uint16_t segment, uint16_t offset)
      : bytes_(bytes), segment_(segment), offset_(offset) {}

  Disassembly decode() {
    // instruction() must finish first, since prefix_words() reads the opcode, prefix and override
    // state it leaves behind.
    std::string text = prefix_words(instruction());
    // The length counts only bytes that were there: B8 34 at the end of a span gives 2, and the
    // partial text is dropped.
    if (truncated_) return {length_, true, "(truncated)"};
    return {length_, false, std::move(text)};
  }

 private:
  // The instruction after its prefixes; empty for a run of prefixes the processor cuts.
  std::string instruction() {
    for (unsigned prefixes = 0; prefixes < kMostPrefixes; ++prefixes) {
      const uint32_t opcode_at = length_;
      const uint8_t opcode = opcode_ = next();
      const opcodes::Opcode& entry = opcodes::primary(opcode);
      switch (entry.kind) {
        // Bits 3 and 4 number the segment: 26 gives 0 (ES), 2E gives 1 (CS). A later override
        // replaces an earlier one.
        case Kind::kSegmentPrefix: segment_override_ = uint8_t((opcode >> 3) & 3); continue;
        case Kind::kLockPrefix: lock_ = true; continue;
        case Kind::kRepPrefix: rep_ = opcode; continue;
        case Kind::kEscape: read_modrm(); return fpu_instruction(opcode);
        case Kind::kGroup:
          // Tested before read_modrm(), because a trap is followed by a service number and not by
          // operands. The test only peeks, so next() still has to step over F8.
          if (is_host_trap(opcode, opcode_at)) {
            next();
            return "TRAP " + hex(next(), 2);
          }
          read_modrm();
          // The ModRM byte selects the row of the group, so it must have been read by now.
          return with_operands(opcodes::row_of(entry, modrm_));
        case Kind::kInstruction:
          if (takes_modrm(entry.row.first) || takes_modrm(entry.row.second)) read_modrm();
          return with_operands(entry.row);
      }
    }
    return "";
  }

  // FE F8 nn at or above kTrapRegionStart: the processor calls host service nn (a
  // number nobody serves runs as FE F8, which ROM's stubs never hold).
  bool is_host_trap(uint8_t opcode, uint32_t opcode_at) const {
    // Peeks without moving the cursor. A missing second byte compares unequal, so a lone FE goes
    // on to read_modrm() and ends as truncated.
    return opcode == kTrapOpcode && bytes_.at(opcode_at + 1) == kTrapModrm &&
           linear_address(segment_, uint16_t(offset_ + opcode_at)) >= kTrapRegionStart;
  }

  uint8_t next() {
    const std::optional<uint8_t> byte = bytes_.at(length_);
    if (!byte) {
      truncated_ = true;
      // Zero lets decoding run on without a check at each call; decode() discards the resulting
      // text.
      return 0;
    }
    ++length_;
    return *byte;
  }
  uint16_t next16() {
    // Low byte first, in its own statement, because the operands of | have no fixed evaluation
    // order.
    const uint8_t low = next();
    return uint16_t(low | (next() << 8));
  }

  // The ModRM byte and its displacement, which come before any immediate.
  void read_modrm() {
    modrm_ = next();
    const unsigned mod = modrm_ >> 6;
    if ((mod == 0 && (modrm_ & 7) == 6) || mod == 2) {
      displacement_ = next16();
    } else if (mod == 1) {
      // Sign-extended to 16 bits: FE becomes FFFE, which memory_operand() turns back into "-02".
      displacement_ = uint16_t(int8_t(next()));
    }
  }
  bool register_form() const { return (modrm_ >> 6) == 3; }

  std::string memory_operand() {
    const unsigned mod = modrm_ >> 6;
    std::string inside;
    if (mod == 0 && (modrm_ & 7) == 6) {
      inside = hex(displacement_, 4);
    } else {
      inside = kAddressBases[modrm_ & 7];
      if (mod == 1) inside += signed_hex(int16_t(displacement_));
      if (mod == 2) inside += "+" + hex(displacement_, 4);
    }
    return segment_prefix() + "[" + inside + "]";
  }
  // The override's "ES:" where a memory operand shows it.
  std::string segment_prefix() {
    if (!segment_override_) return "";
    // Tells prefix_words() not to print the override a second time.
    override_shown_ = true;
    return std::string(kSegmentRegisters[*segment_override_]) + ":";
  }

  static bool sizes_the_operation(Form form) {
    // CL and DX are left out: a shift count in CL says nothing about the width of the memory
    // operand, which still needs its BYTE PTR or WORD PTR.
    return form == Form::kGb || form == Form::kGv || form == Form::kSw || form == Form::kZb || form == Form::kZw ||
           form == Form::kAL || form == Form::kAX;
  }

  std::string with_operands(const opcodes::Row& row) {
    // An r/m operand says its size only where no register operand does.
    const bool sized = sizes_the_operation(row.first) || sizes_the_operation(row.second);
    std::string text(row.mnemonic);
    // Operands are formatted in order because operand() consumes immediate bytes as it goes.
    if (row.first != Form::kNone) text += " " + operand(row.first, sized);
    if (row.second != Form::kNone) text += "," + operand(row.second, sized);
    return text;
  }

  std::string operand(Form form, bool sized) {
    const unsigned reg = (modrm_ >> 3) & 7;
    switch (form) {
      case Form::kEb:
        if (register_form()) return std::string(kByteRegisters[modrm_ & 7]);
        return (sized ? "" : "BYTE PTR ") + memory_operand();
      case Form::kEv:
      case Form::kM:
        if (register_form()) return std::string(kWordRegisters[modrm_ & 7]);
        return (sized || form == Form::kM ? "" : "WORD PTR ") + memory_operand();
      case Form::kMp:
        return (sized ? "" : "FAR ") +
               (register_form() ? std::string(kWordRegisters[modrm_ & 7]) : memory_operand());
      case Form::kGb: return std::string(kByteRegisters[reg]);
      case Form::kGv: return std::string(kWordRegisters[reg]);
      // Only two bits count, so reg values 4 to 7 repeat 0 to 3: 5 names CS.
      case Form::kSw: return std::string(kSegmentRegisters[reg & 3]);
      case Form::kIb: return hex(next(), 2);
      case Form::kIw: return hex(next16(), 4);
      case Form::kIbs: return signed_hex(int8_t(next()));
      case Form::kJb: {
        const int8_t displacement = int8_t(next());
        // Relative to the next instruction, so the displacement must be read before length_ is
        // used. EB FE at 0100 gives 0100 + 2 - 2 = 0100.
        return hex(uint16_t(offset_ + length_ + displacement), 4);
      }
      case Form::kJw: {
        const uint16_t displacement = next16();
        // Unsigned addition wraps to the same result as a signed one: FFFD in a three-byte jump at
        // 0100 leads back to 0100.
        return hex(uint16_t(offset_ + length_ + displacement), 4);
      }
      case Form::kAp: {
        // The offset is stored before the segment but printed after it: 34 12 00 F0 reads
        // F000:1234.
        const uint16_t offset = next16();
        return hex(next16(), 4) + ":" + hex(offset, 4);
      }
      case Form::kOb:
      case Form::kOw: {
        const uint16_t offset = next16();
        return segment_prefix() + "[" + hex(offset, 4) + "]";
      }
      case Form::kZb: return std::string(kByteRegisters[opcode_low_bits()]);
      case Form::kZw: return std::string(kWordRegisters[opcode_low_bits()]);
      case Form::kAL: return "AL";
      case Form::kAX: return "AX";
      case Form::kCL: return "CL";
      case Form::kDX: return "DX";
      case Form::kES: return "ES";
      case Form::kCS: return "CS";
      case Form::kSS: return "SS";
      case Form::kDS: return "DS";
      case Form::kOne: return "1";
      case Form::kThree: return "3";
      case Form::kNone: break;
    }
    return "";
  }
  unsigned opcode_low_bits() const { return opcode_ & 7u; }

  std::string fpu_instruction(uint8_t opcode) {
    const opcodes::FpuInstruction fpu = opcodes::fpu_instruction(opcode & 7, modrm_);
    const std::string st_i = "ST(" + std::to_string(modrm_ & 7) + ")";
    if (fpu.mnemonic.empty()) {
      // An escape the table doesn't name shows its six-bit number, the opcode's low three bits
      // above the reg field: DB with reg 4 gives 1C.
      const unsigned number = ((opcode & 7u) << 3) | ((modrm_ >> 3) & 7u);
      return "ESC " + hex(number, 2) + "," +
             (register_form() ? std::string(kWordRegisters[modrm_ & 7]) : memory_operand());
    }
    const std::string name(fpu.mnemonic);
    switch (fpu.operand) {
      case FpuOperand::kNone: return name;
      case FpuOperand::kWord: return name + " WORD PTR " + memory_operand();
      case FpuOperand::kDword: return name + " DWORD PTR " + memory_operand();
      case FpuOperand::kQword: return name + " QWORD PTR " + memory_operand();
      case FpuOperand::kTbyte: return name + " TBYTE PTR " + memory_operand();
      case FpuOperand::kUnsized: return name + " " + memory_operand();
      case FpuOperand::kStStI: return name + " ST," + st_i;
      case FpuOperand::kStISt: return name + " " + st_i + ",ST";
      case FpuOperand::kStI: return name + " " + st_i;
    }
    return name;
  }

  // LOCK, REP and a segment override that no operand showed, before the instruction.
  std::string prefix_words(const std::string& instruction) const {
    // The word order is fixed whatever the byte order: 2E F0 F2 comes out as LOCK REPNE CS:.
    std::vector<std::string> words;
    if (lock_) words.emplace_back("LOCK");
    if (rep_ == 0xF2) words.emplace_back("REPNE");
    if (rep_ == 0xF3) words.emplace_back(compares_strings() ? "REPE" : "REP");
    if (segment_override_ && !override_shown_) words.push_back(std::string(kSegmentRegisters[*segment_override_]) + ":");
    if (!instruction.empty()) words.push_back(instruction);
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
  }
  // Only for these does F3 also test ZF, hence REPE instead of REP.
  bool compares_strings() const { return opcode_ == 0xA6 || opcode_ == 0xA7 || opcode_ == 0xAE || opcode_ == 0xAF; }

  const ByteReader& bytes_;
  uint16_t segment_;
  uint16_t offset_;
  // Bytes consumed so far, prefixes included; also the index of the next byte.
  uint32_t length_ = 0;
  bool truncated_ = false;
  std::optional<uint8_t> segment_override_;
  bool override_shown_ = false;
  bool lock_ = false;
  // Zero without a repeat prefix, otherwise the last one seen, F2 or F3.
  uint8_t rep_ = 0;
  uint8_t opcode_ = 0;  // the byte after the prefixes
  uint8_t modrm_ = 0;
  uint16_t displacement_ = 0;
};

}  // namespace

Disassembly disassemble(std::span<const uint8_t> bytes, uint16_t segment, uint16_t offset) {
  // The decoder keeps a reference to the temporary reader, which lives until the end of this full
  // expression, so decode() has to be called within it.
  return Decoder(SpanReader(bytes), segment, offset).decode();
}

Disassembly disassemble(const Memory& memory, uint16_t segment, uint16_t offset) {
  return Decoder(MemoryReader(memory, segment, offset), segment, offset).decode();
}

}  // namespace pc
