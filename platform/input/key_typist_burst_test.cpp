// Keys typed in bursts, as a paste from the terminal gives them: every key must reach
// the program, in order, however fast or slowly it reads them.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/bios/bios_data_area.h"
#include "platform/input/key_typist.h"
#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {

constexpr uint16_t kCodeSegment = 0x1000;
constexpr uint8_t kExitVector = 0xF0;

struct TypedKey {
  uint16_t word;
  uint8_t modifiers;
};

// Types every waiting key there is room for, as the terminal front end does.
class BurstTyping final : public Frontend {
 public:
  explicit BurstTyping(std::deque<TypedKey> keys) : keys_(std::move(keys)) {}
  void present(Machine&) override {}
  bool feed_input(Machine& machine) override {
    while (!keys_.empty() && machine.key_typist().has_room_for_key()) {
      machine.key_typist().press_key_holding(keys_.front().word, keys_.front().modifiers);
      keys_.pop_front();
    }
    return !keys_.empty();
  }
  void idle_until(std::chrono::steady_clock::time_point) override {}

 private:
  std::deque<TypedKey> keys_;
};

// Reads keys with interrupt 16h until Esc, each after `pause` interrupts (the timer's
// and the keyboard's), storing each key word from CS:0100h on; exits with the offset
// after the last.
std::vector<uint8_t> slow_key_reader(uint16_t pause) {
  return {0xFB,                                       // sti
          0xBF, 0x00, 0x01,                           // mov di, 0100h
          0xB9, uint8_t(pause), uint8_t(pause >> 8),  // next: mov cx, pause
          0xF4, 0xE2, 0xFD,                           // hlt; loop hlt
          0xB4, 0x00, 0xCD, 0x16,                     // mov ah, 0; int 16h
          0xAB,                                       // stosw
          0x3C, 0x1B, 0x75, 0xF1,                     // cmp al, 1Bh; jne next
          0x89, 0xF8, 0xCD, kExitVector};             // mov ax, di; int F0h
}

TEST(KeyTypistBurst, EveryKeyArrivesInOrder) {
  using namespace bda::shift;
  // Plain, shifted, Ctrl and Alt keys, an extended key, a word no key makes (é, which
  // must keep its place among the scan codes) and keys with the modifiers left down.
  const std::vector<TypedKey> pattern = {
      {0x1E61, 0},      {0x1E41, kLeftShift}, {0x3042, kLeftShift}, {0x2E03, kCtrl}, {0x2D00, kAlt},
      {0x0082, 0},      {0x4800, 0},          {0x3B00, 0},          {0x1C0D, 0},     {0x0082, 0},
      {0x0231, 0},      {0x0E08, 0},          {0x5300, 0},          {0x7300, kCtrl}, {0x1F73, 0},
  };
  struct Case {
    const char* reader;
    uint16_t pause;
  };
  const Case cases[] = {
      {"at once", 1},
      {"slower than the line", 8},  // the BIOS buffer fills up
      {"far slower than the line", 40},
  };
  for (const Case& c : cases) {
    std::deque<TypedKey> typed;
    std::vector<uint16_t> expected;
    for (int round = 0; round < 20; ++round)
      for (const TypedKey& key : pattern) {
        typed.push_back(key);
        expected.push_back(key.word);
      }
    typed.push_back({0x011B, 0});
    expected.push_back(0x011B);

    MachineConfig config;
    config.virtual_time = true;
    Machine machine(config);
    machine.install_interrupt_service(kExitVector, [&machine] { machine.exit(machine.cpu().regs().w[AX]); });
    BurstTyping frontend(typed);
    machine.set_frontend(&frontend);
    const std::vector<uint8_t> code = slow_key_reader(c.pause);
    machine.memory().load(linear_address(kCodeSegment, 0), code.data(), code.size());
    Registers& regs = machine.cpu().regs();
    regs[CS] = regs[DS] = regs[ES] = kCodeSegment;
    regs.ip = 0;
    regs[SS] = 0x9000;
    regs.w[SP] = 0xFFFE;

    const Machine::RunResult result = machine.run(std::chrono::seconds(20));
    ASSERT_EQ(result.end, Machine::RunEnd::kExited) << c.reader << ": " << result.message;
    std::vector<uint16_t> read;
    for (uint16_t at = 0x100; at < uint16_t(result.exit_code); at += 2)
      read.push_back(machine.memory().read16(linear_address(kCodeSegment, at)));
    EXPECT_EQ(read, expected) << c.reader;
    // Esc came without modifiers: none is left down.
    EXPECT_EQ(bda::read8(machine.memory(), bda::kShiftFlags) & (kShift | kCtrl | kAlt), 0) << c.reader;
  }
}

}  // namespace
}  // namespace pc
