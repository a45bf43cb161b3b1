// What the single-step suite cannot show: interrupts between instructions, halts,
// traps, host traps, the run loop, and the coprocessor hand-off.
#include "platform/cpu/cpu.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cpu/fpu8087.h"

namespace pc {
namespace {

constexpr uint16_t kCodeSegment = 0x1000;
constexpr uint16_t kStackSegment = 0x2000;
constexpr uint16_t kHandlerSegment = 0x3000;
constexpr uint16_t kStart = 0x0100;
constexpr uint16_t kStackTop = 0x1000;
constexpr uint16_t kRomSegment = 0xF000;

// A processor over plain RAM whose every interrupt vector n points at an IRET at
// 3000:(n * 16). The fixture is its own CpuHooks: host traps below 80h are services,
// and the interrupt controller delivers `vector` once per raise of the line.
class CpuTest : public ::testing::Test, public CpuHooks {
 protected:
  CpuTest() {
    for (unsigned vector = 0; vector < 256; ++vector) {
      memory.write16(vector * 4, uint16_t(vector * 16));
      memory.write16(vector * 4 + 2, kHandlerSegment);
      memory.write8(linear_address(kHandlerSegment, uint16_t(vector * 16)), 0xCF);
    }
  }

  bool host_trap(uint8_t number) override {
    traps.push_back(number);
    if (stop_in_trap) cpu.request_stop();
    return number < 0x80;
  }
  uint8_t acknowledge_interrupt() override {
    ++acknowledged;
    cpu.set_interrupt_line(false);
    return vector;
  }

  void load(std::vector<uint8_t> code, uint16_t segment = kCodeSegment) {
    memory.load(linear_address(segment, kStart), code.data(), code.size());
    Registers& r = cpu.regs();
    r.seg[CS] = segment;
    r.seg[DS] = r.seg[ES] = kCodeSegment;
    r.seg[SS] = kStackSegment;
    r.w[SP] = kStackTop;
    r.ip = kStart;
  }
  uint16_t stacked(unsigned index) const {  // 0: IP, 1: CS, 2: flags of the last entry
    return memory.read16(linear_address(kStackSegment, uint16_t(cpu.regs().w[SP] + index * 2)));
  }
  bool in_handler(uint8_t n) const {
    return cpu.regs().seg[CS] == kHandlerSegment && cpu.regs().ip == n * 16;
  }

  Memory memory;
  IoBus io;
  Cpu cpu{memory, io, this, nullptr};
  std::vector<uint8_t> traps;
  bool stop_in_trap = false;
  unsigned acknowledged = 0;
  uint8_t vector = 0x08;
};

TEST_F(CpuTest, HardwareInterruptIsTakenAfterTheInstructionWhenIfIsSet) {
  load({0x90, 0x90});
  cpu.set_interrupt_line(true);
  cpu.step();
  EXPECT_EQ(acknowledged, 0u) << "IF is clear";
  EXPECT_EQ(cpu.regs().ip, kStart + 1);

  cpu.set_flag(flag::IF, true);
  cpu.step();
  EXPECT_EQ(acknowledged, 1u);
  EXPECT_TRUE(in_handler(vector));
  EXPECT_EQ(stacked(0), kStart + 2);
  EXPECT_EQ(stacked(1), kCodeSegment);
  EXPECT_TRUE(stacked(2) & flag::IF);
  EXPECT_FALSE(cpu.flag(flag::IF));
}

TEST_F(CpuTest, RepStringRunsToTheEndBeforeAnInterrupt) {
  load({0xF3, 0xAA, 0x90});  // rep stosb
  cpu.regs().w[CX] = 100;
  cpu.set_flags(flag::IF);
  cpu.set_interrupt_line(true);
  cpu.step();
  EXPECT_EQ(cpu.regs().w[CX], 0);
  EXPECT_EQ(cpu.regs().w[DI], 100);
  EXPECT_EQ(cpu.executed(), 100u);
  EXPECT_TRUE(in_handler(vector));
  EXPECT_EQ(stacked(0), kStart + 2);
}

// STI and segment register loads let one more instruction run before an interrupt.
TEST_F(CpuTest, ShadowingInstructionsDelayInterruptsByOneInstruction) {
  struct Case {
    const char* name;
    std::vector<uint8_t> code;  // the shadowing instruction, then a 3-byte MOV
    unsigned length;            // of the shadowing instruction
  };
  const Case cases[] = {
      {"sti", {0xFB, 0xBC, 0x00, 0x08}, 1},
      {"mov ss, ax", {0x8E, 0xD0, 0xBC, 0x00, 0x08}, 2},
      {"pop ss", {0x17, 0xBC, 0x00, 0x08}, 1},
      {"mov ds, ax", {0x8E, 0xD8, 0xBC, 0x00, 0x08}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.code);
    memory.write16(linear_address(kStackSegment, kStackTop), kStackSegment);  // for POP SS
    cpu.regs().w[AX] = kStackSegment;
    cpu.set_flags(flag::IF);
    cpu.set_interrupt_line(true);
    cpu.step();
    EXPECT_EQ(cpu.regs().ip, kStart + c.length) << "no interrupt right after it";
    cpu.step();
    ASSERT_TRUE(in_handler(vector));
    EXPECT_EQ(stacked(0), kStart + c.length + 3);
    EXPECT_EQ(cpu.regs().w[SP], 0x0800 - 6);
  }
}

// The suite has no MOVS; its addressing is that of the other string instructions.
TEST_F(CpuTest, MovsCopiesWithOverrideDirectionAndSegmentWrap) {
  struct Case {
    const char* name;
    std::vector<uint8_t> code;
    uint16_t si, di, cx;
    bool backwards;
    uint32_t from, to;  // linear addresses of the first byte read and written
    unsigned bytes;
    uint16_t si_after, di_after;
  };
  const uint32_t ds = kCodeSegment << 4;
  const uint32_t es = 0x4000 << 4;
  const uint32_t ss = kStackSegment << 4;
  const Case cases[] = {
      {"rep movsw", {0xF3, 0xA5}, 0x0200, 0x0300, 3, false, ds + 0x200, es + 0x300, 6, 0x0206, 0x0306},
      {"std, rep movsb", {0xF3, 0xA4}, 0x0205, 0x0305, 4, true, ds + 0x202, es + 0x302, 4, 0x0201, 0x0301},
      {"ss: movsw", {0x36, 0xA5}, 0x0200, 0x0300, 0, false, ss + 0x200, es + 0x300, 2, 0x0202, 0x0302},
      {"movsw at FFFFh", {0xA5}, 0xFFFF, 0xFFFF, 0, false, ds + 0xFFFF, es + 0xFFFF, 1, 0x0001, 0x0001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint32_t i = 0; i < 0x10000; ++i) memory.write8(es + i, 0);
    for (uint32_t i = 0; i < 8; ++i) {
      memory.write8(ds + 0x200 + i, uint8_t(0x10 + i));
      memory.write8(ss + 0x200 + i, uint8_t(0x20 + i));
    }
    memory.write8(ds + 0xFFFF, 0x31);
    memory.write8(ds, 0x32);
    load(c.code);
    Registers& r = cpu.regs();
    r.seg[ES] = 0x4000;
    r.w[SI] = c.si;
    r.w[DI] = c.di;
    r.w[CX] = c.cx;
    cpu.set_flag(flag::DF, c.backwards);
    cpu.step();
    for (unsigned i = 0; i < c.bytes; ++i) {
      EXPECT_EQ(memory.read8(c.to + i), memory.read8(c.from + i)) << "byte " << i;
    }
    if (c.si == 0xFFFF) {
      EXPECT_EQ(memory.read8(es), 0x32) << "the high byte comes from offset 0";
    }
    EXPECT_EQ(memory.read8(c.to + c.bytes), 0) << "no more than asked";
    EXPECT_EQ(r.w[SI], c.si_after);
    EXPECT_EQ(r.w[DI], c.di_after);
    EXPECT_EQ(r.w[CX], 0);
  }
}

// REP strings run on the host bytes where they can: the repetition must still wrap inside
// the segment, repeat bytes onto an overlapping destination one at a time, leave ROM as
// it is, read unmapped memory as FFh and stop a compare at its first deciding element.
TEST_F(CpuTest, RepStringsKeepTheirSemanticsAcrossSegmentAndMemoryEdges) {
  struct Case {
    const char* name;
    std::vector<uint8_t> code;
    uint16_t es, si, di, cx, ax;
    bool backwards;
    uint16_t si_after, di_after, cx_after;
    bool zf_after;
    std::vector<std::pair<uint32_t, uint8_t>> bytes_after;  // linear address, value
  };
  const uint32_t ds = kCodeSegment << 4;
  const uint32_t es = 0x4000 << 4;
  const Case cases[] = {
      {"rep movsb onto its source + 1", {0xF3, 0xA4}, kCodeSegment, 0x0200, 0x0201, 8, 0, false,
       0x0208, 0x0209, 0, false, {{ds + 0x201, 0x10}, {ds + 0x208, 0x10}, {ds + 0x209, 0x19}}},
      {"rep movsw across the segment end", {0xF3, 0xA5}, 0x4000, 0xFFFE, 0x0100, 2, 0, false,
       0x0002, 0x0104, 0, false,
       {{es + 0x100, 0x3E}, {es + 0x101, 0x3F}, {es + 0x102, 0x40}, {es + 0x103, 0x41}}},
      {"std, rep stosw down across offset 0", {0xF3, 0xAB}, 0x4000, 0, 0x0002, 3, 0xBEEF, true,
       0, 0xFFFC, 0, false, {{es + 0x2, 0xEF}, {es + 0x0, 0xEF}, {es + 0xFFFE, 0xEF}, {es + 0xFFFF, 0xBE}}},
      {"rep stosb on into ROM", {0xF3, 0xAA}, 0x4F00, 0, 0x0FFE, 4, 0x55, false,
       0, 0x1002, 0, false, {{0x4FFFE, 0x55}, {0x4FFFF, 0x55}, {0x50000, 0x00}, {0x50001, 0x00}}},
      {"repe cmpsb stops at the first difference", {0xF3, 0xA6}, 0x4000, 0x0200, 0x0300, 8, 0, false,
       0x0204, 0x0304, 4, false, {}},
      {"repne scasw stops at the match", {0xF2, 0xAF}, 0x4000, 0, 0x0300, 8, 0x1514, false,
       0, 0x0306, 5, true, {}},
      {"repe scasb on into unmapped memory", {0xF3, 0xAE}, 0x5F00, 0, 0x0FFE, 4, 0xFF, false,
       0, 0x1002, 0, true, {}},
  };
  memory.set_kind(0x50000, 0x51000, Memory::PageKind::kRom);
  memory.set_kind(0x60000, 0x61000, Memory::PageKind::kUnmapped);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint32_t i = 0; i < 0x10000; ++i) {
      memory.write8(es + i, 0);
      memory.write8(ds + i, uint8_t(0x40 + i));  // FFFEh: 3Eh 3Fh, then 40h 41h
    }
    for (uint32_t i = 0; i < 16; ++i) {
      memory.write8(ds + 0x200 + i, uint8_t(0x10 + i));
      memory.write8(es + 0x300 + i, uint8_t(i == 3 ? 0x20 : 0x10 + i));
    }
    memory.write16(0x5FFFE, 0xFFFF);
    load(c.code);
    Registers& r = cpu.regs();
    r.seg[ES] = c.es;
    r.w[SI] = c.si;
    r.w[DI] = c.di;
    r.w[CX] = c.cx;
    r.w[AX] = c.ax;
    cpu.set_flag(flag::DF, c.backwards);
    cpu.step();
    EXPECT_EQ(r.w[SI], c.si_after);
    EXPECT_EQ(r.w[DI], c.di_after);
    EXPECT_EQ(r.w[CX], c.cx_after);
    EXPECT_EQ(cpu.flag(flag::ZF), c.zf_after);
    for (const auto& [address, value] : c.bytes_after) {
      EXPECT_EQ(memory.read8(address), value) << std::hex << address;
    }
  }
}

// The suite has no POP CS and no MOV CS: the 8086 runs both, fetching on from the new CS.
TEST_F(CpuTest, PopCsAndMovCsChangeWhereCodeComesFrom) {
  struct Case {
    const char* name;
    std::vector<uint8_t> code;
  };
  const Case cases[] = {{"pop cs", {0x0F}}, {"mov cs, ax", {0x8E, 0xC8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.code);
    const uint16_t next = uint16_t(kStart + c.code.size());
    memory.write16(linear_address(kStackSegment, kStackTop), 0x1100);
    memory.write8(linear_address(kCodeSegment, next), 0x90);
    memory.load(linear_address(0x1100, next), std::vector<uint8_t>{0xB0, 0x42}.data(), 2);  // mov al, 42h
    cpu.regs().w[AX] = 0x1100;
    cpu.step();
    cpu.step();
    EXPECT_EQ(cpu.regs().seg[CS], 0x1100);
    EXPECT_EQ(cpu.regs().b[0], 0x42);
  }
}

// Code is read straight from host memory as far as plain memory reaches: an instruction
// running into unmapped memory reads FFh there, and one that follows a port write which
// unmaps its page reads FFh as well.
TEST_F(CpuTest, CodeFetchFollowsTheEndOfPlainMemory) {
  struct Unmapper : PortHandler {
    Memory& memory;
    explicit Unmapper(Memory& m) : memory(m) {}
    uint8_t in(uint16_t) override { return 0xFF; }
    void out(uint16_t, uint8_t) override { memory.set_kind(0x10000, 0x11000, Memory::PageKind::kUnmapped); }
  } unmapper{memory};
  io.attach(0x80, 0x80, &unmapper);

  memory.set_kind(0x21000, 0x22000, Memory::PageKind::kUnmapped);
  memory.load(0x20FFE, std::vector<uint8_t>{0xB8, 0x34, 0x12}.data(), 3);  // mov ax, 1234h
  load({});
  cpu.regs().seg[CS] = 0x2000;
  cpu.regs().ip = 0x0FFE;
  cpu.step();
  EXPECT_EQ(cpu.regs().w[AX], 0xFF34) << "the immediate's high byte lies in unmapped memory";

  load({0xE6, 0x80, 0xB0, 0x42});  // out 80h, al; mov al, 42h (read as FF FF: push di)
  cpu.regs().w[AX] = 0;
  cpu.run(2);
  EXPECT_EQ(cpu.regs().w[AX], 0);
  EXPECT_EQ(cpu.regs().ip, kStart + 4);
  EXPECT_EQ(cpu.regs().w[SP], kStackTop - 2);
}

// LOCK (and its undocumented copy F1) and a REP before a non-string instruction change
// nothing; prefixes belong to the instruction they precede.
TEST_F(CpuTest, PrefixesWithoutEffectRunAsPartOfTheirInstruction) {
  struct Case {
    const char* name;
    std::vector<uint8_t> code;
  };
  const Case cases[] = {{"lock inc ax", {0xF0, 0x40}},
                        {"F1 inc ax", {0xF1, 0x40}},
                        {"rep inc ax", {0xF3, 0x40}},
                        {"cs lock repne inc ax", {0x2E, 0xF0, 0xF2, 0x40}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.code);
    cpu.regs().w[AX] = 0x1233;
    const uint64_t before = cpu.executed();
    cpu.step();
    EXPECT_EQ(cpu.regs().w[AX], 0x1234);
    EXPECT_EQ(cpu.regs().ip, kStart + c.code.size());
    EXPECT_EQ(cpu.executed(), before + 1);
  }
}

TEST_F(CpuTest, HaltEndsRunUntilAnInterruptWakesIt) {
  load({0x8E, 0xD8, 0xF4, 0x90, 0xF4});  // mov ds, ax (its shadow is long over); hlt; nop; hlt
  cpu.regs().w[AX] = kCodeSegment;
  EXPECT_EQ(cpu.run(1000), Cpu::StopReason::kHalted);
  EXPECT_TRUE(cpu.halted());
  EXPECT_EQ(cpu.regs().ip, kStart + 3);
  EXPECT_EQ(cpu.executed(), 2u);

  cpu.set_interrupt_line(true);
  EXPECT_EQ(cpu.run(1000), Cpu::StopReason::kHalted) << "IF is clear: the line cannot wake it";
  EXPECT_EQ(cpu.executed(), 2u);

  cpu.set_flag(flag::IF, true);
  EXPECT_EQ(cpu.run(1000), Cpu::StopReason::kHalted);
  EXPECT_EQ(acknowledged, 1u);
  EXPECT_EQ(cpu.regs().ip, kStart + 5) << "IRET came back after the first HLT, then the NOP and HLT ran";
  EXPECT_EQ(cpu.executed(), 5u);
}

TEST_F(CpuTest, NmiIsTakenWhateverIfSaysAndWakesAHalt) {
  load({0xF4});
  cpu.step();
  ASSERT_TRUE(cpu.halted());
  cpu.raise_nmi();
  cpu.step();
  EXPECT_FALSE(cpu.halted());
  EXPECT_TRUE(in_handler(2));
  EXPECT_EQ(stacked(0), kStart + 1);
}

TEST_F(CpuTest, TrapFlagTrapsAfterEachInstructionThatBeganWithIt) {
  load({0x9D, 0x90, 0x90});  // popf (pushing TF), nop, nop
  memory.write16(linear_address(kStackSegment, kStackTop), flag::TF);
  cpu.step();
  EXPECT_EQ(cpu.regs().ip, kStart + 1) << "POPF began with TF clear";
  EXPECT_TRUE(cpu.flag(flag::TF));

  cpu.step();
  ASSERT_TRUE(in_handler(1));
  EXPECT_EQ(stacked(0), kStart + 2);
  EXPECT_TRUE(stacked(2) & flag::TF);
  EXPECT_FALSE(cpu.flag(flag::TF)) << "the handler runs without single-stepping";

  cpu.step();  // IRET restores TF, and began without it
  EXPECT_EQ(cpu.regs().ip, kStart + 2);
  cpu.step();
  EXPECT_TRUE(in_handler(1));
  EXPECT_EQ(stacked(0), kStart + 3);
}

TEST_F(CpuTest, HostTrapRunsOnlyInRomAndOnlyForServices) {
  struct Case {
    const char* name;
    uint16_t segment;
    uint8_t number;
    bool trap_called;
    uint16_t ip_after;
    uint16_t sp_after;  // FE /7 on AL pushes a word
  };
  const Case cases[] = {
      {"service in ROM", kRomSegment, 0x12, true, kStart + 3, kStackTop},
      {"declined in ROM", kRomSegment, 0x90, true, kStart + 2, kStackTop - 2},
      {"below the ROM region", kCodeSegment, 0x12, false, kStart + 2, kStackTop - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    traps.clear();
    load({kTrapOpcode, kTrapModrm, c.number}, c.segment);
    cpu.step();
    EXPECT_EQ(traps, c.trap_called ? std::vector<uint8_t>{c.number} : std::vector<uint8_t>{});
    EXPECT_EQ(cpu.regs().ip, c.ip_after);
    EXPECT_EQ(cpu.regs().w[SP], c.sp_after);
  }
}

TEST_F(CpuTest, RunStopsAtItsBudgetOrWhenAskedTo) {
  load({0xEB, 0xFE});  // jmp $
  EXPECT_EQ(cpu.run(1000), Cpu::StopReason::kBudget);
  EXPECT_EQ(cpu.executed(), 1000u);

  load({kTrapOpcode, kTrapModrm, 0x01, 0xEB, 0xFE}, kRomSegment);
  stop_in_trap = true;
  EXPECT_EQ(cpu.run(1000), Cpu::StopReason::kStopRequested);
  EXPECT_EQ(cpu.executed(), 1001u);
  EXPECT_EQ(cpu.regs().ip, kStart + 3);
  EXPECT_EQ(cpu.run(10), Cpu::StopReason::kBudget) << "a stop request is used up";
}

TEST_F(CpuTest, ASegmentOfPrefixesDoesNotHoldUpTheRunLoop) {
  load({});
  for (uint32_t offset = 0; offset < 0x10000; ++offset) {
    memory.write8(linear_address(kCodeSegment, uint16_t(offset)), 0x26);  // ES:
  }
  EXPECT_EQ(cpu.run(3), Cpu::StopReason::kBudget);
  EXPECT_EQ(cpu.executed(), 3u);
}

TEST_F(CpuTest, DivideErrorReturnsToTheNextInstruction) {
  struct Case {
    const char* name;
    std::vector<uint8_t> code;
    uint16_t dx, ax, bx;  // a word divisor lives at [BX+2]
    bool faults;
    uint16_t ax_after;  // when it does not fault
  };
  const Case cases[] = {
      {"div bl by zero", {0xF6, 0xF3}, 0, 0x1234, 0x0000, true, 0},
      {"idiv bl, quotient -128", {0xF6, 0xFB}, 0, 0xFF00, 0x0002, true, 0},
      {"idiv bl, quotient -127", {0xF6, 0xFB}, 0, 0xFF02, 0x0002, false, 0x0081},
      {"aam 0", {0xD4, 0x00}, 0, 0x0042, 0, true, 0},
      {"idiv word [bx+2], quotient -32768", {0xF7, 0x7F, 0x02}, 0xFFFF, 0x0000, 0x0300, true, 0},
  };
  memory.write16(linear_address(kCodeSegment, 0x0302), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.code);
    Registers& r = cpu.regs();
    r.w[DX] = c.dx;
    r.w[AX] = c.ax;
    r.w[BX] = c.bx;
    cpu.step();
    if (c.faults) {
      EXPECT_TRUE(in_handler(0));
      EXPECT_EQ(stacked(0), kStart + c.code.size());
    } else {
      EXPECT_EQ(r.ip, kStart + c.code.size());
      EXPECT_EQ(r.w[AX], c.ax_after);
    }
  }
}

// FNINIT, then FNSTSW [0200h]: the probe programs use to find an 8087.
TEST_F(CpuTest, EscapeReachesTheCoprocessorOnlyWhenThereIsOne) {
  const std::vector<uint8_t> probe = {0xDB, 0xE3, 0xDD, 0x3E, 0x00, 0x02};
  const uint32_t status = linear_address(kCodeSegment, 0x0200);

  memory.write16(status, 0xBEEF);
  load(probe);
  cpu.step();
  cpu.step();
  EXPECT_EQ(cpu.regs().ip, kStart + probe.size());
  EXPECT_EQ(memory.read16(status), 0xBEEF) << "no coprocessor: nothing stored";

  Fpu8087 fpu(memory);
  Cpu with_fpu(memory, io, this, &fpu);
  Registers& r = with_fpu.regs();
  r.seg[CS] = r.seg[DS] = kCodeSegment;
  r.ip = kStart;
  with_fpu.step();
  with_fpu.step();
  EXPECT_EQ(r.ip, kStart + probe.size());
  EXPECT_EQ(memory.read16(status), 0x0000) << "the status word after FNINIT";
}

}  // namespace
}  // namespace pc
