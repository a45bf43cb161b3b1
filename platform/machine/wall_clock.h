// The PC's wall clock, which the BIOS (interrupt 1Ah), DOS (functions 2Ah-2Dh) and the
// CMOS clock all read and set: the host's local time at power-on, run on with machine
// time (so under virtual time it follows the instruction count), plus an offset that
// setting the date or time moves. The host's own clock is never changed.
#pragma once

#include <chrono>
#include <ctime>

namespace pc {

class Machine;

class WallClock {
 public:
  explicit WallClock(const Machine& machine);
  WallClock(const WallClock&) = delete;
  WallClock& operator=(const WallClock&) = delete;

  struct DateTime {
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    int weekday() const;  // 0 for Sunday
  };
  DateTime local_time() const;
  // Each changes only its half of the clock. False (and no change) for values out of
  // range: a year outside 1980-2099, a day the month does not have, and so on.
  bool set_date(int year, int month, int day);
  bool set_time(int hour, int minute, int second, int hundredths);

 private:
  std::chrono::system_clock::time_point wall_time() const;
  bool shift(std::tm wanted, std::chrono::system_clock::time_point wall, std::chrono::system_clock::duration fraction);

  const Machine& machine_;
  std::chrono::system_clock::time_point power_on_wall_;
  std::chrono::system_clock::duration offset_{};
};

}  // namespace pc
