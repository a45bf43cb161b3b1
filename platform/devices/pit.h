// The 8253 programmable interval timer at ports 40h-43h and the speaker and timer-gate
// bits of port 61h. Channel 0 drives IRQ 0 (18.2 Hz as the BIOS leaves it), channel 1
// is the memory refresh timer, channel 2 feeds the speaker and can be polled through
// port 61h bit 5. Counters are computed from machine time when read, not stepped.
#pragma once

#include <array>
#include <cstdint>

#include "platform/io/io_bus.h"
#include "platform/machine/machine.h"

namespace pc {

class Pit final : public PortHandler, public TimedDevice {
 public:
  explicit Pit(Machine& machine);
  Pit(const Pit&) = delete;
  Pit& operator=(const Pit&) = delete;

  // What the speaker plays now: a tone while channel 2 runs as a square wave with its
  // gate open and port 61h lets it through.
  struct Speaker {
    bool sounding = false;
    double frequency_hz = 0;
  };
  Speaker speaker() const;

  // One channel's state; its counter and output follow from it and the time.
  struct Channel {
    uint8_t mode = 0;    // 0-5
    uint8_t access = 3;  // 1: low byte, 2: high byte, 3: low then high
    bool bcd = false;
    uint8_t low_byte = 0;  // low byte written, waiting for its high byte
    bool write_high = false;
    bool read_high = false;
    bool latched = false;
    bool latch_high = false;
    uint16_t latch = 0;
    bool counting = false;  // a count is loaded (the gate may still hold it)
    bool gate = true;
    bool gate_paused = false;  // modes 0 and 4 stop counting while the gate is low
    uint64_t paused_elapsed = 0;
    uint64_t start = 0;         // machine time at which the loaded count began
    uint32_t period = 0x10000;  // the loaded count (0 stands for 65536, or 10000 in BCD)
    uint16_t frozen = 0;        // what the counter shows while not counting

    uint64_t elapsed(uint64_t now) const;
    uint16_t value(uint64_t now) const;
    bool output(uint64_t now) const;
    bool periodic() const { return mode == 2 || mode == 3; }
    // The ticks in [from, to) at which the output is high.
    uint64_t high_ticks(uint64_t from, uint64_t to) const;
  };

  // What drives the speaker from a point in time on: channel 2's output, let through
  // while port 61h bit 1 is set.
  struct SpeakerSignal {
    bool data_on = false;
    Channel channel;
    uint64_t high_ticks(uint64_t from, uint64_t to) const { return data_on ? channel.high_ticks(from, to) : 0; }
  };
  SpeakerSignal speaker_signal() const { return {(port61_ & 0x02) != 0, channels_[2]}; }

  void advance(uint64_t now) override;
  uint64_t next_event() const override;
  int irq() const override { return 0; }

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

 private:
  void write_control(uint8_t value);
  void write_count(Channel& channel, uint8_t value);
  void load_count(Channel& channel, uint16_t count);
  uint8_t read_count(Channel& channel);
  void set_gate2(bool gate);
  void schedule_irq();
  void speaker_changed();

  Machine& machine_;
  std::array<Channel, 3> channels_;
  uint8_t port61_ = 0;  // bits 0-3 as last written
  uint64_t next_irq_ = UINT64_MAX;
};

}  // namespace pc
