#include "frontend/window/pc_scan_codes.h"

#include <array>

namespace frontend {

namespace {

// The make codes of the letters A-Z, in SDL's (alphabetical) order.
constexpr std::array<uint8_t, 26> kLetters = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

struct Entry {
  SDL_Scancode scancode;
  PcKey key;
};

constexpr PcKey main_key(uint8_t make) { return {make, false}; }
constexpr PcKey grey_key(uint8_t make) { return {make, true}; }

constexpr std::array kOtherKeys = {
    Entry{SDL_SCANCODE_RETURN, main_key(0x1C)},       Entry{SDL_SCANCODE_ESCAPE, main_key(0x01)},
    Entry{SDL_SCANCODE_BACKSPACE, main_key(0x0E)},    Entry{SDL_SCANCODE_TAB, main_key(0x0F)},
    Entry{SDL_SCANCODE_SPACE, main_key(0x39)},        Entry{SDL_SCANCODE_MINUS, main_key(0x0C)},
    Entry{SDL_SCANCODE_EQUALS, main_key(0x0D)},       Entry{SDL_SCANCODE_LEFTBRACKET, main_key(0x1A)},
    Entry{SDL_SCANCODE_RIGHTBRACKET, main_key(0x1B)}, Entry{SDL_SCANCODE_BACKSLASH, main_key(0x2B)},
    Entry{SDL_SCANCODE_NONUSHASH, main_key(0x2B)},    Entry{SDL_SCANCODE_SEMICOLON, main_key(0x27)},
    Entry{SDL_SCANCODE_APOSTROPHE, main_key(0x28)},   Entry{SDL_SCANCODE_GRAVE, main_key(0x29)},
    Entry{SDL_SCANCODE_COMMA, main_key(0x33)},        Entry{SDL_SCANCODE_PERIOD, main_key(0x34)},
    Entry{SDL_SCANCODE_SLASH, main_key(0x35)},        Entry{SDL_SCANCODE_NONUSBACKSLASH, main_key(0x56)},
    Entry{SDL_SCANCODE_CAPSLOCK, main_key(0x3A)},     Entry{SDL_SCANCODE_F11, main_key(0x57)},
    Entry{SDL_SCANCODE_F12, main_key(0x58)},          Entry{SDL_SCANCODE_SCROLLLOCK, main_key(0x46)},
    Entry{SDL_SCANCODE_INSERT, grey_key(0x52)},       Entry{SDL_SCANCODE_HOME, grey_key(0x47)},
    Entry{SDL_SCANCODE_PAGEUP, grey_key(0x49)},       Entry{SDL_SCANCODE_DELETE, grey_key(0x53)},
    Entry{SDL_SCANCODE_END, grey_key(0x4F)},          Entry{SDL_SCANCODE_PAGEDOWN, grey_key(0x51)},
    Entry{SDL_SCANCODE_RIGHT, grey_key(0x4D)},        Entry{SDL_SCANCODE_LEFT, grey_key(0x4B)},
    Entry{SDL_SCANCODE_DOWN, grey_key(0x50)},         Entry{SDL_SCANCODE_UP, grey_key(0x48)},
    Entry{SDL_SCANCODE_NUMLOCKCLEAR, main_key(0x45)}, Entry{SDL_SCANCODE_KP_DIVIDE, grey_key(0x35)},
    Entry{SDL_SCANCODE_KP_MULTIPLY, main_key(0x37)},  Entry{SDL_SCANCODE_KP_MINUS, main_key(0x4A)},
    Entry{SDL_SCANCODE_KP_PLUS, main_key(0x4E)},      Entry{SDL_SCANCODE_KP_ENTER, grey_key(0x1C)},
    Entry{SDL_SCANCODE_KP_1, main_key(0x4F)},         Entry{SDL_SCANCODE_KP_2, main_key(0x50)},
    Entry{SDL_SCANCODE_KP_3, main_key(0x51)},         Entry{SDL_SCANCODE_KP_4, main_key(0x4B)},
    Entry{SDL_SCANCODE_KP_5, main_key(0x4C)},         Entry{SDL_SCANCODE_KP_6, main_key(0x4D)},
    Entry{SDL_SCANCODE_KP_7, main_key(0x47)},         Entry{SDL_SCANCODE_KP_8, main_key(0x48)},
    Entry{SDL_SCANCODE_KP_9, main_key(0x49)},         Entry{SDL_SCANCODE_KP_0, main_key(0x52)},
    Entry{SDL_SCANCODE_KP_PERIOD, main_key(0x53)},    Entry{SDL_SCANCODE_LCTRL, main_key(0x1D)},
    Entry{SDL_SCANCODE_LSHIFT, main_key(0x2A)},       Entry{SDL_SCANCODE_LALT, main_key(0x38)},
    Entry{SDL_SCANCODE_RCTRL, grey_key(0x1D)},        Entry{SDL_SCANCODE_RSHIFT, main_key(0x36)},
    Entry{SDL_SCANCODE_RALT, grey_key(0x38)},
};

}  // namespace

std::optional<PcKey> pc_key(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return main_key(kLetters[scancode - SDL_SCANCODE_A]);
  // 1-9 then 0, as on both keyboards.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
    return main_key(uint8_t(0x02 + scancode - SDL_SCANCODE_1));
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
    return main_key(uint8_t(0x3B + scancode - SDL_SCANCODE_F1));
  for (const Entry& entry : kOtherKeys)
    if (entry.scancode == scancode) return entry.key;
  return std::nullopt;
}

bool is_typing_key(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_0) return true;
  if (scancode >= SDL_SCANCODE_SPACE && scancode <= SDL_SCANCODE_SLASH) return true;  // Space to /, as SDL orders them
  return scancode == SDL_SCANCODE_NONUSBACKSLASH;
}

std::optional<PcKey> us_key_of(char letter_or_digit) {
  if (letter_or_digit >= 'a' && letter_or_digit <= 'z') return main_key(kLetters[size_t(letter_or_digit - 'a')]);
  if (letter_or_digit >= '1' && letter_or_digit <= '9') return main_key(uint8_t(0x02 + letter_or_digit - '1'));
  if (letter_or_digit == '0') return main_key(0x0B);
  return std::nullopt;
}

}  // namespace frontend
