// The game adapter at port 201h, with up to two analogue joysticks (A and B).
//
// Writing any value to the port starts four one-shot timers, one per axis (A x, A y,
// B x, B y in bits 0-3). Each bit reads 1 until its timer runs out, after a time that
// grows with the stick's resistance as the adapter's 558 gives it: 24.2 us + 11 us per
// kOhm, over 0-100 kOhm from one end of the axis to the other. Bits 4-7 are the buttons
// (A 1, A 2, B 1, B 2), 0 while pressed. A stick that is not plugged in leaves its axis
// bits at 0 and its buttons up.
//
// The timers run on the clock the machine gives, in PIT ticks: instructions executed at
// the virtual-time pace, so that a program that counts polls while a bit is 1 reads the
// same count in every run, however fast the host is.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/io/io_bus.h"

namespace pc {

class GamePort final : public PortHandler {
 public:
  static constexpr uint16_t kPort = 0x201;
  struct Stick {
    double x = 0, y = 0;  // -1 (left, up) to 1 (right, down); the centre is 0
    uint8_t buttons = 0;  // bit 0 button 1, bit 1 button 2; 1 = pressed
    bool operator==(const Stick&) const = default;
  };

  GamePort(IoBus& io, std::function<uint64_t()> clock);
  GamePort(const GamePort&) = delete;
  GamePort& operator=(const GamePort&) = delete;

  // What the host feeds: stick 0 (A) or 1 (B), or nothing for a stick unplugged.
  void set_stick(int index, std::optional<Stick> stick);
  const std::optional<Stick>& stick(int index) const { return sticks_[index]; }
  bool any_stick() const { return sticks_[0] || sticks_[1]; }
  // Called with any_stick() whenever a stick is plugged in or out (the BIOS keeps its
  // equipment word's game adapter bit by it).
  void set_plug_listener(std::function<void(bool)> listener) { plug_listener_ = std::move(listener); }

  // How long axis 0-3 (A x, A y, B x, B y) stays 1 after a write, in PIT ticks; 0 for a
  // stick that is not there.
  uint64_t pulse_ticks(int axis) const;

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

 private:
  std::function<uint64_t()> clock_;
  std::function<void(bool)> plug_listener_;
  std::array<std::optional<Stick>, 2> sticks_{};
  std::array<uint64_t, 4> pulse_end_{};  // clock time at which each axis bit falls
};

}  // namespace pc
