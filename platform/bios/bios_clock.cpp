// Interrupt 08h (the timer IRQ, ticking the count at 40:6Ch) and 1Ah (tick count and the
// real-time clock), both on the machine's wall clock.
#include <array>

#include "platform/bios/bios.h"
#include "platform/bios/bios_data_area.h"
#include "platform/machine/wall_clock.h"

namespace pc {

namespace {

uint8_t to_bcd(int value) { return uint8_t((value / 10) << 4 | value % 10); }

// -1 for a byte that is not two BCD digits.
int from_bcd(uint8_t value) {
  if ((value >> 4) > 9 || (value & 15) > 9) return -1;
  return (value >> 4) * 10 + (value & 15);
}

uint32_t read_ticks(const Memory& memory) {
  return bda::read16(memory, bda::kTicks) | uint32_t(bda::read16(memory, bda::kTicks + 2)) << 16;
}

void write_ticks(Memory& memory, uint32_t ticks) {
  bda::write16(memory, bda::kTicks, uint16_t(ticks));
  bda::write16(memory, bda::kTicks + 2, uint16_t(ticks >> 16));
}

}  // namespace

void Bios::install_clock_services() {
  // The tick count starts at the host's time of day.
  const WallClock::DateTime time = machine_.wall_clock().local_time();
  const double seconds = time.hour * 3600.0 + time.minute * 60.0 + time.second + time.hundredths / 100.0;
  write_ticks(machine_.memory(), uint32_t(seconds * Machine::kPitHz / 65536.0) % bda::kTicksPerDay);
  bda::write8(machine_.memory(), bda::kMidnight, 0);

  // After counting, interrupt 1Ch runs for the programs that hook it, then the end of
  // interrupt goes to the controller, as the IBM BIOS orders them.
  static constexpr std::array<uint8_t, 10> kTail = {
      0xCD, 0x1C,              // int 1Ch
      0xFA,                    // cli
      0x50,                    // push ax
      0xB0, 0x20, 0xE6, 0x20,  // end of interrupt
      0x58,                    // pop ax
      0xCF,                    // iret
  };
  machine_.set_vector(0x08, machine_.add_rom_stub([this] { timer_irq(); }, kTail));
  machine_.install_interrupt_service(0x1A, [this] { clock_service(); });
}

void Bios::timer_irq() {
  Memory& memory = machine_.memory();
  uint32_t ticks = read_ticks(memory) + 1;
  if (ticks >= bda::kTicksPerDay) {
    ticks = 0;
    bda::write8(memory, bda::kMidnight, 1);
  }
  write_ticks(memory, ticks);
}

void Bios::clock_service() {
  Memory& memory = machine_.memory();
  WallClock& clock = machine_.wall_clock();
  Registers& r = machine_.cpu().regs();
  if (r[AH] == 0x00 || r[AH] == 0x02 || r[AH] == 0x04) machine_.count_as_query();
  switch (r[AH]) {
    case 0x00:  // tick count; reading it clears the midnight flag
      r.w[CX] = uint16_t(read_ticks(memory) >> 16);
      r.w[DX] = uint16_t(read_ticks(memory));
      r[AL] = bda::read8(memory, bda::kMidnight);
      bda::write8(memory, bda::kMidnight, 0);
      return;
    case 0x01:
      write_ticks(memory, uint32_t(r.w[CX]) << 16 | r.w[DX]);
      bda::write8(memory, bda::kMidnight, 0);
      return;
    case 0x02: {  // real-time clock time, BCD
      const WallClock::DateTime now = clock.local_time();
      r[CH] = to_bcd(now.hour);
      r[CL] = to_bcd(now.minute);
      r[DH] = to_bcd(now.second);
      r[DL] = 0;  // no daylight saving option
      machine_.set_caller_flags(flag::CF, false);
      return;
    }
    case 0x03:
      machine_.set_caller_flags(flag::CF, !clock.set_time(from_bcd(r[CH]), from_bcd(r[CL]), from_bcd(r[DH]), 0));
      return;
    case 0x04: {  // real-time clock date, BCD
      const WallClock::DateTime now = clock.local_time();
      r[CH] = to_bcd(now.year / 100);
      r[CL] = to_bcd(now.year % 100);
      r[DH] = to_bcd(now.month);
      r[DL] = to_bcd(now.day);
      machine_.set_caller_flags(flag::CF, false);
      return;
    }
    case 0x05: {
      const int century = from_bcd(r[CH]);
      const int year = from_bcd(r[CL]);
      const bool valid = century >= 0 && year >= 0 && clock.set_date(century * 100 + year, from_bcd(r[DH]), from_bcd(r[DL]));
      machine_.set_caller_flags(flag::CF, !valid);
      return;
    }
    case 0x06:  // alarm: this clock has none
      machine_.set_caller_flags(flag::CF, true);
      return;
    default:
      return;
  }
}

}  // namespace pc
