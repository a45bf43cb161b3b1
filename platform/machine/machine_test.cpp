#include "platform/machine/machine.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/bios/bios_data_area.h"
#include "platform/input/key_typist.h"
#include "platform/machine/frontend.h"

namespace pc {
namespace {

constexpr uint16_t kCodeSegment = 0x1000;
constexpr uint8_t kExitVector = 0xF0;  // test service: exit with AX as the code

// A PC with a test program in memory at 1000:0000h and a stack at 9000:FFFEh.
class TestPc {
 public:
  explicit TestPc(bool virtual_time = true) : TestPc(config(virtual_time)) {}
  explicit TestPc(const MachineConfig& config) : machine_(config) {
    machine_.install_interrupt_service(kExitVector, [this] { machine_.exit(machine_.cpu().regs().w[AX]); });
  }

  Machine& machine() { return machine_; }
  Registers& regs() { return machine_.cpu().regs(); }

  void load(uint16_t offset, const std::vector<uint8_t>& code) {
    machine_.memory().load(linear_address(kCodeSegment, offset), code.data(), code.size());
  }
  void start(uint16_t offset) {
    regs()[CS] = kCodeSegment;
    regs().ip = offset;
    regs()[SS] = 0x9000;
    regs().w[SP] = 0xFFFE;
    regs()[DS] = regs()[ES] = kCodeSegment;
  }
  uint16_t word_at(uint16_t offset) { return machine_.memory().read16(linear_address(kCodeSegment, offset)); }

  static MachineConfig config(bool virtual_time) {
    MachineConfig config;
    config.virtual_time = virtual_time;
    return config;
  }

 private:
  Machine machine_;
};

// Hooks interrupt 1Ch with a handler that counts into CS:0100h, halts until ten ticks
// have been counted, then exits with the count.
const std::vector<uint8_t> kTickCounter = {
    0xFA,                                // cli
    0x31, 0xC0,                          // xor ax, ax
    0x8E, 0xD8,                          // mov ds, ax
    0xC7, 0x06, 0x70, 0x00, 0x30, 0x00,  // mov word [1Ch*4], 0030h
    0x8C, 0x0E, 0x72, 0x00,              // mov [1Ch*4+2], cs
    0xFB,                                // sti
    0xF4,                                // wait: hlt
    0x2E, 0x83, 0x3E, 0x00, 0x01, 0x0A,  // cmp word [cs:0100h], 10
    0x72, 0xF7,                          // jb wait
    0x2E, 0xA1, 0x00, 0x01,              // mov ax, [cs:0100h]
    0xCD, kExitVector,                   // int F0h
};
const std::vector<uint8_t> kCountHandler = {
    0x2E, 0xFF, 0x06, 0x00, 0x01,  // inc word [cs:0100h]
    0xCF,                          // iret
};

uint32_t bios_ticks(Machine& machine) {
  return machine.memory().read16(bda::kBase + bda::kTicks) |
         uint32_t(machine.memory().read16(bda::kBase + bda::kTicks + 2)) << 16;
}

TEST(Machine, VirtualTimeTicksThroughTheBiosChainAndRepeatsExactly) {
  std::vector<uint64_t> executed;
  std::vector<uint64_t> times;
  for (int run = 0; run < 2; ++run) {
    TestPc pc;
    pc.load(0, kTickCounter);
    pc.load(0x30, kCountHandler);
    pc.start(0);
    const uint32_t ticks_before = bios_ticks(pc.machine());
    const Machine::RunResult result = pc.machine().run();
    ASSERT_EQ(result.end, Machine::RunEnd::kExited) << result.message;
    EXPECT_EQ(result.exit_code, 10);
    EXPECT_EQ(bios_ticks(pc.machine()) - ticks_before, 10u);
    // Ten periods of 65536 PIT clocks, the halts skipping straight to each tick.
    EXPECT_GE(pc.machine().now(), 10u * 65536);
    EXPECT_LT(pc.machine().now(), 11u * 65536);
    EXPECT_LT(pc.machine().cpu().executed(), 2000u);
    executed.push_back(pc.machine().cpu().executed());
    times.push_back(pc.machine().now());
  }
  EXPECT_EQ(executed[0], executed[1]);
  EXPECT_EQ(times[0], times[1]);
}

TEST(Machine, HostTimeTicksAtEighteenPerSecond) {
  TestPc pc(false);
  pc.load(0, kTickCounter);
  pc.load(0x30, kCountHandler);
  pc.start(0);
  const auto begin = std::chrono::steady_clock::now();
  const Machine::RunResult result = pc.machine().run(std::chrono::seconds(5));
  const auto elapsed = std::chrono::steady_clock::now() - begin;
  ASSERT_EQ(result.end, Machine::RunEnd::kExited) << result.message;
  // Ten ticks of 54.9 ms; the first may come early.
  EXPECT_GT(elapsed, std::chrono::milliseconds(490));
  EXPECT_LT(elapsed, std::chrono::milliseconds(1500));
}

TEST(Machine, HaltWithInterruptsOffIsADeadlock) {
  TestPc pc;
  pc.load(0, {0xFA, 0xF4});  // cli; hlt
  pc.start(0);
  const Machine::RunResult result = pc.machine().run();
  EXPECT_EQ(result.end, Machine::RunEnd::kDeadlocked);
  EXPECT_NE(result.message.find("interrupts disabled"), std::string::npos) << result.message;
}

// Halted with interrupts on but the timer masked: only a key could wake the processor.
TEST(Machine, HaltWithOnlyTheKeyboardLeftWaitsForInput) {
  struct Case {
    uint8_t mask;
    Machine::RunEnd end;
  };
  for (const Case& c : {Case{0xFD, Machine::RunEnd::kInputExhausted}, Case{0xFF, Machine::RunEnd::kDeadlocked}}) {
    TestPc pc;
    pc.load(0, {0xB0, c.mask,  // mov al, mask
                0xE6, 0x21,    // out 21h, al
                0xFB, 0xF4,    // sti; hlt
                0xEB, 0xFD});  // jmp back to the hlt
    pc.start(0);
    const Machine::RunResult result = pc.machine().run();
    EXPECT_EQ(result.end, c.end) << result.message;
  }
}

TEST(Machine, HaltBehindAnInterruptNeverEndedIsADeadlock) {
  TestPc pc;
  pc.load(0, {0xFA,                                // cli
              0x31, 0xC0, 0x8E, 0xD8,              // ds = 0
              0xC7, 0x06, 0x20, 0x00, 0x40, 0x00,  // int 08h -> CS:0040h, an IRET without EOI
              0x8C, 0x0E, 0x22, 0x00,
              0xB0, 0xFE, 0xE6, 0x21,              // only the timer unmasked
              0xFB, 0xF4, 0xEB, 0xFD});            // sti; hlt; jmp back to the hlt
  pc.load(0x40, {0xCF});
  pc.start(0);
  const Machine::RunResult result = pc.machine().run();
  EXPECT_EQ(result.end, Machine::RunEnd::kDeadlocked) << result.message;
  EXPECT_LT(pc.machine().now(), 2u * 65536);
}

TEST(Machine, EndlessLoopEndsAtTheTimeLimit) {
  TestPc pc(false);
  pc.load(0, {0xEB, 0xFE});  // jmp $
  pc.start(0);
  const Machine::RunResult result = pc.machine().run(std::chrono::milliseconds(100));
  EXPECT_EQ(result.end, Machine::RunEnd::kTimeout);
  EXPECT_NE(result.message.find("0.1 s"), std::string::npos) << result.message;
}

TEST(Machine, RestartEndsTheRun) {
  TestPc pc;
  pc.load(0, {0xEA, 0x00, 0x00, 0xFF, 0xFF});  // jmp FFFF:0000
  pc.start(0);
  const Machine::RunResult result = pc.machine().run();
  EXPECT_EQ(result.end, Machine::RunEnd::kStopped);
  EXPECT_NE(result.message.find("restarted"), std::string::npos);
}

// call_far from the host into code that calls back into a host service, which calls
// into emulated code again.
TEST(Machine, CallFarNestsThroughServices) {
  TestPc pc;
  constexpr uint8_t kCallbackVector = 0xF1;
  pc.machine().install_interrupt_service(kCallbackVector, [&pc] {
    const Machine::RunResult inner = pc.machine().call_far({kCodeSegment, 0x20});
    EXPECT_EQ(inner.end, Machine::RunEnd::kReturned);
  });
  pc.load(0x00, {0xB8, 0x01, 0x00,          // mov ax, 1
                 0xCD, kCallbackVector,     // int F1h
                 0x83, 0xC0, 0x0A,          // add ax, 10
                 0xCB});                    // retf
  pc.load(0x20, {0x05, 0x64, 0x00,          // add ax, 100
                 0xCB});                    // retf
  pc.start(0x40);
  const uint16_t sp = pc.regs().w[SP];
  const Machine::RunResult result = pc.machine().call_far({kCodeSegment, 0x00});
  EXPECT_EQ(result.end, Machine::RunEnd::kReturned);
  EXPECT_EQ(pc.regs().w[AX], 111);
  EXPECT_EQ(pc.regs().ip, 0x40);
  EXPECT_EQ(pc.regs()[CS], kCodeSegment);
  EXPECT_EQ(pc.regs().w[SP], sp);
}

TEST(Machine, ExitInsideNestedCallsEndsEveryLevel) {
  TestPc pc;
  constexpr uint8_t kCallbackVector = 0xF1;
  pc.machine().install_interrupt_service(kCallbackVector, [&pc] {
    EXPECT_EQ(pc.machine().call_far({kCodeSegment, 0x20}).end, Machine::RunEnd::kExited);
  });
  pc.load(0x00, {0xB8, 0x01, 0x00,        // mov ax, 1
                 0xCD, kCallbackVector,   // int F1h
                 0xB8, 0x63, 0x00,        // mov ax, 99: must not run
                 0xCB});                  // retf
  pc.load(0x20, {0xB8, 0x07, 0x00,        // mov ax, 7
                 0xCD, kExitVector});     // exit
  pc.start(0x40);
  const Machine::RunResult result = pc.machine().call_far({kCodeSegment, 0x00});
  EXPECT_EQ(result.end, Machine::RunEnd::kExited);
  EXPECT_EQ(result.exit_code, 7);
  EXPECT_EQ(pc.regs().w[AX], 7);
}

TEST(Machine, ServicesCallingBackWithoutEndAreStopped) {
  TestPc pc;
  constexpr uint8_t kCallbackVector = 0xF1;
  pc.machine().install_interrupt_service(kCallbackVector, [&pc] { pc.machine().call_far({kCodeSegment, 0x00}); });
  pc.load(0x00, {0xCD, kCallbackVector,  // int F1h, whose service calls this code again
                 0xCB});
  pc.start(0x00);
  const Machine::RunResult result = pc.machine().run();
  EXPECT_EQ(result.end, Machine::RunEnd::kStopped);
  EXPECT_NE(result.message.find("levels deep"), std::string::npos) << result.message;
}

// Feeds key words one at a time, as a key script does.
class ScriptedKeys final : public Frontend {
 public:
  explicit ScriptedKeys(std::deque<uint16_t> keys) : keys_(std::move(keys)) {}
  void present(Machine&) override {}
  bool feed_input(Machine& machine) override {
    if (!keys_.empty() && machine.key_typist().ready_for_key()) {
      machine.key_typist().press_key(keys_.front());
      keys_.pop_front();
    }
    return !keys_.empty();
  }
  void idle_until(std::chrono::steady_clock::time_point) override {}

 private:
  std::deque<uint16_t> keys_;
};

// Reads keys with interrupt 16h until Esc, storing each key word from CS:0100h on.
const std::vector<uint8_t> kKeyReader = {
    0xBF, 0x00, 0x01,  // mov di, 0100h
    0xB4, 0x00,        // next: mov ah, 0
    0xCD, 0x16,        // int 16h
    0xAB,              // stosw
    0x3C, 0x1B,        // cmp al, 1Bh
    0x75, 0xF7,        // jne next
    0x89, 0xF8,        // mov ax, di
    0xCD, kExitVector,
};

TEST(Machine, KeysTravelFromTheKeyboardThroughInterrupt09hTo16h) {
  TestPc pc;
  const std::vector<uint16_t> keys = {0x1E61, 0x1E41, 0x0221, 0x4800, 0x3B00, 0x5400, 0x1E01, 0x1E00, 0x011B};
  ScriptedKeys frontend({keys.begin(), keys.end()});
  pc.machine().set_frontend(&frontend);
  pc.load(0, kKeyReader);
  pc.start(0);
  const Machine::RunResult result = pc.machine().run();
  ASSERT_EQ(result.end, Machine::RunEnd::kExited) << result.message;
  ASSERT_EQ(result.exit_code, 0x100 + 2 * int(keys.size()));
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(pc.word_at(uint16_t(0x100 + 2 * i)), keys[i]) << i;
}

TEST(Machine, WaitingForAKeyWithTheScriptUsedUpEndsTheRun) {
  TestPc pc;
  ScriptedKeys frontend({0x1E61});
  pc.machine().set_frontend(&frontend);
  pc.load(0, kKeyReader);
  pc.start(0);
  const Machine::RunResult result = pc.machine().run();
  EXPECT_EQ(result.end, Machine::RunEnd::kInputExhausted) << result.message;
  EXPECT_EQ(pc.word_at(0x100), 0x1E61);
}

TEST(Machine, PollingForKeysWithTheScriptUsedUpEndsTheRun) {
  TestPc pc;
  pc.load(0, {0xB4, 0x01,    // poll: mov ah, 1
              0xCD, 0x16,    // int 16h
              0xEB, 0xFA});  // jmp poll
  pc.start(0);
  const Machine::RunResult result = pc.machine().run();
  EXPECT_EQ(result.end, Machine::RunEnd::kInputExhausted) << result.message;
  EXPECT_GE(pc.machine().now(), Machine::kKeyPollGrace);
}

// A serial port whose host end can send (a pty) may still bring the byte the program
// waits for while it polls the keyboard, so the run goes on; a port that only records
// what the PC sends (a file) brings nothing, and the run ends as without it.
TEST(Machine, PollingWithTheScriptUsedUpGoesOnWhileASerialPortCanBringInput) {
  const std::vector<uint8_t> poll = {0xB4, 0x01, 0xCD, 0x16, 0xEB, 0xFA};  // mov ah, 1; int 16h; jmp
  for (const SerialHost::Kind kind : {SerialHost::Kind::kPty, SerialHost::Kind::kFile}) {
    MachineConfig config = TestPc::config(true);
    config.serial_ports[0] = SerialHost{.kind = kind, .file = std::filesystem::temp_directory_path() / "com1.out"};
    TestPc pc(config);
    pc.load(0, poll);
    pc.start(0);
    const Machine::RunResult result = pc.machine().run(std::chrono::milliseconds(1500));
    EXPECT_EQ(result.end, kind == SerialHost::Kind::kPty ? Machine::RunEnd::kTimeout : Machine::RunEnd::kInputExhausted)
        << result.message;
  }
}

// With the host clock, a program that only waits lets the host sleep: few instructions
// run while the PC's time goes on as it should; a program that works runs at full speed.
TEST(Machine, WaitingProgramsLetTheHostSleepAndWorkingOnesRun) {
  struct Case {
    const char* name;
    std::vector<uint8_t> code;
    Machine::RunEnd end;
    bool idle;
  };
  // Waits 8 ticks on the BIOS tick count; `body` runs in the loop.
  const auto tick_wait = [](std::vector<uint8_t> body) {
    std::vector<uint8_t> code = {0xFB,                          // sti
                                 0xB8, 0x40, 0x00,              // mov ax, 40h
                                 0x8E, 0xC0,                    // mov es, ax
                                 0x26, 0x8B, 0x16, 0x6C, 0x00,  // mov dx, [es:6Ch]
                                 0x83, 0xC2, 0x08};             // add dx, 8
    code.insert(code.end(), body.begin(), body.end());
    const std::vector<uint8_t> test = {0x26, 0x39,
                                       0x16, 0x6C,
                                       0x00,  // cmp [es:6Ch], dx
                                       0x75, uint8_t(-int(body.size()) - 7),
                                       0xCD, kExitVector};
    code.insert(code.end(), test.begin(), test.end());
    return code;
  };
  const std::vector<Case> cases = {
      {"tick wait", tick_wait({}), Machine::RunEnd::kExited, true},
      {"tick wait through a call", tick_wait({0xE8, 0x02, 0x00, 0xEB, 0x01, 0xC3}), Machine::RunEnd::kExited, true},
      {"tick wait that counts", tick_wait({0xFF, 0x06, 0x00, 0x02}), Machine::RunEnd::kExited, false},
      {"key poll", {0xB4, 0x01, 0xCD, 0x16, 0xEB, 0xFA}, Machine::RunEnd::kInputExhausted, true},
      // in al, 61h; xor al, 2; out 61h, al: a tone played between the polls
      {"key poll between speaker flips",
       {0xE4, 0x61, 0x34, 0x02, 0xE6, 0x61, 0xB4, 0x01, 0xCD, 0x16, 0xEB, 0xF4},
       Machine::RunEnd::kInputExhausted,
       false},
  };
  for (const Case& c : cases) {
    TestPc pc(false);
    pc.load(0, c.code);
    pc.start(0);
    const auto begin = std::chrono::steady_clock::now();
    const Machine::RunResult result = pc.machine().run(std::chrono::seconds(5));
    const auto elapsed = std::chrono::steady_clock::now() - begin;
    ASSERT_EQ(result.end, c.end) << c.name << ": " << result.message;
    // 8 ticks of 54.9 ms, the first maybe early; half a second of polling. The upper
    // bound only catches a sleep far past the next event: a loaded host may run late.
    EXPECT_GT(elapsed, std::chrono::milliseconds(380)) << c.name;
    EXPECT_LT(elapsed, std::chrono::milliseconds(4000)) << c.name;
    if (c.idle)
      EXPECT_LT(pc.machine().cpu().executed(), 1'000'000u) << c.name;
    else
      EXPECT_GT(pc.machine().cpu().executed(), 2'000'000u) << c.name;
  }
}

}  // namespace
}  // namespace pc
