// Date and time: functions 2Ah-2Dh, on the machine's wall clock. Setting them moves the
// PC's clock, never the host's.
#include "platform/dos/dos.h"
#include "platform/machine/wall_clock.h"

namespace pc {

namespace {

constexpr uint32_t kTicksPerDay = 0x1800B0;
constexpr uint32_t kHundredthsPerDay = 8'640'000;

}  // namespace

void Dos::get_date() {
  Registers& r = regs();
  const WallClock::DateTime now = machine_.wall_clock().local_time();
  r.w[CX] = uint16_t(now.year);
  r[DH] = uint8_t(now.month);
  r[DL] = uint8_t(now.day);
  r[AL] = uint8_t(now.weekday());
}

void Dos::set_date() {
  Registers& r = regs();
  r[AL] = machine_.wall_clock().set_date(r.w[CX], r[DH], r[DL]) ? 0x00 : 0xFF;
}

void Dos::get_time() {
  Registers& r = regs();
  const WallClock::DateTime now = machine_.wall_clock().local_time();
  r[CH] = uint8_t(now.hour);
  r[CL] = uint8_t(now.minute);
  r[DH] = uint8_t(now.second);
  r[DL] = uint8_t(now.hundredths);
}

void Dos::set_time() {
  Registers& r = regs();
  const uint8_t hour = r[CH], minute = r[CL], second = r[DH], hundredths = r[DL];
  if (!machine_.wall_clock().set_time(hour, minute, second, hundredths)) {
    r[AL] = 0xFF;
    return;
  }
  // As DOS does, the BIOS tick count moves with the time (interrupt 1Ah, 01h).
  const uint32_t total = ((hour * 60u + minute) * 60u + second) * 100u + hundredths;
  const uint32_t ticks = uint32_t(uint64_t(total) * kTicksPerDay / kHundredthsPerDay);
  Registers in{};
  in[AH] = 0x01;
  in.w[CX] = uint16_t(ticks >> 16);
  in.w[DX] = uint16_t(ticks);
  call_interrupt(0x1A, in);
  r[AL] = 0x00;
}

}  // namespace pc
