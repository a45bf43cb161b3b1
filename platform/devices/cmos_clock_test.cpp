#include "platform/devices/cmos_clock.h"

#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "platform/machine/wall_clock.h"

namespace pc {
namespace {

class CmosClockTest : public ::testing::Test {
 protected:
  explicit CmosClockTest(MachineConfig config = {}) : machine_(config) {}
  uint8_t read(uint8_t index) {
    machine_.io().out8(0x70, index);
    return machine_.io().in8(0x71);
  }
  void write(uint8_t index, uint8_t value) {
    machine_.io().out8(0x70, index);
    machine_.io().out8(0x71, value);
  }
  Machine machine_;
};

TEST_F(CmosClockTest, TimeRegistersShowTheWallClockInBcdOrBinary) {
  WallClock& clock = machine_.wall_clock();
  ASSERT_TRUE(clock.set_date(2024, 3, 9));  // a Saturday
  ASSERT_TRUE(clock.set_time(21, 7, 45, 0));
  EXPECT_EQ(read(0x09), 0x24);
  EXPECT_EQ(read(0x32), 0x20);
  EXPECT_EQ(read(0x08), 0x03);
  EXPECT_EQ(read(0x07), 0x09);
  EXPECT_EQ(read(0x06), 7);
  EXPECT_EQ(read(0x04), 0x21);
  EXPECT_EQ(read(0x02), 0x07);
  write(0x0B, 0x04);  // binary, 12-hour
  EXPECT_EQ(read(0x04), 0x80 | 9);
  EXPECT_EQ(read(0x02), 7);
  EXPECT_EQ(read(0x09), 24);
}

TEST_F(CmosClockTest, SettingThroughTheSetBitMovesTheWallClock) {
  write(0x0B, 0x82);  // SET, 24-hour BCD
  write(0x04, 0x08);
  write(0x02, 0x30);
  write(0x09, 0x99);
  write(0x32, 0x19);
  write(0x08, 0x12);
  write(0x07, 0x31);
  EXPECT_EQ(read(0x04), 0x08);  // held while SET
  write(0x0B, 0x02);
  const WallClock::DateTime now = machine_.wall_clock().local_time();
  EXPECT_EQ(now.year, 1999);
  EXPECT_EQ(now.month, 12);
  EXPECT_EQ(now.day, 31);
  EXPECT_EQ(now.hour, 8);
  EXPECT_EQ(now.minute, 30);
}

TEST_F(CmosClockTest, ConfigurationDescribesThisPc) {
  EXPECT_EQ(read(0x0D), 0x80);
  EXPECT_EQ(read(0x10), 0x00);  // no diskette drives
  EXPECT_EQ(read(0x12), 0x00);  // no hard disk behind the BIOS
  EXPECT_EQ(read(0x14), 0x02);  // the 8087, a display with its own BIOS
  EXPECT_EQ(read(0x15) | read(0x16) << 8, 640);
  uint16_t sum = 0;
  for (uint8_t i = 0x10; i <= 0x2D; ++i) sum = uint16_t(sum + read(i));
  EXPECT_EQ(read(0x2E) << 8 | read(0x2F), sum);
  write(0x40, 0x5A);  // plain CMOS memory keeps what is written
  EXPECT_EQ(read(0x40), 0x5A);
  EXPECT_EQ(read(0xC0), 0x5A);  // bit 7 of the index disables NMI
}

}  // namespace
}  // namespace pc
