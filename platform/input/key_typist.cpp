#include "platform/input/key_typist.h"

#include <algorithm>
#include <array>

#include "platform/bios/bios_data_area.h"
#include "platform/bios/key_translation.h"
#include "platform/devices/keyboard.h"

namespace pc {

namespace {

// The most bytes one key takes: three modifiers let go, three pressed, an extended stroke.
constexpr size_t kLongestKey = 10;
// Words the BIOS buffer holds (one of its 16 slots always stays free).
constexpr size_t kBiosBufferWords = 15;

constexpr uint8_t kBreakBit = 0x80;
constexpr uint8_t kPrefix = 0xE0;

// The modifier keys a key may be typed with, with the shift state each one sets.
struct Modifier {
  uint8_t shift_flag;
  uint8_t make;
};
constexpr std::array<Modifier, 4> kModifiers{{{0, 0}, {bda::shift::kLeftShift, 0x2A}, {bda::shift::kCtrl, 0x1D}, {bda::shift::kAlt, 0x38}}};

void append_stroke(std::vector<uint8_t>& codes, uint8_t make, bool extended) {
  if (extended) codes.push_back(kPrefix);
  codes.push_back(make);
  if (extended) codes.push_back(kPrefix);
  codes.push_back(uint8_t(make | kBreakBit));
}

}  // namespace

KeyTypist::KeyTypist(Keyboard& keyboard, Memory& memory) : keyboard_(keyboard), memory_(memory) {
  keyboard.set_key_word_handler([&memory](uint16_t word) { bda::KeyBuffer(memory).push(word); });
}

std::optional<KeyTypist::KeyPosition> KeyTypist::find_key(uint16_t bios_key_word, uint8_t shift_flags) {
  for (const bool extended : {false, true})
    for (uint8_t make = 1; make < 0x59; ++make)
      if (keys::key_word(make, extended, shift_flags) == bios_key_word) return KeyPosition{make, extended};
  return std::nullopt;
}

void KeyTypist::change_modifiers(std::vector<uint8_t>& codes, uint8_t wanted) {
  for (const Modifier& modifier : kModifiers)
    if (modifier.make && (held_modifiers_ & modifier.shift_flag) && !(wanted & modifier.shift_flag))
      codes.push_back(uint8_t(modifier.make | kBreakBit));
  for (const Modifier& modifier : kModifiers)
    if (modifier.make && !(held_modifiers_ & modifier.shift_flag) && (wanted & modifier.shift_flag))
      codes.push_back(modifier.make);
  held_modifiers_ = wanted;
}

uint8_t KeyTypist::caps_and_num_lock() const {
  return bda::read8(memory_, bda::kShiftFlags) & (bda::shift::kCapsLock | bda::shift::kNumLock);
}

void KeyTypist::press_key(uint16_t bios_key_word) {
  std::vector<uint8_t> codes;
  change_modifiers(codes, 0);
  // Caps and Num Lock as they are now decide whether Shift is needed.
  const uint8_t locks = caps_and_num_lock();
  for (const Modifier& modifier : kModifiers) {
    const std::optional<KeyPosition> key = find_key(bios_key_word, uint8_t(locks | modifier.shift_flag));
    if (!key) continue;
    if (modifier.make) codes.push_back(modifier.make);
    append_stroke(codes, key->make, key->extended);
    if (modifier.make) codes.push_back(uint8_t(modifier.make | kBreakBit));
    keyboard_.send_scan_codes(codes);
    return;
  }
  keyboard_.send_scan_codes(codes);
  // No key types it (a character code from Alt and the keypad, say).
  keyboard_.send_key_word(bios_key_word);
}

void KeyTypist::press_key_holding(uint16_t bios_key_word, uint8_t modifiers) {
  const uint8_t wanted = uint8_t(((modifiers & bda::shift::kShift) ? bda::shift::kLeftShift : 0) |
                                 (modifiers & (bda::shift::kCtrl | bda::shift::kAlt)));
  const std::optional<KeyPosition> key = find_key(bios_key_word, uint8_t(caps_and_num_lock() | wanted));
  if (!key) {
    press_key(bios_key_word);
    return;
  }
  std::vector<uint8_t> codes;
  change_modifiers(codes, wanted);
  append_stroke(codes, key->make, key->extended);
  keyboard_.send_scan_codes(codes);
}

void KeyTypist::release_modifiers() {
  std::vector<uint8_t> codes;
  change_modifiers(codes, 0);
  keyboard_.send_scan_codes(codes);
}

void KeyTypist::press_ctrl_break() {
  std::vector<uint8_t> codes;
  change_modifiers(codes, 0);
  codes.insert(codes.end(), {0x1D, kPrefix, 0x46, kPrefix, 0xC6, 0x9D});
  keyboard_.send_scan_codes(codes);
}

bool KeyTypist::ready_for_key() const { return keyboard_.idle() && bda::KeyBuffer(memory_).empty(); }

bool KeyTypist::has_room_for_key() const {
  if (!keyboard_.has_room_for(kLongestKey)) return false;
  const int start = bda::read16(memory_, bda::kBufferStart), end = bda::read16(memory_, bda::kBufferEnd);
  const int head = bda::read16(memory_, bda::kBufferHead), tail = bda::read16(memory_, bda::kBufferTail);
  if (end <= start) return ready_for_key();  // a buffer the program broke: one key at a time
  const size_t slots = size_t(end - start) / 2;
  const size_t held = size_t((tail - head + (end - start)) % (end - start)) / 2;
  const size_t words = std::min(slots - 1, kBiosBufferWords);
  return held + words_on_the_way() + 1 <= words;
}

size_t KeyTypist::words_on_the_way() const {
  // A make code of a key other than Shift, Ctrl and Alt gives a word; counting every
  // one (Caps Lock, a prefix's key) can only make the count too high, never too low.
  const auto gives_word = [](uint8_t code) {
    return !(code & kBreakBit) && code != 0x2A && code != 0x36 && code != 0x1D && code != 0x38;
  };
  size_t words = 0;
  keyboard_.for_each_on_the_way([&](uint16_t value, bool key_word) { words += key_word || gives_word(uint8_t(value)); });
  return words;
}

}  // namespace pc
