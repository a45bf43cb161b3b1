/*
 * Builds the current time as a sum: the host time taken at construction, the machine time elapsed
 * since, and an offset. The setters work backwards from that sum. They break the present reading
 * into local fields, replace the date or the time of day, and pass the result to shift, which puts
 * the difference into the offset.
 */
#include "platform/machine/wall_clock.h"

#include <algorithm>
#include <array>

#include "platform/machine/machine.h"

namespace pc {

namespace {

bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month indexes the table, so it must be 1 to 12; set_date tests the month before it calls this.
int days_in_month(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap_year(year) ? 29 : kDays[month - 1];
}

std::tm local_tm(std::time_t time) {
  std::tm result{};
  localtime_r(&time, &result);
  return result;
}

}  // namespace

WallClock::WallClock(const Machine& machine) : machine_(machine), power_on_wall_(std::chrono::system_clock::now()) {}

int WallClock::DateTime::weekday() const {
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                         std::chrono::day(unsigned(day))};
  return int(std::chrono::weekday(std::chrono::sys_days(date)).c_encoding());
}

std::chrono::system_clock::time_point WallClock::wall_time() const {
  // The product needs 128 bits: ticks times 1,000,000,000 overflows 64 bits after some 18.4
  // billion ticks.
  const auto elapsed = std::chrono::nanoseconds(uint64_t((unsigned __int128)machine_.now() * 1'000'000'000 / Machine::kPitHz));
  return power_on_wall_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed) + offset_;
}

WallClock::DateTime WallClock::local_time() const {
  const auto wall = wall_time();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(wall);
  const std::tm tm = local_tm(seconds);
  const auto fraction = wall - std::chrono::system_clock::from_time_t(seconds);
  // Rounds down, so 559 ms gives 55. The standard lets to_time_t round up, which would make the
  // fraction negative; the clamp then gives 0.
  const int hundredths = int(std::chrono::duration_cast<std::chrono::milliseconds>(fraction).count() / 10);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, std::clamp(hundredths, 0, 99)};
}

// Moves the offset so that the clock, which reads `wall` now, reads `wanted` (local
// time) and `fraction` of a second instead.
bool WallClock::shift(std::tm wanted, std::chrono::system_clock::time_point wall,
                      std::chrono::system_clock::duration fraction) {
  // Lets mktime decide whether daylight saving holds on the wanted date. The flag copied from the
  // present date could be an hour out after a move from summer to winter.
  wanted.tm_isdst = -1;
  const std::time_t target = std::mktime(&wanted);
  if (target == std::time_t(-1)) return false;
  // wall already contains the old offset, so only the difference is added: from 10:00:00.00 to
  // 10:05:00.50 the offset grows by 300.5 seconds.
  offset_ += std::chrono::system_clock::from_time_t(target) + fraction - wall;
  return true;
}

bool WallClock::set_date(int year, int month, int day) {
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return false;
  const auto wall = wall_time();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(wall);
  std::tm tm = local_tm(seconds);
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  // tm holds whole seconds only, so the running fraction is passed separately; otherwise a date
  // change would set the clock back by up to a second.
  return shift(tm, wall, wall - std::chrono::system_clock::from_time_t(seconds));
}

bool WallClock::set_time(int hour, int minute, int second, int hundredths) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || hundredths < 0 ||
      hundredths > 99)
    return false;
  const auto wall = wall_time();
  std::tm tm = local_tm(std::chrono::system_clock::to_time_t(wall));
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return shift(tm, wall, std::chrono::milliseconds(hundredths * 10));
}

}  // namespace pc
