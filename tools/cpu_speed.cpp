// cpu-speed [MILLIONS]: how fast the 8086 interpreter runs a few endless loops of
// typical code (cpu_speed_loops.cpp), in millions of emulated instructions per second
// (a REP string instruction counts once per repetition). Each loop runs MILLIONS
// (default 200) million instructions from 1000:0100h, its data at 2000:0000h.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tools/cpu_speed_loops.h"

namespace {

double measure(const tools::SpeedLoop& loop, uint64_t instructions) {
  auto machine = std::make_unique<tools::LoopMachine>(loop);
  pc::Cpu& cpu = machine->cpu;
  const auto start = std::chrono::steady_clock::now();
  while (cpu.executed() < instructions) cpu.run(instructions - cpu.executed());
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return double(cpu.executed()) / seconds.count() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t millions = 200;
  if (argc > 1) {
    char* end = nullptr;
    millions = std::strtoull(argv[1], &end, 10);
    if (argc > 2 || *end != '\0' || millions == 0 || millions > 100000) {
      std::fprintf(stderr, "usage: cpu-speed [MILLIONS]  (1 to 100000 million instructions per loop)\n");
      return 2;
    }
  }
  for (const tools::SpeedLoop& loop : tools::kSpeedLoops) {
    std::printf("%-20s %8.1f MIPS\n", loop.name, measure(loop, millions * 1000000));
  }
  return 0;
}
