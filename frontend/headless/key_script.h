// The key script of headless runs: plain characters typed as they stand, and braced
// names for everything else ({Enter}, {F1}, {Ctrl-PgUp}, {Alt-X}, {wait 500},
// {mouse 360 200 L}, ...).
// The README's "Key scripts" section is the reference for the language.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace frontend {

struct KeyPress {
  uint16_t bios_key_word;  // scan code high, character low
  bool operator==(const KeyPress&) const = default;
};
struct CtrlBreak {
  bool operator==(const CtrlBreak&) const = default;
};
struct Wait {
  uint32_t milliseconds;  // of machine time
  bool operator==(const Wait&) const = default;
};
// The host's mouse at (x, y) of the screen's picture (Video::picture()'s pixels), with
// the buttons down: bit 0 left, bit 1 right, bit 2 middle.
struct MouseAt {
  int x, y;
  uint8_t buttons;
  bool operator==(const MouseAt&) const = default;
};
using KeyEvent = std::variant<KeyPress, CtrlBreak, Wait, MouseAt>;

struct KeyScript {
  std::vector<KeyEvent> events;
  std::string error;  // empty when the script is well formed
};

KeyScript parse_key_script(const std::string& text);

}  // namespace frontend
