// The AT's real-time clock and CMOS memory (an MC146818 at ports 70h/71h): the time and
// date registers show the machine's wall clock, the configuration bytes describe
// this PC (no diskette or hard disk drives, the 8087, the display, the memory size).
// The NMI-disable bit of port 70h is accepted and masks nothing.
#pragma once

#include <array>
#include <cstdint>

#include "platform/io/io_bus.h"
#include "platform/machine/wall_clock.h"

namespace pc {

class Machine;

class CmosClock final : public PortHandler {
 public:
  explicit CmosClock(Machine& machine);
  CmosClock(const CmosClock&) = delete;
  CmosClock& operator=(const CmosClock&) = delete;

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

 private:
  uint8_t read_register(uint8_t index) const;
  void write_register(uint8_t index, uint8_t value);
  uint8_t encode(int value) const;
  int decode(uint8_t value) const;
  void apply(const WallClock::DateTime& time);

  Machine& machine_;
  std::array<uint8_t, 128> ram_{};
  uint8_t index_ = 0;
  bool setting_ = false;  // status B's SET bit: the clock is stopped for setting
  WallClock::DateTime held_;   // the time being set meanwhile
};

}  // namespace pc
