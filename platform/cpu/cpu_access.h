// Operand access of the processor: instruction fetch, ModRM effective addresses,
// registers, memory operands and the stack. Private to the cpu_*.cpp files; inline
// because every instruction goes through it.
//
// While the interpreter runs, IP and the instruction count live in a Cursor local to
// the decode loop so that they can stay in host registers; regs_.ip and executed_ are
// brought up to date whenever code outside the interpreter may look at them.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "platform/cpu/cpu.h"
#include "platform/cpu/cpu_alu.h"

namespace pc {

PC_HOT uint32_t Cpu::segment_base(unsigned segment) const { return uint32_t(regs_.seg[segment]) << 4; }

// Points the cursor at the code segment. Called whenever CS may have changed, and after
// port I/O and host services: the only ways the page layout changes during a run.
PC_HOT void Cpu::aim(Cursor& cur) const {
  const uint32_t base = segment_base(CS);
  const uint32_t plain_end = memory_.plain_read_end();
  cur.code = memory_.raw() + base;
  cur.direct_end = base < plain_end ? std::min<uint32_t>(0x10000, plain_end - base) : 0;
}

PC_HOT uint8_t Cpu::fetch8(Cursor& cur) {
  const uint16_t at = cur.ip++;
  if (at < cur.direct_end) [[likely]] return cur.code[at];
  return memory_.read8(segment_base(CS) + at);
}

PC_HOT uint16_t Cpu::fetch16(Cursor& cur) {
  const uint16_t at = cur.ip;
  cur.ip += 2;
  if (at + 1u < cur.direct_end) [[likely]] {
    uint16_t value;
    std::memcpy(&value, cur.code + at, 2);
    return value;
  }
  return memory_.read16(segment_base(CS), at);
}

template <typename T>
PC_HOT T Cpu::fetch(Cursor& cur) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    return fetch8(cur);
  } else {
    return fetch16(cur);
  }
}

// Computes the effective address of a memory ModRM (mod != 3), fetching its displacement.
PC_HOT void Cpu::decode_ea(uint8_t modrm, Cursor& cur) {
  const unsigned mod = modrm >> 6;
  uint16_t offset;
  unsigned segment = prefixes_.data_segment;
  switch (modrm & 7) {
    case 0: offset = uint16_t(regs_.w[BX] + regs_.w[SI]); break;
    case 1: offset = uint16_t(regs_.w[BX] + regs_.w[DI]); break;
    case 2: offset = uint16_t(regs_.w[BP] + regs_.w[SI]); segment = prefixes_.stack_segment; break;
    case 3: offset = uint16_t(regs_.w[BP] + regs_.w[DI]); segment = prefixes_.stack_segment; break;
    case 4: offset = regs_.w[SI]; break;
    case 5: offset = regs_.w[DI]; break;
    case 6:
      if (mod == 0) {
        offset = fetch16(cur);
      } else {
        offset = regs_.w[BP];
        segment = prefixes_.stack_segment;
      }
      break;
    default: offset = regs_.w[BX]; break;
  }
  if (mod == 1) {
    offset = uint16_t(offset + int8_t(fetch8(cur)));
  } else if (mod == 2) {
    offset = uint16_t(offset + fetch16(cur));
  }
  ea_base_ = segment_base(segment);
  ea_offset_ = offset;
}

// Byte registers AL CL DL BL AH CH DH BH are the halves of AX CX DX BX: where each
// lies in Registers::b.
constexpr std::array<uint8_t, 8> kByteRegisterAt = {0, 2, 4, 6, 1, 3, 5, 7};

template <typename T>
PC_HOT T& Cpu::reg(unsigned index) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    return regs_.b[kByteRegisterAt[index]];
  } else {
    return regs_.w[index];
  }
}

// Memory at segment base + offset; a word at offset FFFFh wraps inside the segment.
template <typename T>
PC_HOT T Cpu::read(uint32_t segment_base, uint16_t offset) const {
  if constexpr (std::is_same_v<T, uint8_t>) {
    return memory_.read8(segment_base + offset);
  } else {
    return memory_.read16(segment_base, offset);
  }
}

template <typename T>
PC_HOT void Cpu::write(uint32_t segment_base, uint16_t offset, T value) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    memory_.write8(segment_base + offset, value);
  } else {
    memory_.write16(segment_base, offset, value);
  }
}

template <typename T>
PC_HOT T Cpu::load_ea() const {
  return read<T>(ea_base_, ea_offset_);
}

template <typename T>
PC_HOT void Cpu::store_ea(T value) {
  write<T>(ea_base_, ea_offset_, value);
}

// Reads the r/m operand, decoding a memory operand's address for a later store_rm.
template <typename T>
PC_HOT T Cpu::load_rm(uint8_t modrm, Cursor& cur) {
  if (modrm >= 0xC0) return reg<T>(modrm & 7);
  decode_ea(modrm, cur);
  return load_ea<T>();
}

// Writes the r/m operand; a memory operand must have been decoded.
template <typename T>
PC_HOT void Cpu::store_rm(uint8_t modrm, T value) {
  if (modrm >= 0xC0) {
    reg<T>(modrm & 7) = value;
  } else {
    store_ea<T>(value);
  }
}

// POPF, IRET and set_flags: only the bits an 8086 can change.
PC_HOT void Cpu::load_flags(uint16_t value) {
  status_ = value & alu::kArithmetic;
  control_ = uint16_t((value & flag::kWritable & ~alu::kArithmetic) | flag::kFixedOnes);
}

PC_HOT void Cpu::push(uint16_t value) {
  regs_.w[SP] -= 2;
  memory_.write16(segment_base(SS), regs_.w[SP], value);
}

PC_HOT uint16_t Cpu::pop() {
  const uint16_t value = memory_.read16(segment_base(SS), regs_.w[SP]);
  regs_.w[SP] += 2;
  return value;
}

// MOV Sreg and POP Sreg: the next instruction runs before any interrupt is accepted, so
// that a stack switch (SS then SP) cannot be interrupted halfway. Nothing pending means
// nothing to hold off, so the run loop need not look.
PC_HOT void Cpu::load_segment(unsigned segment, uint16_t value, Cursor& cur) {
  regs_.seg[segment] = value;
  shadow_ = kShadowAll;
  if (segment == CS) aim(cur);
}

}  // namespace pc
