/*
 * Sets the clock of a machine in virtual time and reads it back. Exact comparisons work because
 * this time advances with executed instructions, not with the host, so nothing passes between a
 * setting and its reading unless the test runs the processor.
 */
#include "platform/machine/wall_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/machine.h"

namespace pc {
namespace {

MachineConfig virtual_time() {
  MachineConfig config;
  config.virtual_time = true;
  return config;
}

TEST(WallClock, MovesByItsOffsetOnly) {
  Machine machine(virtual_time());
  WallClock& clock = machine.wall_clock();
  // 2000 divides by 400, so it has a February 29 although it is a century year.
  ASSERT_TRUE(clock.set_date(2000, 2, 29));
  ASSERT_TRUE(clock.set_time(23, 58, 30, 50));
  WallClock::DateTime now = clock.local_time();
  EXPECT_EQ(now.year, 2000);
  EXPECT_EQ(now.month, 2);
  EXPECT_EQ(now.day, 29);
  EXPECT_EQ(now.hour, 23);
  EXPECT_EQ(now.minute, 58);
  EXPECT_EQ(now.second, 30);
  EXPECT_EQ(now.hundredths, 50);
  // Setting the date keeps the time of day, and the other way round.
  ASSERT_TRUE(clock.set_date(1999, 12, 31));
  now = clock.local_time();
  EXPECT_EQ(now.day, 31);
  EXPECT_EQ(now.hour, 23);
  EXPECT_EQ(now.minute, 58);

  struct Invalid {
    int year, month, day;
  };
  // Each entry breaks one rule: no leap day in 2001, the years on either side of the range, month
  // 13, a 31st of April, and day 0.
  for (const Invalid& d : std::vector<Invalid>{{2001, 2, 29}, {1979, 12, 31}, {2100, 1, 1}, {2000, 13, 1}, {2000, 4, 31}, {2000, 1, 0}})
    EXPECT_FALSE(clock.set_date(d.year, d.month, d.day)) << d.year << "-" << d.month << "-" << d.day;
  EXPECT_FALSE(clock.set_time(24, 0, 0, 0));
  EXPECT_FALSE(clock.set_time(0, 60, 0, 0));
  EXPECT_FALSE(clock.set_time(0, 0, 0, 100));
  // The refused calls must leave the last accepted setting, 1999 at 23:58, in force.
  now = clock.local_time();
  EXPECT_EQ(now.year, 1999);
  EXPECT_EQ(now.minute, 58);
}

// With virtual time the clock runs with the instruction count, whatever the host does.
TEST(WallClock, RunsWithVirtualTime) {
  Machine machine(virtual_time());
  WallClock& clock = machine.wall_clock();
  ASSERT_TRUE(clock.set_date(2024, 3, 9));
  ASSERT_TRUE(clock.set_time(10, 0, 0, 5));
  const uint8_t spin[] = {0xEB, 0xFE};  // jmp $, interrupts off
  machine.memory().load(0x10000, spin, sizeof spin);
  // Segment 0x1000 with offset 0 is linear address 0x10000, where the loop was loaded.
  machine.cpu().regs()[CS] = 0x1000;
  machine.cpu().regs().ip = 0;
  // Runs one and a half virtual seconds: 10:00:00.05 becomes 10:00:01.55, hence second 1 and
  // hundredths 55.
  machine.cpu().run(Machine::kVirtualInstructionsPerSecond * 3 / 2);
  const WallClock::DateTime now = clock.local_time();
  EXPECT_EQ(now.minute, 0);
  EXPECT_EQ(now.second, 1);
  EXPECT_EQ(now.hundredths, 55);
}

TEST(WallClock, WeekdayCountsFromSunday) {
  struct Case {
    int year, month, day, weekday;
  };
  // The first two dates are a Saturday and the Sunday after it, which checks the step from 6 back
  // to 0.
  for (const Case& c : std::vector<Case>{{2024, 3, 9, 6}, {2024, 3, 10, 0}, {2000, 2, 29, 2}, {1980, 1, 1, 2}}) {
    const WallClock::DateTime date{c.year, c.month, c.day};
    EXPECT_EQ(date.weekday(), c.weekday) << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
}  // namespace pc
