// String instructions. The source is DS:SI (or an override), the destination ES:DI;
// both offsets wrap inside their segments. A REP prefix repeats while CX is not zero,
// and for CMPS and SCAS also while ZF matches the prefix (F3: equal, F2: not equal).
// The whole repetition runs at once; every repetition counts as an executed instruction.
//
// One element is inline here, for the decode loop; the repetitions are in cpu_string.cpp.
#pragma once

#include "platform/cpu/cpu_access.h"

namespace pc {

template <uint8_t Opcode>
constexpr bool kStringCompares = Opcode == 0xA6 || Opcode == 0xAE;

// The step of SI and DI after each element: DF set walks down.
template <typename T>
PC_HOT uint16_t Cpu::string_step() const {
  return (control_ & flag::DF) ? uint16_t(0u - sizeof(T)) : uint16_t(sizeof(T));
}

template <typename T, uint8_t Opcode>
PC_HOT void Cpu::string_element() {
  const uint16_t step = string_step<T>();
  const uint32_t source = segment_base(prefixes_.data_segment);
  const uint32_t destination = segment_base(ES);
  uint16_t& si = regs_.w[SI];
  uint16_t& di = regs_.w[DI];
  if constexpr (Opcode == 0xA4) {
    write<T>(destination, di, read<T>(source, si));
    si = uint16_t(si + step);
    di = uint16_t(di + step);
  } else if constexpr (Opcode == 0xA6) {
    alu::sub<T>(status_, read<T>(source, si), read<T>(destination, di));
    si = uint16_t(si + step);
    di = uint16_t(di + step);
  } else if constexpr (Opcode == 0xAA) {
    write<T>(destination, di, reg<T>(AX));
    di = uint16_t(di + step);
  } else if constexpr (Opcode == 0xAC) {
    reg<T>(AX) = read<T>(source, si);
    si = uint16_t(si + step);
  } else {
    alu::sub<T>(status_, reg<T>(AX), read<T>(destination, di));
    di = uint16_t(di + step);
  }
}

// Returns the number of repetitions after the first.
template <typename T, uint8_t Opcode>
PC_HOT uint64_t Cpu::string_instruction() {
  if (prefixes_.rep == 0) {
    string_element<T, Opcode>();
    return 0;
  }
  return string_repeat<T, Opcode>();
}

}  // namespace pc
