#include "platform/cpu/instruction_trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace pc {
namespace {

constexpr uint16_t kCodeSegment = 0x1000;
constexpr uint16_t kStart = 0x0100;

// A processor over plain RAM at 1000:0100 running this little program:
//   0100 mov cx, 3 / 0103 mov di, 0200 / 0106 rep stosb / 0108 mov cl, 3 /
//   010A inc ax / 010B loop 010A / 010D hlt
class TraceTest : public ::testing::Test {
 protected:
  TraceTest() {
    const std::vector<uint8_t> code = {0xB9, 0x03, 0x00, 0xBF, 0x00, 0x02, 0xF3,
                                       0xAA, 0xB1, 0x03, 0x40, 0xE2, 0xFD, 0xF4};
    memory.load(linear_address(kCodeSegment, kStart), code.data(), code.size());
    Registers& r = cpu.regs();
    r.seg[CS] = r.seg[DS] = r.seg[ES] = r.seg[SS] = kCodeSegment;
    r.w[SP] = 0xFFFE;
    restart();
  }
  void restart() {
    cpu.set_halted(false);
    cpu.regs().w[AX] = 0;
    cpu.regs().ip = kStart;
  }

  std::vector<std::string> run_traced(TraceFilter filter) {
    std::ostringstream out;
    InstructionTrace trace(out, filter);
    cpu.set_tracer(&trace);
    cpu.run(1000);
    let_go = cpu.tracer() == nullptr;
    cpu.set_tracer(nullptr);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::string address_of(const std::string& line) { return line.substr(0, 9); }

  Memory memory;
  IoBus io;
  Cpu cpu{memory, io, nullptr, nullptr};
  bool let_go = false;  // the trace had set no tracer by the end of the run
};

TEST_F(TraceTest, LineShowsAddressBytesTextAndTheRegistersBeforeTheInstruction) {
  cpu.regs().w[AX] = 0x1234;
  cpu.set_flags(flag::IF | flag::ZF | flag::CF);
  EXPECT_EQ(trace_line(cpu),
            "1000:0100  B9 03 00                 MOV CX,0003                      AX=1234 BX=0000 CX=0000 DX=0000 "
            "SI=0000 DI=0000 BP=0000 SP=FFFE DS=1000 ES=1000 SS=1000 FL=F243 --I--Z--C");
}

TEST_F(TraceTest, LongInstructionsShowTheirFirstBytes) {
  const std::vector<uint8_t> prefixed = {0xF0, 0xF3, 0x26, 0xC7, 0x80, 0x34, 0x12, 0x78, 0x56};
  memory.load(linear_address(kCodeSegment, kStart), prefixed.data(), prefixed.size());
  EXPECT_EQ(trace_line(cpu).substr(0, 82),
            "1000:0100  F0 F3 26 C7 80 34 12 ..  LOCK REP MOV WORD PTR ES:[BX+SI+1234],5678 AX=");
}

TEST_F(TraceTest, EveryInstructionOnceAndARepeatedStringInstructionOnce) {
  const std::vector<std::string> lines = run_traced({});
  std::vector<std::string> addresses;
  for (const std::string& line : lines) addresses.push_back(address_of(line));
  EXPECT_EQ(addresses,
            (std::vector<std::string>{"1000:0100", "1000:0103", "1000:0106", "1000:0108", "1000:010A", "1000:010B",
                                      "1000:010A", "1000:010B", "1000:010A", "1000:010B", "1000:010D"}));
  EXPECT_TRUE(cpu.halted());
  EXPECT_EQ(cpu.regs().w[AX], 3);
  EXPECT_FALSE(let_go);
}

TEST_F(TraceTest, RangeKeepsOnlyItsInstructions) {
  const struct {
    TraceRange range;
    size_t lines;
  } cases[] = {
      {{.segment = kCodeSegment, .start = 0x010A, .end = 0x010A}, 3},
      {{.segment = 0x2000, .start = 0x0000, .end = 0xFFFF}, 0},
      {{.segment = std::nullopt, .start = 0x010B, .end = 0x010D}, 4},
  };
  for (const auto& c : cases) {
    restart();
    EXPECT_EQ(run_traced({.range = c.range, .first = std::nullopt}).size(), c.lines) << c.range.start;
  }
}

TEST_F(TraceTest, AfterTheFirstLinesTheTraceLetsGoAndTheProgramRunsOn) {
  const std::vector<std::string> lines =
      run_traced({.range = TraceRange{.segment = std::nullopt, .start = 0x010A, .end = 0x010B}, .first = 2});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(address_of(lines[0]), "1000:010A");
  EXPECT_EQ(address_of(lines[1]), "1000:010B");
  EXPECT_TRUE(let_go);
  EXPECT_TRUE(cpu.halted());
  EXPECT_EQ(cpu.regs().w[AX], 3);
}

}  // namespace
}  // namespace pc
