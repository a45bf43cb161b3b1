// The host's sticks on the game port: the mapping of their axes and buttons, and virtual
// SDL joysticks plugged in, moved and pulled out.
#include "frontend/window/window_joystick.h"

#include <gtest/gtest.h>

#include "platform/machine/machine.h"

namespace frontend {
namespace {

TEST(WindowJoysticks, HostAxesSpanTheWholeAxisAndTheFirstTwoButtonsCount) {
  EXPECT_EQ(stick_from_host(-32768, 32767, false, false), (pc::GamePort::Stick{.x = -1, .y = 1, .buttons = 0}));
  EXPECT_EQ(stick_from_host(-32767, 0, true, false), (pc::GamePort::Stick{.x = -1, .y = 0, .buttons = 1}));
  EXPECT_EQ(stick_from_host(0, 0, false, true).buttons, 2);
  EXPECT_EQ(stick_from_host(0, 0, true, true).buttons, 3);
  EXPECT_NEAR(stick_from_host(16384, -16384, false, false).x, 0.5, 1e-4);
  EXPECT_NEAR(stick_from_host(16384, -16384, false, false).y, -0.5, 1e-4);
}

class VirtualSticks : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    joysticks_ = std::make_unique<WindowJoysticks>();
  }
  void TearDown() override {
    joysticks_.reset();
    SDL_Quit();
  }
  void pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) joysticks_->handle(event, machine_);
  }
  // A virtual stick of 2 axes and 2 buttons (or a game controller's); its device index.
  int attach(SDL_JoystickType type) {
    const int index = SDL_JoystickAttachVirtual(type, type == SDL_JOYSTICK_TYPE_GAMECONTROLLER ? 6 : 2,
                                                type == SDL_JOYSTICK_TYPE_GAMECONTROLLER ? 15 : 2, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    pump();
    return index;
  }
  SDL_Joystick* opened(int index) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)); }

  pc::Machine machine_{pc::MachineConfig{.virtual_time = true}};
  std::unique_ptr<WindowJoysticks> joysticks_;
};

TEST_F(VirtualSticks, PluggedInMovedAndPulledOut) {
  EXPECT_FALSE(machine_.game_port().any_stick());
  const int a = attach(SDL_JOYSTICK_TYPE_UNKNOWN);
  ASSERT_TRUE(machine_.game_port().stick(0));
  EXPECT_FALSE(machine_.game_port().stick(1));
  SDL_Joystick* stick = opened(a);
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualAxis(stick, 0, 32767);
  SDL_JoystickSetVirtualAxis(stick, 1, -32768);
  SDL_JoystickSetVirtualButton(stick, 1, SDL_PRESSED);
  pump();
  EXPECT_EQ(machine_.game_port().stick(0), (pc::GamePort::Stick{.x = 1, .y = -1, .buttons = 2}));

  // A game controller takes B, with its left stick and A button.
  const int b = attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
  ASSERT_TRUE(machine_.game_port().stick(1));
  SDL_Joystick* pad = opened(b);
  ASSERT_NE(pad, nullptr);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  pump();
  EXPECT_EQ(machine_.game_port().stick(1)->y, 1);
  EXPECT_EQ(machine_.game_port().stick(1)->buttons, 1);

  SDL_JoystickDetachVirtual(a);
  pump();
  EXPECT_FALSE(machine_.game_port().stick(0));
  EXPECT_TRUE(machine_.game_port().stick(1));
  SDL_JoystickDetachVirtual(0);  // B is now the first device
  pump();
  EXPECT_FALSE(machine_.game_port().any_stick());
}

}  // namespace
}  // namespace frontend
