/*
 * Models the axis timers without any events: a write to the port stores the time at which each
 * axis bit is to fall, and a read compares those times with the clock. Stick positions therefore
 * count at the moment of the write, and moving or unplugging a stick does not alter a pulse
 * already running.
 */
#include "platform/devices/game_port.h"

#include <algorithm>
#include <cmath>

namespace pc {

namespace {
constexpr double kPitTicksPerMicrosecond = 1.193182;
constexpr double kBaseMicroseconds = 24.2, kMicrosecondsPerKiloOhm = 11.0, kMostKiloOhms = 100.0;
}  // namespace

GamePort::GamePort(IoBus& io, std::function<uint64_t()> clock) : clock_(std::move(clock)) {
  io.attach(kPort, kPort, this);
}

void GamePort::set_stick(int index, std::optional<Stick> stick) {
  if (stick) {
    // NaN goes to the centre; anything else is held to the axis' ends.
    auto held = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -1.0, 1.0); };
    stick->x = held(stick->x);
    stick->y = held(stick->y);
    stick->buttons &= 3;
  }
  // Taken before the assignment, so that changing one stick while the other stays plugged in does
  // not call the listener.
  const bool was_plugged = any_stick();
  sticks_[index] = stick;
  if (any_stick() != was_plugged && plug_listener_) plug_listener_(any_stick());
}

uint64_t GamePort::pulse_ticks(int axis) const {
  const std::optional<Stick>& stick = sticks_[axis / 2];
  if (!stick) return 0;
  const double position = axis % 2 ? stick->y : stick->x;
  const double kilo_ohms = (position + 1) / 2 * kMostKiloOhms;
  // At the centre this is 50 kOhm, so 574.2 us, which rounds to 685 ticks.
  return uint64_t(std::llround((kBaseMicroseconds + kMicrosecondsPerKiloOhm * kilo_ohms) * kPitTicksPerMicrosecond));
}

uint8_t GamePort::in(uint16_t) {
  const uint64_t now = clock_();
  uint8_t value = 0;
  for (int axis = 0; axis < 4; ++axis) {
    if (now < pulse_end_[axis]) value |= uint8_t(1 << axis);
  }
  for (int index = 0; index < 2; ++index) {
    const uint8_t pressed = sticks_[index] ? sticks_[index]->buttons : 0;
    value |= uint8_t((~pressed & 3) << (4 + 2 * index));
  }
  return value;
}

void GamePort::out(uint16_t, uint8_t) {
  const uint64_t now = clock_();
  for (int axis = 0; axis < 4; ++axis) {
    const uint64_t length = pulse_ticks(axis);
    // An end of 0 is never later than the clock, so the bit reads 0 at once.
    pulse_end_[axis] = length ? now + length : 0;
  }
}

}  // namespace pc
