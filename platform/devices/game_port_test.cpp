// The game port: the axis one-shots' timing by position, the buttons, sticks unplugged.
#include "platform/devices/game_port.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

struct Rig {
  IoBus io;
  uint64_t now = 1000;
  GamePort port{io, [this] { return now; }};
  // The PIT ticks after a write for which the axis bit reads 1.
  uint64_t pulse(int axis) {
    io.out8(GamePort::kPort, 0);
    const uint64_t start = now;
    while (io.in8(GamePort::kPort) & (1 << axis)) ++now;
    return now - start;
  }
};

TEST(GamePort, AxisPulsesGrowWithPositionAsTheOneShotGives) {
  struct Case {
    double position;
    uint64_t ticks;  // (24.2 us + 11 us per kOhm over 0-100 kOhm) at 1.193182 ticks/us
  } cases[] = {{-1, 29}, {-0.5, 357}, {0, 685}, {0.5, 1013}, {1, 1341}, {-7, 29}, {7, 1341}};
  for (const Case& c : cases) {
    Rig rig;
    rig.port.set_stick(0, GamePort::Stick{.x = c.position, .y = 1});
    rig.port.set_stick(1, GamePort::Stick{.x = 0, .y = c.position});
    EXPECT_EQ(rig.pulse(0), c.ticks) << c.position;
    EXPECT_EQ(rig.port.pulse_ticks(1), 1341u);
    EXPECT_EQ(rig.port.pulse_ticks(2), 685u);
    EXPECT_EQ(rig.port.pulse_ticks(3), c.ticks);
  }
}

TEST(GamePort, AllFourTimersStartTogetherAndAWriteRestartsThem) {
  Rig rig;
  rig.port.set_stick(0, GamePort::Stick{.x = -1, .y = 1});
  rig.port.set_stick(1, GamePort::Stick{.x = 0, .y = 0});
  EXPECT_EQ(rig.io.in8(GamePort::kPort) & 0x0F, 0);  // nothing runs before the first write
  rig.io.out8(GamePort::kPort, 0xFF);
  EXPECT_EQ(rig.io.in8(GamePort::kPort) & 0x0F, 0x0F);
  rig.now += 100;
  EXPECT_EQ(rig.io.in8(GamePort::kPort) & 0x0F, 0x0E);  // A x (29 ticks) has run out
  rig.io.out8(GamePort::kPort, 0);
  EXPECT_EQ(rig.io.in8(GamePort::kPort) & 0x0F, 0x0F);
  rig.now += 700;
  EXPECT_EQ(rig.io.in8(GamePort::kPort) & 0x0F, 0x02);  // only A y (1341 ticks) is left
  rig.now += 700;
  EXPECT_EQ(rig.io.in8(GamePort::kPort) & 0x0F, 0x00);
}

TEST(GamePort, ButtonsReadZeroWhilePressedAndUnpluggedSticksNeverAnswer) {
  struct Case {
    std::optional<GamePort::Stick> a, b;
    uint8_t idle;  // the port with no timer running
    uint8_t after_write;
  } cases[] = {
      {std::nullopt, std::nullopt, 0xF0, 0xF0},
      {GamePort::Stick{.buttons = 1}, std::nullopt, 0xE0, 0xE3},
      {GamePort::Stick{.buttons = 2}, GamePort::Stick{.buttons = 3}, 0x10, 0x1F},
      {std::nullopt, GamePort::Stick{.buttons = 1}, 0xB0, 0xBC},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.port.set_stick(0, c.a);
    rig.port.set_stick(1, c.b);
    EXPECT_EQ(rig.io.in8(GamePort::kPort), c.idle);
    rig.io.out8(GamePort::kPort, 0);
    EXPECT_EQ(rig.io.in8(GamePort::kPort), c.after_write);
    rig.now += 100000;
    EXPECT_EQ(rig.io.in8(GamePort::kPort), c.idle);
  }
}

TEST(GamePort, ThePlugListenerHearsTheFirstStickInAndTheLastOut) {
  Rig rig;
  std::vector<bool> heard;
  rig.port.set_plug_listener([&heard](bool any) { heard.push_back(any); });
  rig.port.set_stick(1, GamePort::Stick{});
  rig.port.set_stick(0, GamePort::Stick{.x = 0.5});
  rig.port.set_stick(1, std::nullopt);
  rig.port.set_stick(0, std::nullopt);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace pc
