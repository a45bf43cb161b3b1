#include "platform/input/key_typist.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/bios_data_area.h"
#include "platform/devices/testing/keyboard_line.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {

// Typing on a PC whose processor never runs: the test reads port 60h itself.
class KeyTypistTest : public ::testing::Test {
 protected:
  KeyTypistTest() : machine_(MachineConfig{}), typist_(machine_.key_typist()) {}

  std::vector<uint8_t> sent() { return read_keyboard_line(machine_); }

  Machine machine_;
  KeyTypist& typist_;
};

TEST_F(KeyTypistTest, KeyWordsBecomeTheScanCodesThatTypeThem) {
  struct Case {
    uint8_t locks;
    uint16_t word;
    std::vector<uint8_t> codes;
  };
  const std::vector<Case> cases = {
      {0, 0x1E61, {0x1E, 0x9E}},
      {0, 0x1E41, {0x2A, 0x1E, 0x9E, 0xAA}},
      {bda::shift::kCapsLock, 0x1E41, {0x1E, 0x9E}},
      {bda::shift::kCapsLock, 0x1E61, {0x2A, 0x1E, 0x9E, 0xAA}},
      {0, 0x2E03, {0x1D, 0x2E, 0xAE, 0x9D}},
      {0, 0x2D00, {0x38, 0x2D, 0xAD, 0xB8}},
      {0, 0x4800, {0x48, 0xC8}},
      {bda::shift::kNumLock, 0x4800, {0x2A, 0x48, 0xC8, 0xAA}},
      {0, 0x48E0, {0xE0, 0x48, 0xE0, 0xC8}},
      {0, 0x8D00, {0x1D, 0x48, 0xC8, 0x9D}},
      {0, 0x5D00, {0x2A, 0x44, 0xC4, 0xAA}},
      {0, 0x8600, {0x58, 0xD8}},
      {0, 0x0F00, {0x2A, 0x0F, 0x8F, 0xAA}},
  };
  for (const Case& c : cases) {
    bda::write8(machine_.memory(), bda::kShiftFlags, c.locks);
    typist_.press_key(c.word);
    EXPECT_EQ(sent(), c.codes) << std::hex << c.word;
    EXPECT_TRUE(typist_.ready_for_key());
  }
}

TEST_F(KeyTypistTest, WordsNoKeyMakesGoStraightIntoTheBuffer) {
  typist_.press_key(0x0082);  // é, as typed with Alt and the keypad
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(typist_.ready_for_key());
  EXPECT_EQ(bda::KeyBuffer(machine_.memory()).peek(), 0x0082);
}

// A terminal reports modifiers with each key only: they stay down until a key wants others.
TEST_F(KeyTypistTest, HeldModifiersChangeOnlyWhenTheNextKeyWantsOthers) {
  using namespace bda::shift;
  struct Step {
    uint16_t word;
    uint8_t modifiers;
    std::vector<uint8_t> codes;
  };
  const std::vector<Step> steps = {
      {0x48E0, kShift, {0x2A, 0xE0, 0x48, 0xE0, 0xC8}},       // Shift-Up: the grey key, Shift stays down
      {0x5400, kRightShift, {0x3B, 0xBB}},                   // Shift-F1: Shift is down already
      {0x7300, kCtrl | kShift, {0x1D, 0x4B, 0xCB}},          // Ctrl-Shift-Left
      {0x2E03, kCtrl, {0xAA, 0x2E, 0xAE}},                    // Ctrl-C
      {0x1E00, kAlt, {0x9D, 0x38, 0x1E, 0x9E}},               // Alt-A
      {0x1E41, 0, {0xB8, 0x2A, 0x1E, 0x9E, 0xAA}},            // A: Shift around it, as press_key types it
      {0x2D00, kAlt, {0x38, 0x2D, 0xAD}},
  };
  for (const Step& step : steps) {
    typist_.press_key_holding(step.word, step.modifiers);
    EXPECT_EQ(sent(), step.codes) << std::hex << step.word;
  }
  typist_.release_modifiers();
  EXPECT_EQ(sent(), std::vector<uint8_t>{0xB8});
  typist_.release_modifiers();
  EXPECT_TRUE(sent().empty());
  // Plain presses and Ctrl-Break let go of held modifiers first.
  typist_.press_key_holding(0x8D00, kCtrl);
  sent();
  typist_.press_key(0x1E61);
  EXPECT_EQ(sent(), (std::vector<uint8_t>{0x9D, 0x1E, 0x9E}));
  typist_.press_key_holding(0x2E03, kCtrl);
  sent();
  typist_.press_ctrl_break();
  EXPECT_EQ(sent(), (std::vector<uint8_t>{0x9D, 0x1D, 0xE0, 0x46, 0xE0, 0xC6, 0x9D}));
}

TEST_F(KeyTypistTest, CtrlBreakIsCtrlWithTheBreakKey) {
  typist_.press_ctrl_break();
  EXPECT_EQ(sent(), (std::vector<uint8_t>{0x1D, 0xE0, 0x46, 0xE0, 0xC6, 0x9D}));
}

}  // namespace
}  // namespace pc
