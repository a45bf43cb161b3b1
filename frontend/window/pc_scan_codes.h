// Where the keys of the host's keyboard (SDL's scan codes, which name a key by its
// place, whatever the layout) are on the PC's enhanced keyboard: their make codes in scan
// code set 1, E0h-prefixed for the keys the 84-key keyboard did not have.
#pragma once

#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <optional>

namespace frontend {

struct PcKey {
  uint8_t make;
  bool extended;  // sent after E0h
  bool operator==(const PcKey&) const = default;
};

// Nothing for keys the PC's keyboard lacks (the Windows keys, media keys), and for
// Pause and Print Screen, whose codes depend on the modifiers (window_keyboard.h).
std::optional<PcKey> pc_key(SDL_Scancode scancode);

// The keys of the main block whose characters follow the host's layout: letters,
// digits, punctuation, the key beside the left Shift of a European keyboard, and Space.
bool is_typing_key(SDL_Scancode scancode);

// The key of a US keyboard that carries this lower-case letter or digit.
std::optional<PcKey> us_key_of(char letter_or_digit);

}  // namespace frontend
