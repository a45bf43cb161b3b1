#include "tools/cpu_speed_loops.h"

#include <memory>

#include <gtest/gtest.h>

namespace tools {
namespace {

// A timed loop must keep running its own code: a store into it would time whatever
// the damaged bytes happen to decode to.
TEST(CpuSpeedLoops, RunTheirOwnCodeUntouched) {
  for (const SpeedLoop& loop : kSpeedLoops) {
    auto machine = std::make_unique<LoopMachine>(loop);
    EXPECT_EQ(machine->cpu.run(200000), pc::Cpu::StopReason::kBudget) << loop.name;
    EXPECT_EQ(machine->cpu.regs().seg[pc::CS], kCodeSegment) << loop.name;
    const uint16_t ip = machine->cpu.regs().ip;
    EXPECT_TRUE(ip >= kOrigin && ip < kOrigin + loop.code.size()) << loop.name << " at " << ip;
    for (size_t i = 0; i < loop.code.size(); ++i) {
      ASSERT_EQ(machine->memory.read8(pc::linear_address(kCodeSegment, uint16_t(kOrigin + i))), loop.code[i])
          << loop.name << ", byte " << i;
    }
  }
}

}  // namespace
}  // namespace tools
