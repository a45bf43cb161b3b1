// The loops cpu-speed times: hand-assembled 8086 code of a few typical kinds, each
// endless, and a bare processor with memory set up to run one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cpu/cpu.h"

namespace tools {

struct SpeedLoop {
  const char* name;
  std::vector<uint8_t> code;
};
extern const std::vector<SpeedLoop> kSpeedLoops;

// The code and the stack (SP = FFFEh) are in one segment, the data the loops read and
// write (DS = ES) in the next 64 KB, so no store reaches the code being timed.
constexpr uint16_t kCodeSegment = 0x1000;
constexpr uint16_t kDataSegment = 0x2000;
constexpr uint16_t kOrigin = 0x0100;

// Memory and processor only, no devices; the CPU is at the loop's first instruction.
struct LoopMachine {
  explicit LoopMachine(const SpeedLoop& loop);

  pc::Memory memory;
  pc::IoBus io;
  pc::Cpu cpu{memory, io, nullptr, nullptr};
};

}  // namespace tools
