// REP string instructions. Stretches of the strings that lie in plain memory run on the
// host bytes directly; the rest, and LODS, go element by element through Memory.
#include <algorithm>
#include <cstring>

#include "platform/cpu/cpu_string.h"

namespace pc {

namespace {

// How many of `count` elements from base:offset on lie below `end` (the end of plain
// memory) without wrapping inside the segment, walking up or down.
template <typename T>
uint32_t direct_elements(uint32_t base, uint16_t offset, bool down, uint32_t end, uint32_t count) {
  const uint32_t first = base + offset;
  if (first + sizeof(T) > end || offset + sizeof(T) > 0x10000) return 0;
  const uint32_t room = down ? offset / sizeof(T) + 1
                             : std::min<uint32_t>(0x10000 - offset, end - first) / sizeof(T);
  return std::min(count, room);
}

template <typename T>
T load_host(const uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof(T));
  return value;
}

}  // namespace

// Runs as many repetitions as the host bytes allow (none if an operand starts outside
// plain memory) and returns their number. A compare stops after the element whose ZF
// ends the repetition, with the flags of that element.
template <typename T, uint8_t Opcode>
uint32_t Cpu::string_direct(bool while_equal) {
  constexpr bool kReadsSource = Opcode == 0xA4 || Opcode == 0xA6;
  constexpr bool kReadsDestination = kStringCompares<Opcode>;
  const bool down = control_ & flag::DF;
  const uint32_t source = segment_base(prefixes_.data_segment);
  const uint32_t destination = segment_base(ES);
  uint16_t& si = regs_.w[SI];
  uint16_t& di = regs_.w[DI];
  uint32_t count = regs_.w[CX];
  const uint32_t destination_end = kReadsDestination ? memory_.plain_read_end() : memory_.plain_write_end();
  if constexpr (kReadsSource) count = direct_elements<T>(source, si, down, memory_.plain_read_end(), count);
  count = direct_elements<T>(destination, di, down, destination_end, count);
  if (count == 0) return 0;

  // Linear addresses of the current elements, as indexes into host memory (past the
  // last element they may leave it, but are no longer used).
  uint8_t* ram = memory_.raw();
  const ptrdiff_t step = down ? -ptrdiff_t(sizeof(T)) : ptrdiff_t(sizeof(T));
  ptrdiff_t from = source + si;
  ptrdiff_t to = destination + di;
  uint32_t done = 0;
  if constexpr (Opcode == 0xA4) {
    for (; done < count; ++done, from += step, to += step) std::memcpy(ram + to, ram + from, sizeof(T));
  } else if constexpr (Opcode == 0xAA) {
    const T value = reg<T>(AX);
    for (; done < count; ++done, to += step) std::memcpy(ram + to, &value, sizeof(T));
  } else {
    // Only the last comparison's flags survive, so the others just test for equality.
    T left;
    T right;
    do {
      left = kReadsSource ? load_host<T>(ram + from) : reg<T>(AX);
      right = load_host<T>(ram + to);
      ++done;
      from += step;
      to += step;
    } while (done < count && (left == right) == while_equal);
    alu::sub<T>(status_, left, right);
  }
  const uint16_t moved = uint16_t(done * step);
  if constexpr (kReadsSource) si = uint16_t(si + moved);
  di = uint16_t(di + moved);
  regs_.w[CX] = uint16_t(regs_.w[CX] - done);
  return done;
}

template <typename T, uint8_t Opcode>
uint64_t Cpu::string_repeat() {
  const bool while_equal = prefixes_.rep == 0xF3;
  uint16_t& cx = regs_.w[CX];
  uint64_t repetitions = 0;
  while (cx != 0) {
    uint32_t done = 0;
    if constexpr (Opcode != 0xAC) done = string_direct<T, Opcode>(while_equal);
    if (done == 0) {
      string_element<T, Opcode>();
      --cx;
      done = 1;
    }
    repetitions += done;
    if (kStringCompares<Opcode> && bool(status_ & flag::ZF) != while_equal) break;
  }
  return repetitions > 1 ? repetitions - 1 : 0;
}

template uint64_t Cpu::string_repeat<uint8_t, 0xA4>();
template uint64_t Cpu::string_repeat<uint16_t, 0xA4>();
template uint64_t Cpu::string_repeat<uint8_t, 0xA6>();
template uint64_t Cpu::string_repeat<uint16_t, 0xA6>();
template uint64_t Cpu::string_repeat<uint8_t, 0xAA>();
template uint64_t Cpu::string_repeat<uint16_t, 0xAA>();
template uint64_t Cpu::string_repeat<uint8_t, 0xAC>();
template uint64_t Cpu::string_repeat<uint16_t, 0xAC>();
template uint64_t Cpu::string_repeat<uint8_t, 0xAE>();
template uint64_t Cpu::string_repeat<uint16_t, 0xAE>();

}  // namespace pc
