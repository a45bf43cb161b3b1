// The window's keys as the PC's keyboard sends them: each host key's make code when it
// goes down and its break code when it comes up, so that Shift, Ctrl and Alt alone, the
// locks, the keypad, Pause, Ctrl-Break, Print Screen and SysRq are what a PC's keyboard
// sends. The keys that type characters follow the host's layout instead: the character
// SDL's text input gives is sent as the key that types it on the PC's (US) keyboard,
// with Shift pressed or let go around it where it needs that; a character no US key
// types (ä, é) goes to the BIOS as a key word with the host key's scan code, as a
// keyboard driver of the country would put it. With Ctrl held, a letter or digit is the
// one the host's layout puts on the key. AltGr (the right Alt typing a character of the
// layout) is let go on the PC for the character, since a US keyboard has none.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace frontend {

class WindowKeyboard {
 public:
  // What the PC's keyboard is to send, in order: scan codes, or (with no codes) a key
  // word for the BIOS buffer.
  struct Output {
    std::vector<uint8_t> codes;
    uint16_t key_word = 0;
    bool operator==(const Output&) const = default;
  };

  void key_down(const SDL_Keysym& key, bool repeat);
  void key_up(const SDL_Keysym& key);
  // `locks` are the Caps Lock and Num Lock bits of the PC's shift flags (40:17h) now.
  void text(std::string_view utf8, uint8_t locks);
  // The events waiting have all been handled: a typing key that gave no character (a
  // dead key, or one the layout leaves empty) types nothing.
  void end_of_events();
  // The window lost the keyboard: every key still down on the PC comes up.
  void release_all();

  std::deque<Output>& output() { return output_; }

 private:
  struct Pending {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
  };
  // Shift, Ctrl and Alt held on the PC, as bits of its shift flags.
  uint8_t modifiers() const;
  void press(SDL_Scancode scancode, std::vector<uint8_t> make, std::vector<uint8_t> breaks);
  void release(SDL_Scancode scancode);
  // Types a character of the layout; `held` is the host key that gave it, which stays
  // down on the PC where the PC's key for the character is the same as typed now.
  void type(uint8_t character, std::optional<SDL_Scancode> held, uint8_t locks);

  std::map<SDL_Scancode, std::vector<uint8_t>> down_;  // keys down on the PC: their break codes
  std::optional<Pending> pending_;                     // a typing key waiting for its character
  std::deque<Output> output_;
};

}  // namespace frontend
