// String instructions. The source is DS:SI (or an override), the destination ES:DI;
// both offsets wrap inside their segments. A REP prefix repeats while CX is not zero,
// and for CMPS and SCAS also while ZF matches the prefix (F3: equal, F2: not equal).
// The whole repetition runs here; every repetition counts as an executed instruction.
#include "platform/cpu/cpu_access.h"

namespace pc {

template <typename T, uint8_t Opcode>
uint64_t Cpu::string_loop() {
  constexpr bool kCompares = Opcode == 0xA6 || Opcode == 0xAE;
  const uint16_t step = (control_ & flag::DF) ? uint16_t(0u - sizeof(T)) : uint16_t(sizeof(T));
  const uint32_t source = segment_base(data_segment_);
  const uint32_t destination = segment_base(ES);
  uint16_t& si = regs_.w[SI];
  uint16_t& di = regs_.w[DI];
  const auto once = [&]() __attribute__((always_inline)) {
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
  };

  if (rep_ == 0) {
    once();
    return 0;
  }
  const bool while_equal = rep_ == 0xF3;
  uint16_t& cx = regs_.w[CX];
  uint64_t repetitions = 0;
  while (cx != 0) {
    once();
    --cx;
    ++repetitions;
    if (kCompares && bool(status_ & flag::ZF) != while_equal) break;
  }
  return repetitions > 1 ? repetitions - 1 : 0;
}

uint64_t Cpu::string_instruction(uint8_t opcode) {
  switch (opcode) {
    case 0xA4: return string_loop<uint8_t, 0xA4>();
    case 0xA5: return string_loop<uint16_t, 0xA4>();
    case 0xA6: return string_loop<uint8_t, 0xA6>();
    case 0xA7: return string_loop<uint16_t, 0xA6>();
    case 0xAA: return string_loop<uint8_t, 0xAA>();
    case 0xAB: return string_loop<uint16_t, 0xAA>();
    case 0xAC: return string_loop<uint8_t, 0xAC>();
    case 0xAD: return string_loop<uint16_t, 0xAC>();
    case 0xAE: return string_loop<uint8_t, 0xAE>();
    default: return string_loop<uint16_t, 0xAE>();
  }
}

}  // namespace pc
