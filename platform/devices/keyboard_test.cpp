#include "platform/devices/keyboard.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/devices/testing/keyboard_line.h"

namespace pc {
namespace {

// The keyboard of a PC whose processor never runs: the test reads port 60h itself.
class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() : machine_(MachineConfig{}), keyboard_(machine_.keyboard()) {}

  std::vector<uint8_t> sent() { return read_keyboard_line(machine_); }

  Machine machine_;
  Keyboard& keyboard_;
};

TEST_F(KeyboardTest, KeyWordsWaitTheirTurnAmongTheScanCodes) {
  struct Handed {
    uint16_t word;
    uint8_t last_byte;  // what port 60h shows then: the byte read last
    bool operator==(const Handed&) const = default;
  };
  std::vector<Handed> handed;
  keyboard_.set_key_word_handler([&](uint16_t word) { handed.push_back({word, machine_.io().in8(0x60)}); });
  keyboard_.send_key_word(0x0082);  // an idle line: at once
  EXPECT_EQ(handed, (std::vector<Handed>{{0x0082, 0x00}}));
  keyboard_.send_scan_codes(std::array<uint8_t, 2>{0x1E, 0x9E});
  keyboard_.send_key_word(0x0083);
  keyboard_.send_scan_codes(std::array<uint8_t, 2>{0x30, 0xB0});
  EXPECT_EQ(handed.size(), 1u);
  EXPECT_EQ(sent(), (std::vector<uint8_t>{0x1E, 0x9E, 0x30, 0xB0}));
  EXPECT_EQ(handed, (std::vector<Handed>{{0x0082, 0x00}, {0x0083, 0x9E}}));
  EXPECT_TRUE(keyboard_.idle());
}

TEST_F(KeyboardTest, ControllerAndKeyboardCommandsAreAnswered) {
  machine_.io().out8(0x64, 0xAA);
  EXPECT_EQ(sent(), std::vector<uint8_t>{0x55});
  machine_.io().out8(0x64, 0x20);
  EXPECT_EQ(sent(), std::vector<uint8_t>{0x45});
  machine_.io().out8(0x60, 0xED);  // LEDs, then their byte
  machine_.io().out8(0x60, 0x02);
  EXPECT_EQ(sent(), (std::vector<uint8_t>{0xFA, 0xFA}));
  machine_.io().out8(0x60, 0xF2);
  EXPECT_EQ(sent(), (std::vector<uint8_t>{0xFA, 0xAB, 0x41}));
  // With the keyboard disabled its bytes wait.
  machine_.io().out8(0x64, 0xAD);
  keyboard_.send_scan_codes(std::array<uint8_t, 2>{0x1E, 0x9E});
  EXPECT_EQ(keyboard_.next_event(), UINT64_MAX);
  machine_.io().out8(0x64, 0xAE);
  EXPECT_EQ(sent(), (std::vector<uint8_t>{0x1E, 0x9E}));
}

TEST_F(KeyboardTest, BytesNobodyTakesAreBounded) {
  for (int i = 0; i < 100000; ++i) machine_.io().out8(0x60, 0xF4);
  EXPECT_LE(sent().size(), 33u);
}

}  // namespace
}  // namespace pc
