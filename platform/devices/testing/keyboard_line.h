// For tests of what the keyboard sends, on a PC whose processor never runs: takes every
// byte off the keyboard's line, reading port 60h as the keyboard interrupt would.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/devices/keyboard.h"
#include "platform/machine/machine.h"

namespace pc {

inline std::vector<uint8_t> read_keyboard_line(Machine& machine) {
  Keyboard& keyboard = machine.keyboard();
  std::vector<uint8_t> bytes;
  while (keyboard.next_event() != UINT64_MAX || (machine.io().in8(0x64) & 1)) {
    keyboard.advance(UINT64_MAX);
    if (machine.io().in8(0x64) & 1) bytes.push_back(machine.io().in8(0x60));
  }
  return bytes;
}

}  // namespace pc
