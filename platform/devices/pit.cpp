#include "platform/devices/pit.h"

#include <algorithm>

#include "platform/devices/pic.h"
#include "platform/devices/speaker_sound.h"

namespace pc {

namespace {

constexpr uint8_t kGate2 = 0x01;        // port 61h: channel 2 gate
constexpr uint8_t kSpeakerData = 0x02;  // port 61h: channel 2 output reaches the speaker
constexpr uint8_t kRefreshToggle = 0x10;
constexpr uint8_t kTimer2Output = 0x20;

uint16_t to_bcd(uint32_t value) {
  value %= 10000;
  return uint16_t((value / 1000) << 12 | (value / 100 % 10) << 8 | (value / 10 % 10) << 4 | value % 10);
}

uint32_t from_bcd(uint16_t value) {
  return (value >> 12 & 15) * 1000 + (value >> 8 & 15) * 100 + (value >> 4 & 15) * 10 + (value & 15);
}

}  // namespace

Pit::Pit(Machine& machine) : machine_(machine) {
  // As the BIOS leaves them: channel 0 a square wave of 65536 counts (18.2 Hz),
  // channel 1 the refresh rate generator of 18 counts, channel 2 the beep's square wave
  // (896 Hz) with its gate closed.
  const uint64_t now = machine.now();
  const auto setup = [now](Channel& channel, uint8_t mode, uint8_t access, uint32_t period, bool gate) {
    channel.mode = mode;
    channel.access = access;
    channel.counting = true;
    channel.gate = gate;
    channel.start = now;
    channel.period = period;
  };
  setup(channels_[0], 3, 3, 0x10000, true);
  setup(channels_[1], 2, 1, 18, true);
  setup(channels_[2], 3, 3, 1331, false);
  machine.io().attach(0x40, 0x43, this);
  machine.io().attach(0x61, 0x61, this);
  machine.add_timed_device(this);
  schedule_irq();
}

// ---- One channel's counter, computed from the time its count was loaded ------------------

uint64_t Pit::Channel::elapsed(uint64_t now) const {
  if (gate_paused) return paused_elapsed;
  return now > start ? now - start : 0;
}

uint16_t Pit::Channel::value(uint64_t now) const {
  if (!counting || (periodic() && !gate)) return frozen;
  const uint64_t e = elapsed(now);
  const uint32_t modulus = bcd ? 10000 : 0x10000;
  uint32_t v = 0;
  switch (mode) {
    case 2:
      v = uint32_t(period - e % period);
      break;
    case 3: {
      // Counts down by two through each half of the wave.
      const uint32_t half = period > 1 ? period / 2 : 1;
      v = 2 * half - 2 * uint32_t(e % half);
      break;
    }
    default:  // 0, 1, 4, 5: count down once, then wrap around and go on
      v = uint32_t((period + modulus - e % modulus) % modulus);
  }
  return uint16_t(v % modulus);
}

bool Pit::Channel::output(uint64_t now) const {
  switch (mode) {
    case 0:
      return counting && elapsed(now) >= period;
    case 1:
      return !counting || elapsed(now) >= period;
    case 2:
      return !counting || !gate || (elapsed(now) + 1) % period != 0;
    case 3:
      return !counting || !gate || elapsed(now) % period < (period + 1) / 2;
    default:  // 4, 5: low for one count when the count runs out
      return !counting || elapsed(now) != period;
  }
}

uint64_t Pit::Channel::high_ticks(uint64_t from, uint64_t to) const {
  if (to <= from) return 0;
  if (mode == 3 && counting && gate && !gate_paused && from >= start) {
    // Whole periods of the square wave, then the part of one: high for its first half.
    const uint64_t high = (period + 1) / 2;
    const auto high_before = [&](uint64_t t) {
      const uint64_t e = t - start;
      return e / period * high + std::min<uint64_t>(e % period, high);
    };
    return high_before(to) - high_before(from);
  }
  // Levels that change at most once in a while: the level halfway through.
  return output(from + (to - from) / 2) ? to - from : 0;
}

// ---- Channel 0's interrupt ----------------------------------------------------------------

void Pit::schedule_irq() {
  const Channel& channel = channels_[0];
  const uint64_t now = machine_.now();
  next_irq_ = UINT64_MAX;
  if (!channel.counting || channel.gate_paused) return;
  if (channel.periodic()) {
    next_irq_ = channel.start + ((now - std::min(now, channel.start)) / channel.period + 1) * channel.period;
  } else if (channel.mode == 0 || channel.mode == 4) {
    const uint64_t due = channel.start + channel.period;
    if (due > now) next_irq_ = due;
  }
}

void Pit::advance(uint64_t now) {
  if (now < next_irq_) return;
  // The controller latches one edge; periods that passed unseen are lost, as on a PC
  // that kept interrupts off for too long.
  machine_.pic().raise_irq(0);
  schedule_irq();
}

uint64_t Pit::next_event() const { return next_irq_; }

// ---- Ports --------------------------------------------------------------------------

void Pit::write_control(uint8_t value) {
  const unsigned select = value >> 6;
  if (select == 3) return;  // the 8254's read-back command; an 8253 ignores it
  Channel& channel = channels_[select];
  const uint64_t now = machine_.now();
  const uint8_t access = (value >> 4) & 3;
  if (access == 0) {  // counter latch
    if (!channel.latched) {
      channel.latch = channel.value(now);
      channel.latched = true;
      channel.latch_high = false;
    }
    return;
  }
  channel.frozen = channel.value(now);
  channel.access = access;
  channel.mode = (value >> 1) & 7;
  if (channel.mode > 5) channel.mode -= 4;  // 6 and 7 are 2 and 3
  channel.bcd = value & 1;
  channel.write_high = channel.read_high = channel.latched = false;
  channel.counting = false;
  channel.gate_paused = false;
  if (select == 0) schedule_irq();
}

void Pit::load_count(Channel& channel, uint16_t count) {
  const uint64_t now = machine_.now();
  const uint32_t n = channel.bcd ? from_bcd(count) : count;
  channel.period = n ? n : (channel.bcd ? 10000 : 0x10000);
  channel.start = now;
  channel.frozen = uint16_t(channel.period);
  channel.gate_paused = false;
  // Modes 1 and 5 wait for a rising edge on the gate; the others start now (mode 0 and
  // 4 only while the gate is open).
  channel.counting = !(channel.mode == 1 || channel.mode == 5);
  if (channel.counting && !channel.gate && !channel.periodic()) {
    channel.gate_paused = true;
    channel.paused_elapsed = 0;
  }
  if (&channel == &channels_[0]) schedule_irq();
}

void Pit::write_count(Channel& channel, uint8_t value) {
  switch (channel.access) {
    case 1:
      load_count(channel, value);
      return;
    case 2:
      load_count(channel, uint16_t(value << 8));
      return;
    default:
      if (!channel.write_high) {
        channel.low_byte = value;
        channel.write_high = true;
        // Mode 0 stops counting between the two bytes of a new count.
        if (channel.mode == 0 && channel.counting) {
          channel.frozen = channel.value(machine_.now());
          channel.counting = false;
          if (&channel == &channels_[0]) schedule_irq();
        }
        return;
      }
      channel.write_high = false;
      load_count(channel, uint16_t(channel.low_byte | value << 8));
  }
}

uint8_t Pit::read_count(Channel& channel) {
  const bool from_latch = channel.latched;
  const uint16_t raw = from_latch ? channel.latch : channel.value(machine_.now());
  const uint16_t shown = channel.bcd ? to_bcd(raw) : raw;
  bool high = false;
  bool& toggle = from_latch ? channel.latch_high : channel.read_high;
  switch (channel.access) {
    case 1: high = false; break;
    case 2: high = true; break;
    default:
      high = toggle;
      toggle = !toggle;
  }
  // A latch holds until every byte of it has been read.
  if (from_latch && (channel.access != 3 || !channel.latch_high)) channel.latched = false;
  return high ? uint8_t(shown >> 8) : uint8_t(shown);
}

void Pit::set_gate2(bool gate) {
  Channel& channel = channels_[2];
  if (gate == channel.gate) return;
  const uint64_t now = machine_.now();
  if (!gate) {
    if (channel.periodic()) channel.frozen = channel.value(now);
    if (channel.counting && (channel.mode == 0 || channel.mode == 4)) {
      channel.paused_elapsed = channel.elapsed(now);
      channel.gate_paused = true;
    }
    channel.gate = false;
    return;
  }
  channel.gate = true;
  if (channel.gate_paused) {  // modes 0 and 4 go on where they stopped
    channel.start = now - channel.paused_elapsed;
    channel.gate_paused = false;
  } else if (channel.mode != 0 && channel.mode != 4) {
    // A rising edge restarts modes 2 and 3 and triggers the one-shots 1 and 5.
    channel.start = now;
    channel.counting = true;
  }
}

uint8_t Pit::in(uint16_t port) {
  if (port == 0x61) {
    const uint64_t now = machine_.now();
    const Channel& refresh = channels_[1];
    const bool toggle = (refresh.elapsed(now) / refresh.period) & 1;
    return uint8_t(port61_ | (toggle ? kRefreshToggle : 0) | (channels_[2].output(now) ? kTimer2Output : 0));
  }
  if (port == 0x43) return 0xFF;  // the control register cannot be read
  return read_count(channels_[port - 0x40]);
}

void Pit::out(uint16_t port, uint8_t value) {
  if (port == 0x61) {
    port61_ = value & 0x0F;
    set_gate2(value & kGate2);
  } else if (port == 0x43) {
    write_control(value);
  } else {
    write_count(channels_[port - 0x40], value);
  }
  if (port == 0x61 || port == 0x42 || (port == 0x43 && value >> 6 == 2)) speaker_changed();
}

void Pit::speaker_changed() { machine_.speaker_sound().changed(machine_.now(), speaker_signal()); }

Pit::Speaker Pit::speaker() const {
  const Channel& channel = channels_[2];
  Speaker speaker;
  speaker.sounding = (port61_ & kSpeakerData) && channel.gate && channel.counting && channel.mode == 3;
  if (speaker.sounding) speaker.frequency_hz = double(Machine::kPitHz) / channel.period;
  return speaker;
}

}  // namespace pc
