#include "platform/devices/cmos_clock.h"

#include "platform/machine/machine.h"

namespace pc {

namespace {

constexpr uint8_t kSeconds = 0x00, kMinutes = 0x02, kHours = 0x04, kWeekday = 0x06, kDay = 0x07, kMonth = 0x08,
                  kYear = 0x09, kStatusA = 0x0A, kStatusB = 0x0B, kStatusC = 0x0C, kStatusD = 0x0D;
constexpr uint8_t kEquipment = 0x14, kBaseMemory = 0x15, kCentury = 0x32;
constexpr uint8_t kChecksumFirst = 0x10, kChecksumLast = 0x2D, kChecksum = 0x2E;

constexpr uint8_t kUpdateInProgress = 0x80;  // status A
constexpr uint8_t kSet = 0x80, kBinary = 0x04, kTwentyFourHour = 0x02;  // status B
constexpr uint8_t kPm = 0x80;  // in the hours register in 12-hour mode

}  // namespace

CmosClock::CmosClock(Machine& machine) : machine_(machine) {
  const MachineConfig& config = machine.config();
  ram_[kStatusA] = 0x26;  // 32.768 kHz time base, 1024 Hz periodic rate
  ram_[kStatusB] = kTwentyFourHour;
  ram_[kStatusD] = 0x80;  // battery good
  uint8_t display = 0x00;  // EGA, VGA and MCGA have their own BIOS
  if (config.adapter == AdapterKind::kCga) display = 0x20;
  if (config.adapter == AdapterKind::kMda || config.adapter == AdapterKind::kHercules) display = 0x30;
  ram_[kEquipment] = uint8_t(display | (config.fpu ? 0x02 : 0x00));
  ram_[kBaseMemory] = uint8_t(config.memory_kb);
  ram_[kBaseMemory + 1] = uint8_t(config.memory_kb >> 8);
  uint16_t sum = 0;
  for (unsigned i = kChecksumFirst; i <= kChecksumLast; ++i) sum = uint16_t(sum + ram_[i]);
  ram_[kChecksum] = uint8_t(sum >> 8);
  ram_[kChecksum + 1] = uint8_t(sum);
  machine.io().attach(0x70, 0x71, this);
}

uint8_t CmosClock::encode(int value) const {
  if (ram_[kStatusB] & kBinary) return uint8_t(value);
  return uint8_t((value / 10) << 4 | value % 10);
}

int CmosClock::decode(uint8_t value) const {
  if (ram_[kStatusB] & kBinary) return value;
  return (value >> 4) * 10 + (value & 15);
}

uint8_t CmosClock::read_register(uint8_t index) const {
  const WallClock::DateTime time = setting_ ? held_ : machine_.wall_clock().local_time();
  switch (index) {
    case kSeconds: return encode(time.second);
    case kMinutes: return encode(time.minute);
    case kHours: {
      if (ram_[kStatusB] & kTwentyFourHour) return encode(time.hour);
      const int twelve = time.hour % 12 == 0 ? 12 : time.hour % 12;
      return uint8_t(encode(twelve) | (time.hour >= 12 ? kPm : 0));
    }
    case kWeekday: return encode(time.weekday() + 1);  // 1 for Sunday
    case kDay: return encode(time.day);
    case kMonth: return encode(time.month);
    case kYear: return encode(time.year % 100);
    case kCentury: return encode(time.year / 100);
    // The update cycle runs in the last hundredth of each second.
    case kStatusA: return uint8_t((ram_[kStatusA] & 0x7F) | (!setting_ && time.hundredths == 99 ? kUpdateInProgress : 0));
    case kStatusC: return 0;  // no clock interrupts
    default: return ram_[index];
  }
}

void CmosClock::apply(const WallClock::DateTime& time) {
  WallClock& clock = machine_.wall_clock();
  clock.set_date(time.year, time.month, time.day);
  clock.set_time(time.hour, time.minute, time.second, 0);
}

void CmosClock::write_register(uint8_t index, uint8_t value) {
  if (index == kStatusB) {
    const bool was_setting = setting_;
    ram_[kStatusB] = value & 0x8F;  // the interrupt enables stay off
    setting_ = value & kSet;
    if (setting_ && !was_setting) held_ = machine_.wall_clock().local_time();
    if (!setting_ && was_setting) apply(held_);
    return;
  }
  const bool time_register = index <= kYear || index == kCentury;
  if (!time_register) {
    if (index != kStatusC && index != kStatusD) ram_[index] = index == kStatusA ? uint8_t(value & 0x7F) : value;
    return;
  }
  WallClock::DateTime time = setting_ ? held_ : machine_.wall_clock().local_time();
  const int decoded = decode(uint8_t(index == kHours ? value & ~kPm : value));
  switch (index) {
    case kSeconds: time.second = decoded; break;
    case kMinutes: time.minute = decoded; break;
    case kHours:
      time.hour = decoded;
      if (!(ram_[kStatusB] & kTwentyFourHour)) time.hour = decoded % 12 + ((value & kPm) ? 12 : 0);
      break;
    case kDay: time.day = decoded; break;
    case kMonth: time.month = decoded; break;
    case kYear: time.year = time.year / 100 * 100 + decoded; break;
    case kCentury: time.year = decoded * 100 + time.year % 100; break;
    default: return;  // the weekday follows from the date
  }
  if (setting_)
    held_ = time;
  else
    apply(time);
}

uint8_t CmosClock::in(uint16_t port) {
  if (port == 0x70) return 0xFF;  // the index register cannot be read
  return read_register(index_);
}

void CmosClock::out(uint16_t port, uint8_t value) {
  if (port == 0x70) {
    index_ = value & 0x7F;  // bit 7 disables NMI on an AT
    return;
  }
  write_register(index_, value);
}

}  // namespace pc
