// The instruction decoder: one switch over the opcode, prefixes looping back to it.
#include <type_traits>

#include "platform/cpu/cpu_access.h"
#include "platform/cpu/cpu_alu.h"
#include "platform/cpu/cpu_string.h"
#include "platform/cpu/fpu8087.h"

namespace pc {

// Code outside the interpreter (hooks, devices) sees and may change the registers and
// the instruction count, and may even run the processor itself.
PC_HOT void Cpu::publish(const Cursor& cur) {
  // While instructions run, the cursor holds the live IP and count, and the copies in the members
  // are stale until this point. Every other register is changed in regs_ directly and needs no
  // copying.
  regs_.ip = cur.ip;
  executed_ = cur.executed;
}

// The counterpart of publish, to be called after the outside code returns. The cursor is aimed
// again even if IP is unchanged, because that code may have changed CS or the memory map: a port
// write can unmap the very page the next instruction is fetched from.
PC_HOT void Cpu::take_back(Cursor& cur) const {
  cur.ip = regs_.ip;
  cur.executed = executed_;
  aim(cur);
}

PC_HOT void Cpu::clear_prefixes() { prefixes_ = Prefixes{}; }

// Raises an interrupt as part of the current instruction. The cursor already stands past that
// instruction, so the handler returns to the next one: AAM 0 at 0100h stacks 0102h. The count
// stays in the cursor and is not exchanged.
PC_HOT void Cpu::interrupt_inside(uint8_t vector, Cursor& cur) {
  regs_.ip = cur.ip;
  interrupt(vector);
  cur.ip = regs_.ip;
  aim(cur);
}

// CS and the cursor must change together, since fetching goes through the cursor and not through
// CS. A caller that stacks the old CS and IP has to do so before this call.
PC_HOT void Cpu::jump_far(uint16_t segment, uint16_t offset, Cursor& cur) {
  regs_.seg[CS] = segment;
  cur.ip = offset;
  aim(cur);
}

// RETF and IRET: IP, then CS.
PC_HOT void Cpu::return_far(Cursor& cur) {
  const uint16_t offset = pop();
  jump_far(pop(), offset, cur);
}

// The value is handed back instead of being stored here, so the caller writes AL or AX after
// take_back and the value read replaces whatever the device left in that register.
template <typename T>
PC_HOT T Cpu::port_in(uint16_t port, Cursor& cur) {
  publish(cur);
  T value;
  if constexpr (std::is_same_v<T, uint8_t>) {
    value = io_.in8(port);
  } else {
    value = io_.in16(port);
  }
  take_back(cur);
  return value;
}

template <typename T>
PC_HOT void Cpu::port_out(uint16_t port, T value, Cursor& cur) {
  publish(cur);
  if constexpr (std::is_same_v<T, uint8_t>) {
    io_.out8(port, value);
  } else {
    io_.out16(port, value);
  }
  take_back(cur);
}

// The operand size of the opcodes that come in byte and word twins: bit 0 set, word.
template <uint8_t Opcode>
using TwinWidth = std::conditional_t<(Opcode & 1) != 0, uint16_t, uint8_t>;

// Opcodes 00-3F with (opcode & 7) < 6: the operation is in bits 3-5, the low three bits
// choose r/m,reg / reg,r/m / accumulator,immediate and byte or word.
template <uint8_t Opcode>
PC_HOT void Cpu::alu_opcode(Cursor& cur) {
  constexpr unsigned kOperation = Opcode >> 3;
  constexpr unsigned kForm = Opcode & 7;
  using T = TwinWidth<Opcode>;
  if constexpr (kForm >= 4) {
    const T immediate = fetch<T>(cur);
    T& accumulator = reg<T>(AX);
    const T result = alu::operate<T>(kOperation, status_, accumulator, immediate);
    if constexpr (kOperation != alu::kCmp) accumulator = result;
  } else {
    const uint8_t modrm = fetch8(cur);
    T& r = reg<T>((modrm >> 3) & 7);
    if constexpr ((kForm & 2) != 0) {
      const T result = alu::operate<T>(kOperation, status_, r, load_rm<T>(modrm, cur));
      if constexpr (kOperation != alu::kCmp) r = result;
    } else {
      const T operand = load_rm<T>(modrm, cur);
      const T result = alu::operate<T>(kOperation, status_, operand, r);
      if constexpr (kOperation != alu::kCmp) store_rm<T>(modrm, result);
    }
  }
}

// Jcc: the condition is known when compiling, so each code tests just its flags.
template <unsigned Code>
PC_HOT void Cpu::jump_short_if(Cursor& cur) {
  // The displacement is fetched whether or not the jump is taken, which leaves IP at the next
  // instruction in both cases. A taken jump counts from there and wraps within 64 KB.
  const int8_t displacement = int8_t(fetch8(cur));
  if (alu::condition<Code>(status_)) cur.ip = uint16_t(cur.ip + displacement);
}

// 80-83: operation r/m, immediate. 83 sign-extends a byte immediate.
template <uint8_t Opcode>
PC_HOT void Cpu::group1(Cursor& cur) {
  using T = TwinWidth<Opcode>;
  const uint8_t modrm = fetch8(cur);
  const T operand = load_rm<T>(modrm, cur);
  T immediate;
  if constexpr (Opcode == 0x83) {
    immediate = T(int8_t(fetch8(cur)));
  } else {
    immediate = fetch<T>(cur);
  }
  const unsigned operation = (modrm >> 3) & 7;
  const T result = alu::operate<T>(operation, status_, operand, immediate);
  if (operation != alu::kCmp) store_rm<T>(modrm, result);
}

// 84-8B: TEST r/m,reg; XCHG r/m,reg; MOV r/m,reg; MOV reg,r/m.
template <uint8_t Opcode>
PC_HOT void Cpu::rm_reg_opcode(Cursor& cur) {
  using T = TwinWidth<Opcode>;
  const uint8_t modrm = fetch8(cur);
  T& r = reg<T>((modrm >> 3) & 7);
  if constexpr (Opcode <= 0x85) {
    alu::logic<T>(status_, T(load_rm<T>(modrm, cur) & r));
  } else if constexpr (Opcode <= 0x87) {
    const T value = load_rm<T>(modrm, cur);
    store_rm<T>(modrm, r);
    r = value;
  } else if constexpr (Opcode <= 0x89) {
    if (modrm < 0xC0) decode_ea(modrm, cur);  // a store: the old operand is not read
    store_rm<T>(modrm, r);
  } else {
    r = load_rm<T>(modrm, cur);
  }
}

// A0-A3: MOV between the accumulator and memory at a 16-bit offset; bit 1 set
// stores.
template <uint8_t Opcode>
PC_HOT void Cpu::accumulator_memory_opcode(Cursor& cur) {
  using T = TwinWidth<Opcode>;
  const uint16_t offset = fetch16(cur);
  const uint32_t base = segment_base(prefixes_.data_segment);
  if constexpr ((Opcode & 2) != 0) {
    write<T>(base, offset, reg<T>(AX));
  } else {
    reg<T>(AX) = read<T>(base, offset);
  }
}

// C6/C7: MOV r/m, immediate; /1-/7 are undefined and act as /0.
template <uint8_t Opcode>
PC_HOT void Cpu::move_immediate_opcode(Cursor& cur) {
  using T = TwinWidth<Opcode>;
  const uint8_t modrm = fetch8(cur);
  if (modrm < 0xC0) decode_ea(modrm, cur);
  store_rm<T>(modrm, fetch<T>(cur));
}

// E4-E7 and EC-EF: IN and OUT with the accumulator; bit 3 set, the port is DX, else an
// immediate byte; bit 1 set, OUT.
template <uint8_t Opcode>
PC_HOT void Cpu::port_opcode(Cursor& cur) {
  using T = TwinWidth<Opcode>;
  const uint16_t port = (Opcode & 8) != 0 ? regs_.w[DX] : fetch8(cur);
  if constexpr ((Opcode & 2) != 0) {
    port_out<T>(port, reg<T>(AX), cur);
  } else {
    reg<T>(AX) = port_in<T>(port, cur);
  }
}

// D0-D3. The 8086 does not mask the count; a count of zero changes nothing. Rotates
// touch only CF and OF; OF is that of the last single-bit step.
template <typename T>
PC_HOT void Cpu::group2_shift(uint8_t modrm, unsigned count, Cursor& cur) {
  constexpr unsigned kBits = alu::kBits<T>;
  constexpr uint32_t kMask = (1u << kBits) - 1;
  // The operand is loaded even for a count of zero: its displacement bytes must be consumed, or
  // the next instruction would start in the middle of this one.
  const uint32_t value = load_rm<T>(modrm, cur);
  // Leaving here also keeps the shifts by count - 1 and n - 1 below from becoming negative.
  if (count == 0) return;
  const unsigned operation = (modrm >> 3) & 7;
  const uint32_t carry_in = status_ & flag::CF;
  uint32_t result;
  uint32_t carry;
  uint32_t overflow;
  switch (operation) {
    case 0: {  // ROL
      // A count that is a multiple of the width gives n = 0 and leaves the operand as it was, but
      // CF and OF are still set from it. ROL of byte 81h by 1 gives 03h with CF = 1 and OF = 0 ^ 1
      // = 1.
      const unsigned n = count % kBits;
      result = ((value << n) | (value >> (kBits - n))) & kMask;
      carry = result & 1;
      overflow = (result >> (kBits - 1)) ^ carry;
      break;
    }
    case 1: {  // ROR
      const unsigned n = count % kBits;
      result = ((value >> n) | (value << (kBits - n))) & kMask;
      carry = result >> (kBits - 1);
      // After a right rotate, OF is the difference of the two top bits of the result: ROR of byte
      // 01h by 1 gives 80h, CF = 1 and OF = 1 ^ 0 = 1.
      overflow = carry ^ ((result >> (kBits - 2)) & 1);
      break;
    }
    case 2: {  // RCL: a rotate of kBits + 1 bits, CF above the operand
      // The cycle is 9 steps for a byte and 17 for a word, so a byte rotated by 9 gets back both
      // its value and its CF.
      const unsigned n = count % (kBits + 1);
      const uint32_t wide = value | (carry_in << kBits);
      // Byte 80h with CF clear, rotated by 1, becomes 100h in nine bits: the result is 00h, CF is
      // 1 and OF is 0 ^ 1 = 1.
      const uint32_t rotated = ((wide << n) | (wide >> (kBits + 1 - n))) & ((kMask << 1) | 1);
      result = rotated & kMask;
      carry = rotated >> kBits;
      overflow = (result >> (kBits - 1)) ^ carry;
      break;
    }
    case 3: {  // RCR
      const unsigned n = count % (kBits + 1);
      const uint32_t wide = value | (carry_in << kBits);
      // Byte 01h with CF set is 101h in nine bits. Rotated by 1 it becomes 180h, so the result is
      // 80h and CF is 1, the bit that left at the bottom.
      const uint32_t rotated = ((wide >> n) | (wide << (kBits + 1 - n))) & ((kMask << 1) | 1);
      result = rotated & kMask;
      carry = rotated >> kBits;
      overflow = ((result >> (kBits - 1)) ^ (result >> (kBits - 2))) & 1;
      break;
    }
    case 6: {  // SETMO: the undocumented form sets every bit
      result = kMask;
      // The flags are replaced here and not merged as for the rotates, which is why this case
      // returns by itself.
      status_ = uint16_t(alu::szp<T>(T(result)));
      store_rm<T>(modrm, T(result));
      return;
    }
    default: {  // SHL, SHR, SAR: CF is the last bit shifted out
      if (operation == 4) {
        // CL can hold up to 255, and C++ does not define a 32-bit shift by 32 or more, so large
        // counts are handled apart. A count equal to the width still shifts, because CF needs the
        // last bit: byte 01h by 8 gives 100h, a result of 0 with CF = 1.
        const uint32_t wide = count > kBits ? 0 : value << count;
        result = wide & kMask;
        carry = (wide >> kBits) & 1;
        overflow = (result >> (kBits - 1)) ^ carry;
      } else if (operation == 5) {
        result = count >= kBits ? 0 : value >> count;
        // With a count equal to the width the result is already 0, but CF is still the old top
        // bit: byte 80h by 8 gives CF = 1. Beyond that only zeros are shifted out.
        carry = count > kBits ? 0 : (value >> (count - 1)) & 1;
        // The first step brings a zero into the top bit, so the sign can change only in a shift by
        // one; any longer shift ends with OF clear.
        overflow = count == 1 ? value >> (kBits - 1) : 0;
      } else {
        const int32_t signed_value =
            std::is_same_v<T, uint8_t> ? int32_t(int8_t(value)) : int32_t(int16_t(value));
        // Once every bit is a copy of the sign, more steps change nothing, so the count is capped
        // at the width. Byte 80h by 200 becomes -128 >> 8 = -1, stored as FFh, with CF = 1 from
        // -128 >> 7.
        const unsigned n = count >= kBits ? kBits : count;
        result = uint32_t(signed_value >> n) & kMask;
        carry = uint32_t(signed_value >> (n - 1)) & 1;
        overflow = 0;
      }
      // Shifts replace the whole of status_, unlike the rotates, which merge their two flags into
      // it at the end. OF is bit 11 of the flags word, hence the shift by 11.
      status_ = uint16_t(alu::szp<T>(T(result)) | carry | (overflow << 11));
      store_rm<T>(modrm, T(result));
      return;
    }
  }
  status_ = uint16_t((status_ & ~(flag::CF | flag::OF)) | carry | (overflow << 11));
  store_rm<T>(modrm, T(result));
}

// F6/F7: TEST (and its undocumented copy /1), NOT, NEG, MUL, IMUL, DIV, IDIV.
template <typename T>
PC_HOT void Cpu::group3(uint8_t modrm, Cursor& cur) {
  const T operand = load_rm<T>(modrm, cur);
  switch ((modrm >> 3) & 7) {
    case 0:
    // Only these two forms carry an immediate, so the length of F6 and F7 depends on the operation
    // field. The immediate follows any displacement, which load_rm has consumed by now.
    case 1: alu::logic<T>(status_, T(operand & fetch<T>(cur))); break;
    case 2: store_rm<T>(modrm, T(~operand)); break;
    // Negation is done as 0 - operand so that the flags are those of the subtraction: CF is clear
    // only for an operand of zero.
    case 3: store_rm<T>(modrm, alu::sub<T>(status_, 0, operand)); break;
    case 4: multiply<T>(operand, false); break;
    case 5: multiply<T>(operand, true); break;
    case 6:
      // A failed division, by zero or with a quotient that does not fit, raises vector 0 and
      // returns to the instruction after it, not to the division.
      if (!divide<T>(operand, false)) interrupt_inside(0, cur);
      break;
    default:
      if (!divide<T>(operand, true)) interrupt_inside(0, cur);
      break;
  }
}

// FE/FF: INC, DEC, CALL, CALL FAR, JMP, JMP FAR, PUSH (/7 pushes as /6 does). The byte
// forms FE /2-7 are not documented; they act on the byte operand as FF does on a word.
// FE F8 nn in ROM is the host trap.
template <typename T>
PC_HOT void Cpu::group45(uint8_t modrm, uint16_t opcode_ip, Cursor& cur) {
  const unsigned operation = (modrm >> 3) & 7;
  if constexpr (std::is_same_v<T, uint8_t>) {
    // The address tested is that of the opcode byte itself, after any prefixes. Without hooks, or
    // below the region, the bytes run as the plain FE /7 and the number is the next instruction.
    if (modrm == kTrapModrm && hooks_ && linear_address(regs_.seg[CS], opcode_ip) >= kTrapRegionStart) {
      const uint8_t number = fetch8(cur);
      clear_prefixes();  // the service may run the processor itself
      publish(cur);
      const bool served = hooks_->host_trap(number);
      take_back(cur);
      // A served trap goes on wherever the service left IP; if it did not move it, that is
      // opcode_ip + 3, past the number.
      if (served) return;
      // A declined trap steps back onto the number byte and runs as FE /7: at 0100h, IP becomes
      // 0102h and AL is pushed as a word.
      cur.ip = uint16_t(opcode_ip + 2);
    }
  }
  const T operand = load_rm<T>(modrm, cur);
  switch (operation) {
    case 0: store_rm<T>(modrm, alu::inc<T>(status_, operand)); return;
    case 1: store_rm<T>(modrm, alu::dec<T>(status_, operand)); return;
    case 2:
      // The displacement is already consumed, so the stacked IP is that of the next instruction.
      // The target was read before the push, so CALL SP jumps to the value SP had before it.
      push(cur.ip);
      cur.ip = operand;
      return;
    case 4: cur.ip = operand; return;
    case 3:
    case 5: {
      // The segment word follows the offset. A register form has no memory operand:
      // the 8086 reads the segment after the last address it computed.
      const uint16_t segment = memory_.read16(ea_base_, uint16_t(ea_offset_ + 2));
      if (operation == 3) {
        // CS goes first and IP last, so that return_far finds IP on top of the stack.
        push(regs_.seg[CS]);
        push(cur.ip);
      }
      jump_far(segment, operand, cur);
      return;
    }
    default:
      // As with PUSH SP, SP decrements before a register operand is read.
      regs_.w[SP] -= 2;
      // A register is read again here to see the new SP, while a memory operand keeps the value
      // loaded above. A byte operand is widened with zeros, as a whole word is written in either
      // form.
      memory_.write16(segment_base(SS), regs_.w[SP], modrm >= 0xC0 ? reg<T>(modrm & 7) : operand);
      return;
  }
}

// One instruction with its prefixes.
PC_HOT void Cpu::execute_one(Cursor& cur) {
  // Cutting a run of prefixes into pieces (kMostPrefixes) lets the run loop keep its budget.
  ++cur.executed;
  clear_prefixes();
  unsigned prefixes = 0;
  uint16_t opcode_ip;
  uint8_t opcode;
next_byte:
  opcode_ip = cur.ip;
  opcode = fetch8(cur);
  switch (opcode) {
#define PC_ALU_ROW(first)                            \
  case first: alu_opcode<first>(cur); break;         \
  case first + 1: alu_opcode<first + 1>(cur); break; \
  case first + 2: alu_opcode<first + 2>(cur); break; \
  case first + 3: alu_opcode<first + 3>(cur); break; \
  case first + 4: alu_opcode<first + 4>(cur); break; \
  case first + 5: alu_opcode<first + 5>(cur); break;
    PC_ALU_ROW(0x00)
    PC_ALU_ROW(0x08)
    PC_ALU_ROW(0x10)
    PC_ALU_ROW(0x18)
    PC_ALU_ROW(0x20)
    PC_ALU_ROW(0x28)
    PC_ALU_ROW(0x30)
    PC_ALU_ROW(0x38)
#undef PC_ALU_ROW

    case 0x06:
    case 0x0E:
    case 0x16:
    case 0x1E: push(regs_.seg[opcode >> 3]); break;
    case 0x07:
    case 0x0F:  // POP CS: the 8086 has it
    case 0x17:
    case 0x1F: load_segment(opcode >> 3, pop(), cur); break;

    case 0x26:
    case 0x2E:
    case 0x36:
    case 0x3E:
      prefixes_.data_segment = prefixes_.stack_segment = uint8_t((opcode >> 3) & 3);
      if (++prefixes == kMostPrefixes) break;
      goto next_byte;

    case 0x27: decimal_adjust(false); break;
    case 0x2F: decimal_adjust(true); break;
    case 0x37: ascii_adjust(false); break;
    case 0x3F: ascii_adjust(true); break;

    case 0x40: case 0x41: case 0x42: case 0x43: case 0x44: case 0x45: case 0x46: case 0x47:
      regs_.w[opcode & 7] = alu::inc<uint16_t>(status_, regs_.w[opcode & 7]);
      break;
    case 0x48: case 0x49: case 0x4A: case 0x4B: case 0x4C: case 0x4D: case 0x4E: case 0x4F:
      regs_.w[opcode & 7] = alu::dec<uint16_t>(status_, regs_.w[opcode & 7]);
      break;
    case 0x50: case 0x51: case 0x52: case 0x53: case 0x54: case 0x55: case 0x56: case 0x57:
      // SP decrements before the register is read: PUSH SP stores the new SP.
      regs_.w[SP] -= 2;
      memory_.write16(segment_base(SS), regs_.w[SP], regs_.w[opcode & 7]);
      break;
    case 0x58: case 0x59: case 0x5A: case 0x5B: case 0x5C: case 0x5D: case 0x5E: case 0x5F:
      regs_.w[opcode & 7] = pop();
      break;

    // 60-6F decode as 70-7F on the 8086.
#define PC_JCC(code) \
  case 0x60 + code:  \
  case 0x70 + code: jump_short_if<code>(cur); break;
    PC_JCC(0x0) PC_JCC(0x1) PC_JCC(0x2) PC_JCC(0x3) PC_JCC(0x4) PC_JCC(0x5) PC_JCC(0x6) PC_JCC(0x7)
    PC_JCC(0x8) PC_JCC(0x9) PC_JCC(0xA) PC_JCC(0xB) PC_JCC(0xC) PC_JCC(0xD) PC_JCC(0xE) PC_JCC(0xF)
#undef PC_JCC

    case 0x80:
    case 0x82: group1<0x80>(cur); break;
    case 0x81: group1<0x81>(cur); break;
    case 0x83: group1<0x83>(cur); break;
    case 0x84: rm_reg_opcode<0x84>(cur); break;
    case 0x85: rm_reg_opcode<0x85>(cur); break;
    case 0x86: rm_reg_opcode<0x86>(cur); break;
    case 0x87: rm_reg_opcode<0x87>(cur); break;
    case 0x88: rm_reg_opcode<0x88>(cur); break;
    case 0x89: rm_reg_opcode<0x89>(cur); break;
    case 0x8A: rm_reg_opcode<0x8A>(cur); break;
    case 0x8B: rm_reg_opcode<0x8B>(cur); break;
    case 0x8C: {  // the 8086 decodes only two bits of the segment register field
      const uint8_t modrm = fetch8(cur);
      if (modrm < 0xC0) decode_ea(modrm, cur);
      store_rm<uint16_t>(modrm, regs_.seg[(modrm >> 3) & 3]);
      break;
    }
    case 0x8D: {  // LEA; the register form gives the last computed address
      const uint8_t modrm = fetch8(cur);
      if (modrm < 0xC0) decode_ea(modrm, cur);
      regs_.w[(modrm >> 3) & 7] = ea_offset_;
      break;
    }
    case 0x8E: {  // MOV Sreg, r/m: CS too
      const uint8_t modrm = fetch8(cur);
      load_segment((modrm >> 3) & 3, load_rm<uint16_t>(modrm, cur), cur);
      break;
    }
    case 0x8F: {  // POP r/m; /1-/7 are undefined and act as /0
      const uint8_t modrm = fetch8(cur);
      const uint16_t value = pop();
      if (modrm < 0xC0) decode_ea(modrm, cur);
      store_rm<uint16_t>(modrm, value);
      break;
    }

    case 0x90: break;
    case 0x91: case 0x92: case 0x93: case 0x94: case 0x95: case 0x96: case 0x97: {
      const uint16_t value = regs_.w[opcode & 7];
      regs_.w[opcode & 7] = regs_.w[AX];
      regs_.w[AX] = value;
      break;
    }
    case 0x98: regs_.w[AX] = uint16_t(int8_t(regs_.b[0])); break;
    case 0x99: regs_.w[DX] = (regs_.w[AX] & 0x8000) ? 0xFFFF : 0; break;
    case 0x9A: {
      const uint16_t offset = fetch16(cur);
      const uint16_t segment = fetch16(cur);
      push(regs_.seg[CS]);
      push(cur.ip);
      jump_far(segment, offset, cur);
      break;
    }
    case 0x9B: break;  // WAIT: the 8087 is always ready here
    case 0x9C: push(flags()); break;
    case 0x9D:
      load_flags(pop());
      attention_ = true;
      break;
    case 0x9E: {
      constexpr uint16_t kLow = flag::SF | flag::ZF | flag::AF | flag::PF | flag::CF;
      status_ = uint16_t((status_ & ~kLow) | (reg<uint8_t>(AH) & kLow));
      break;
    }
    case 0x9F: reg<uint8_t>(AH) = uint8_t(flags()); break;

    case 0xA0: accumulator_memory_opcode<0xA0>(cur); break;
    case 0xA1: accumulator_memory_opcode<0xA1>(cur); break;
    case 0xA2: accumulator_memory_opcode<0xA2>(cur); break;
    case 0xA3: accumulator_memory_opcode<0xA3>(cur); break;
    case 0xA4: cur.executed += string_instruction<uint8_t, 0xA4>(); break;
    case 0xA5: cur.executed += string_instruction<uint16_t, 0xA4>(); break;
    case 0xA6: cur.executed += string_instruction<uint8_t, 0xA6>(); break;
    case 0xA7: cur.executed += string_instruction<uint16_t, 0xA6>(); break;
    case 0xAA: cur.executed += string_instruction<uint8_t, 0xAA>(); break;
    case 0xAB: cur.executed += string_instruction<uint16_t, 0xAA>(); break;
    case 0xAC: cur.executed += string_instruction<uint8_t, 0xAC>(); break;
    case 0xAD: cur.executed += string_instruction<uint16_t, 0xAC>(); break;
    case 0xAE: cur.executed += string_instruction<uint8_t, 0xAE>(); break;
    case 0xAF: cur.executed += string_instruction<uint16_t, 0xAE>(); break;
    case 0xA8: alu::logic<uint8_t>(status_, uint8_t(regs_.b[0] & fetch8(cur))); break;
    case 0xA9: alu::logic<uint16_t>(status_, uint16_t(regs_.w[AX] & fetch16(cur))); break;

    case 0xB0: case 0xB1: case 0xB2: case 0xB3: case 0xB4: case 0xB5: case 0xB6: case 0xB7:
      reg<uint8_t>(opcode & 7) = fetch8(cur);
      break;
    case 0xB8: case 0xB9: case 0xBA: case 0xBB: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
      regs_.w[opcode & 7] = fetch16(cur);
      break;

    // C0/C1 and C8/C9 decode as C2/C3 and CA/CB on the 8086.
    case 0xC0:
    case 0xC2: {
      const uint16_t release = fetch16(cur);
      cur.ip = pop();
      regs_.w[SP] += release;
      break;
    }
    case 0xC1:
    case 0xC3: cur.ip = pop(); break;
    case 0xC4:
    case 0xC5: {  // LES, LDS; the register form reads at the last computed address
      const uint8_t modrm = fetch8(cur);
      if (modrm < 0xC0) decode_ea(modrm, cur);
      regs_.w[(modrm >> 3) & 7] = memory_.read16(ea_base_, ea_offset_);
      regs_.seg[opcode == 0xC4 ? ES : DS] = memory_.read16(ea_base_, uint16_t(ea_offset_ + 2));
      break;
    }
    case 0xC6: move_immediate_opcode<0xC6>(cur); break;
    case 0xC7: move_immediate_opcode<0xC7>(cur); break;
    case 0xC8:
    case 0xCA: {
      const uint16_t release = fetch16(cur);
      return_far(cur);
      regs_.w[SP] += release;
      break;
    }
    case 0xC9:
    case 0xCB:
      return_far(cur);
      break;
    case 0xCC: interrupt_inside(3, cur); break;
    case 0xCD: {
      const uint8_t vector = fetch8(cur);
      interrupt_inside(vector, cur);
      break;
    }
    case 0xCE:
      if (status_ & flag::OF) interrupt_inside(4, cur);
      break;
    case 0xCF:
      return_far(cur);
      load_flags(pop());
      attention_ = true;
      break;

    case 0xD0: group2_shift<uint8_t>(fetch8(cur), 1, cur); break;
    case 0xD1: group2_shift<uint16_t>(fetch8(cur), 1, cur); break;
    case 0xD2: group2_shift<uint8_t>(fetch8(cur), regs_.b[2], cur); break;
    case 0xD3: group2_shift<uint16_t>(fetch8(cur), regs_.b[2], cur); break;
    case 0xD4:
      if (!ascii_adjust_multiply(fetch8(cur))) interrupt_inside(0, cur);
      break;
    case 0xD5: {  // AAD: AL += AH * base, with the flags of that addition
      const uint8_t product = uint8_t(reg<uint8_t>(AH) * fetch8(cur));
      regs_.w[AX] = alu::add<uint8_t>(status_, regs_.b[0], product);
      break;
    }
    case 0xD6: regs_.b[0] = (status_ & flag::CF) ? 0xFF : 0x00; break;  // SALC
    case 0xD7:
      regs_.b[0] = memory_.read8(segment_base(prefixes_.data_segment) + uint16_t(regs_.w[BX] + regs_.b[0]));
      break;
    case 0xD8: case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: {
      // ESC: the 8086 only computes the operand address; the 8087 does the rest.
      const uint8_t modrm = fetch8(cur);
      if (modrm < 0xC0) decode_ea(modrm, cur);
      if (fpu_) {
        const bool memory_form = modrm < 0xC0;
        fpu_->execute(opcode & 7, modrm, memory_form ? ea_base_ : 0, memory_form ? ea_offset_ : 0,
                      linear_address(regs_.seg[CS], opcode_ip));
      }
      break;
    }

    case 0xE0:
    case 0xE1:
    case 0xE2: {  // LOOPNZ, LOOPZ, LOOP
      const int8_t displacement = int8_t(fetch8(cur));
      const bool zero = status_ & flag::ZF;
      if (--regs_.w[CX] != 0 && (opcode == 0xE2 || zero == (opcode == 0xE1))) {
        cur.ip = uint16_t(cur.ip + displacement);
      }
      break;
    }
    case 0xE3: {
      const int8_t displacement = int8_t(fetch8(cur));
      if (regs_.w[CX] == 0) cur.ip = uint16_t(cur.ip + displacement);
      break;
    }
    case 0xE4: port_opcode<0xE4>(cur); break;
    case 0xE5: port_opcode<0xE5>(cur); break;
    case 0xE6: port_opcode<0xE6>(cur); break;
    case 0xE7: port_opcode<0xE7>(cur); break;
    case 0xE8: {
      const uint16_t displacement = fetch16(cur);
      push(cur.ip);
      cur.ip = uint16_t(cur.ip + displacement);
      break;
    }
    case 0xE9: {
      const uint16_t displacement = fetch16(cur);
      cur.ip = uint16_t(cur.ip + displacement);
      break;
    }
    case 0xEA: {
      const uint16_t offset = fetch16(cur);
      jump_far(fetch16(cur), offset, cur);
      break;
    }
    case 0xEB: {
      const int8_t displacement = int8_t(fetch8(cur));
      cur.ip = uint16_t(cur.ip + displacement);
      break;
    }
    case 0xEC: port_opcode<0xEC>(cur); break;
    case 0xED: port_opcode<0xED>(cur); break;
    case 0xEE: port_opcode<0xEE>(cur); break;
    case 0xEF: port_opcode<0xEF>(cur); break;

    case 0xF0:
    case 0xF1:  // LOCK (F1 is its undocumented copy): no bus to lock here
      if (++prefixes == kMostPrefixes) break;
      goto next_byte;
    case 0xF2:
    case 0xF3:
      prefixes_.rep = opcode;
      if (++prefixes == kMostPrefixes) break;
      goto next_byte;
    case 0xF4:
      halted_ = true;
      attention_ = true;
      break;
    case 0xF5: status_ ^= flag::CF; break;
    case 0xF6: group3<uint8_t>(fetch8(cur), cur); break;
    case 0xF7: group3<uint16_t>(fetch8(cur), cur); break;
    case 0xF8: status_ &= ~flag::CF; break;
    case 0xF9: status_ |= flag::CF; break;
    case 0xFA: control_ &= ~flag::IF; break;
    case 0xFB:
      control_ |= flag::IF;
      shadow_ = kShadowInterrupts;
      attention_ = true;
      break;
    case 0xFC: control_ &= ~flag::DF; break;
    case 0xFD: control_ |= flag::DF; break;
    case 0xFE: group45<uint8_t>(fetch8(cur), opcode_ip, cur); break;
    case 0xFF: group45<uint16_t>(fetch8(cur), opcode_ip, cur); break;
  }
}

// Runs at least one instruction, even if the count has already reached end, and goes on until
// something asks for attention. The count may pass end, since a REP string finishes all its
// repetitions in one step.
void Cpu::execute(uint64_t end) {
  Cursor cur{.ip = regs_.ip, .executed = executed_};
  aim(cur);
  do {
    execute_one(cur);
  } while (!attention_ && cur.executed < end);
  publish(cur);
}

}  // namespace pc
