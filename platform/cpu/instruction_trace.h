// An instruction trace: one line per instruction the processor runs, written before it
// runs, for debugging DOS programs and the run-time library:
//
//   0105:0106  B8 07 4C                 MOV AX,4C07                      AX=1234 BX=1235 ... FL=F206 --I----P-
//
// CS:IP, the instruction's bytes (the first seven and ".." when there are more than
// eight), its text (disassembler.h), then AX BX CX DX SI DI BP SP DS ES SS and the flags
// word with the letters of O D I T S Z A P C for the flags that are set. A REP string
// instruction is one line however often it repeats.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/cpu/cpu.h"

namespace pc {

// IP from start to end, both included; in one code segment, or in any.
struct TraceRange {
  std::optional<uint16_t> segment;
  uint16_t start = 0;
  uint16_t end = 0xFFFF;
  bool contains(uint16_t cs, uint16_t ip) const { return (!segment || *segment == cs) && start <= ip && ip <= end; }
};

struct TraceFilter {
  std::optional<TraceRange> range;  // only the instructions in it
  std::optional<uint64_t> first;    // at most this many lines; then the trace lets go
};

// The line for the instruction at CS:IP, without its line break.
std::string trace_line(const Cpu& cpu);

class InstructionTrace final : public CpuTracer {
 public:
  InstructionTrace(std::ostream& out, TraceFilter filter) : out_(out), filter_(filter) {}
  void before_instruction(Cpu& cpu) override;

 private:
  std::ostream& out_;
  TraceFilter filter_;
  uint64_t lines_ = 0;
};

}  // namespace pc
