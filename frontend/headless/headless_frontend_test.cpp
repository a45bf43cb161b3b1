#include "frontend/headless/headless_frontend.h"

#include <gtest/gtest.h>

#include "frontend/headless/screen_dump.h"
#include "platform/bios/bios_data_area.h"
#include "platform/devices/keyboard.h"
#include "platform/input/key_typist.h"
#include "platform/machine/machine.h"

namespace frontend {
namespace {

// A virtual-time PC spinning with interrupts off: machine time moves only as the test
// runs instructions, and no keyboard interrupt takes the keys.
class HeadlessFrontendTest : public ::testing::Test {
 protected:
  HeadlessFrontendTest() : machine_(config()) {
    machine_.memory().load(0x10000, kSpin, 2);
    machine_.cpu().regs()[pc::CS] = 0x1000;
    machine_.cpu().regs().ip = 0;
  }
  static pc::MachineConfig config() {
    pc::MachineConfig config;
    config.virtual_time = true;
    return config;
  }
  void run_ms(uint64_t milliseconds) {
    machine_.cpu().run(milliseconds * pc::Machine::kVirtualInstructionsPerSecond / 1000);
  }
  // Takes whatever the keyboard has sent, as the keyboard interrupt would.
  int drain_keyboard() {
    int bytes = 0;
    for (; !machine_.key_typist().ready_for_key(); ++bytes) {
      machine_.keyboard().advance(UINT64_MAX);
      machine_.io().in8(0x60);
    }
    return bytes;
  }

  static constexpr uint8_t kSpin[2] = {0xEB, 0xFE};
  pc::Machine machine_;
};

TEST_F(HeadlessFrontendTest, TypesOneKeyAtATimeAndWaitsInMachineTime) {
  HeadlessFrontend frontend({KeyPress{0x1E61}, Wait{100}, KeyPress{0x3062}});
  EXPECT_TRUE(frontend.feed_input(machine_));
  EXPECT_FALSE(machine_.key_typist().ready_for_key());
  EXPECT_TRUE(frontend.feed_input(machine_));  // the first key is still on its way
  EXPECT_EQ(drain_keyboard(), 2);               // its make and break codes
  EXPECT_TRUE(frontend.feed_input(machine_));  // the wait begins
  run_ms(50);
  EXPECT_TRUE(frontend.feed_input(machine_));
  EXPECT_TRUE(machine_.key_typist().ready_for_key());
  run_ms(60);
  EXPECT_FALSE(frontend.feed_input(machine_));  // the last key is typed: nothing more to come
  EXPECT_EQ(drain_keyboard(), 2);
  EXPECT_FALSE(frontend.feed_input(machine_));
}

TEST(ScreenText, RowsAsUtf8WithTrailingBlanksRemoved) {
  pc::TextScreen screen;
  screen.columns = 4;
  screen.rows = 3;
  screen.characters = {'A', ' ', 'b', ' ', 0x00, 0x00, 0x00, 0x00, 0xC9, 0xCD, 0x01, 0x00};
  screen.attributes.assign(12, 0x07);
  EXPECT_EQ(screen_text(screen), "A b\n\n╔═☺\n");
  screen.text_mode = false;
  EXPECT_EQ(screen_text(screen), "");
}

}  // namespace
}  // namespace frontend
