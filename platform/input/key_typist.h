// Typing from the host: the keys of a US keyboard, with Shift, Ctrl or Alt around them,
// that make the BIOS produce a given key word, sent as scan codes on the keyboard's
// line. Front ends, key scripts and tests type through it. It knows the BIOS's key
// translation, its buffer and its shift flags, which the keyboard device does not.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace pc {

class Keyboard;
class Memory;

class KeyTypist {
 public:
  // Takes over the keyboard's key words: they go into the BIOS keyboard buffer.
  KeyTypist(Keyboard& keyboard, Memory& memory);
  KeyTypist(const KeyTypist&) = delete;
  KeyTypist& operator=(const KeyTypist&) = delete;

  // Types the key (with Shift, Ctrl or Alt around it) that makes the BIOS produce this
  // key word (scan code in the high byte, character in the low byte). A word no key
  // makes goes straight into the BIOS keyboard buffer, after the keys before it.
  void press_key(uint16_t bios_key_word);
  // For front ends that learn of Shift, Ctrl and Alt only with the keys they go with (a
  // terminal): types the key that makes this key word with exactly these modifiers (bits
  // of 40:17h) down, and leaves them down, so that the shift state shows them until the
  // next key or release_modifiers(). A word no key makes with them is typed as press_key
  // types it.
  void press_key_holding(uint16_t bios_key_word, uint8_t modifiers);
  // Lets go of the modifiers press_key_holding left down.
  void release_modifiers();
  // Ctrl held while Pause/Break is pressed.
  void press_ctrl_break();
  // Nothing typed is still on its way: the keyboard's line and the BIOS buffer are empty.
  bool ready_for_key() const;
  // Another key may be typed now without any being lost: the keyboard has room for its
  // bytes, and the BIOS buffer for its word besides the words of the keys on their way.
  bool has_room_for_key() const;

 private:
  struct KeyPosition {
    uint8_t make;
    bool extended;
  };
  // The key that makes this key word under these shift flags.
  static std::optional<KeyPosition> find_key(uint16_t bios_key_word, uint8_t shift_flags);
  // Codes that go from the modifiers held now to `wanted`.
  void change_modifiers(std::vector<uint8_t>& codes, uint8_t wanted);
  uint8_t caps_and_num_lock() const;
  // Keys on their way whose bytes will put a word into the BIOS buffer (at most).
  size_t words_on_the_way() const;

  Keyboard& keyboard_;
  Memory& memory_;
  uint8_t held_modifiers_ = 0;  // left down by press_key_holding
};

}  // namespace pc
