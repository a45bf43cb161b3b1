#include "frontend/window/window_keyboard.h"

#include <cctype>
#include <string>

#include "frontend/codepage437.h"
#include "frontend/window/pc_scan_codes.h"
#include "platform/bios/bios_data_area.h"
#include "platform/bios/key_translation.h"

namespace frontend {

namespace {

namespace shift = pc::bda::shift;

constexpr uint8_t kBreakBit = 0x80;
constexpr uint8_t kPrefix = 0xE0;

std::vector<uint8_t> make_codes(PcKey key) {
  if (key.extended) return {kPrefix, key.make};
  return {key.make};
}

std::vector<uint8_t> break_codes(PcKey key) {
  if (key.extended) return {kPrefix, uint8_t(key.make | kBreakBit)};
  return {uint8_t(key.make | kBreakBit)};
}

// The key of the main block (digits to /, and Space) that types `character` under these
// shift flags.
std::optional<uint8_t> main_key_typing(uint8_t character, uint8_t shift_flags) {
  const auto types = [&](uint8_t make) {
    const std::optional<uint16_t> word = pc::keys::key_word(make, false, shift_flags);
    return word && (*word & 0xFF) == character;
  };
  for (uint8_t make = 0x02; make <= 0x35; ++make)
    if (types(make)) return make;
  if (types(0x39)) return uint8_t(0x39);
  return std::nullopt;
}

// The key the host's layout puts this letter or digit on, for a key typed with Ctrl or
// Alt, which gives no character.
PcKey layout_key(SDL_Scancode scancode, SDL_Keycode keycode) {
  if (keycode > 0 && keycode < 0x80)
    if (const std::optional<PcKey> key = us_key_of(char(keycode))) return *key;
  return *pc_key(scancode);
}

}  // namespace

uint8_t WindowKeyboard::modifiers() const {
  const auto held = [this](SDL_Scancode scancode) { return down_.contains(scancode); };
  return uint8_t((held(SDL_SCANCODE_LSHIFT) ? shift::kLeftShift : 0) |
                 (held(SDL_SCANCODE_RSHIFT) ? shift::kRightShift : 0) |
                 (held(SDL_SCANCODE_LCTRL) || held(SDL_SCANCODE_RCTRL) ? shift::kCtrl : 0) |
                 (held(SDL_SCANCODE_LALT) || held(SDL_SCANCODE_RALT) ? shift::kAlt : 0));
}

void WindowKeyboard::press(SDL_Scancode scancode, std::vector<uint8_t> make, std::vector<uint8_t> breaks) {
  output_.push_back({std::move(make)});
  down_[scancode] = std::move(breaks);
}

void WindowKeyboard::release(SDL_Scancode scancode) {
  const auto key = down_.find(scancode);
  if (key == down_.end()) return;
  output_.push_back({std::move(key->second)});
  down_.erase(key);
}

void WindowKeyboard::key_down(const SDL_Keysym& key, bool repeat) {
  pending_.reset();
  const SDL_Scancode scancode = key.scancode;
  const uint8_t held = modifiers();
  if (scancode == SDL_SCANCODE_PAUSE) {
    // Pause sends all its codes on the way down and nothing on the way up; with Ctrl it
    // is Break.
    if (repeat) return;
    if (held & shift::kCtrl)
      output_.push_back({{kPrefix, 0x46, kPrefix, 0xC6}});
    else
      output_.push_back({{0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}});
    return;
  }
  if (scancode == SDL_SCANCODE_PRINTSCREEN || scancode == SDL_SCANCODE_SYSREQ) {
    // With Alt it is SysRq; without Shift or Ctrl the keyboard puts a Shift of its own
    // around it, as around the other grey keys.
    if ((held & shift::kAlt) || scancode == SDL_SCANCODE_SYSREQ)
      press(scancode, {0x54}, {0xD4});
    else if (held & (shift::kShift | shift::kCtrl))
      press(scancode, {kPrefix, 0x37}, {kPrefix, 0xB7});
    else
      press(scancode, {kPrefix, 0x2A, kPrefix, 0x37}, {kPrefix, 0xB7, kPrefix, 0xAA});
    return;
  }
  std::optional<PcKey> pc = pc_key(scancode);
  if (!pc) return;
  if (is_typing_key(scancode)) {
    if (!(held & shift::kCtrl)) {
      pending_ = Pending{scancode, key.sym};
      return;
    }
    pc = layout_key(scancode, key.sym);
  }
  press(scancode, make_codes(*pc), break_codes(*pc));
}

void WindowKeyboard::key_up(const SDL_Keysym& key) {
  if (pending_ && pending_->scancode == key.scancode) pending_.reset();
  release(key.scancode);
}

void WindowKeyboard::text(std::string_view utf8, uint8_t locks) {
  // Text without a typing key before it came with a key sent as it is (a keypad digit).
  if (!pending_) return;
  const Pending key = *pending_;
  pending_.reset();
  const std::string characters(utf8);
  bool first = true;
  for (size_t position = 0; position < characters.size();) {
    const std::optional<char32_t> character = next_utf8(characters, position);
    const std::optional<uint8_t> code = character ? unicode_to_cp437(*character) : std::nullopt;
    if (!code || *code == 0) continue;
    if (!first) {
      type(*code, std::nullopt, locks);
      continue;
    }
    first = false;
    if (modifiers() & shift::kAlt) {
      // The left Alt, or the right one giving the key's own character, is Alt with the
      // key; the right one giving another character is AltGr.
      const bool own_character = *character < 0x80 && key.keycode == SDL_Keycode(std::tolower(int(*character)));
      if (down_.contains(SDL_SCANCODE_LALT) || own_character) {
        const PcKey pc = layout_key(key.scancode, key.keycode);
        press(key.scancode, make_codes(pc), break_codes(pc));
        continue;
      }
      release(SDL_SCANCODE_RALT);
    }
    type(*code, key.scancode, locks);
  }
}

void WindowKeyboard::type(uint8_t character, std::optional<SDL_Scancode> held, uint8_t locks) {
  const uint8_t shifts = modifiers() & shift::kShift;
  const uint8_t flags = uint8_t(locks | modifiers());
  if (held) {
    const PcKey own = *pc_key(*held);
    const std::optional<uint16_t> word = pc::keys::key_word(own.make, own.extended, flags);
    if (word && (*word & 0xFF) == character) {
      press(*held, make_codes(own), break_codes(own));
      return;
    }
  }
  if (const std::optional<uint8_t> make = main_key_typing(character, flags)) {
    if (held)
      press(*held, {*make}, {uint8_t(*make | kBreakBit)});
    else
      output_.push_back({{*make, uint8_t(*make | kBreakBit)}});
    return;
  }
  // The character needs Shift the other way: let go of the Shift keys held, or press one.
  const uint8_t other_flags = shifts ? uint8_t(flags & ~shift::kShift) : uint8_t(flags | shift::kLeftShift);
  if (const std::optional<uint8_t> make = main_key_typing(character, other_flags)) {
    std::vector<uint8_t> codes, after;
    if (shifts) {
      for (const SDL_Scancode shift_key : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}) {
        if (!down_.contains(shift_key)) continue;
        codes.push_back(uint8_t(pc_key(shift_key)->make | kBreakBit));
        after.push_back(pc_key(shift_key)->make);
      }
    } else {
      codes.push_back(0x2A);
      after.push_back(0xAA);
    }
    codes.insert(codes.end(), {*make, uint8_t(*make | kBreakBit)});
    codes.insert(codes.end(), after.begin(), after.end());
    output_.push_back({codes});
    return;
  }
  output_.push_back({{}, uint16_t((held ? pc_key(*held)->make : 0) << 8 | character)});
}

void WindowKeyboard::end_of_events() {
  // Alt with a key may give no character (input methods differ): it is Alt with the key.
  if (pending_ && (modifiers() & shift::kAlt)) {
    const PcKey pc = layout_key(pending_->scancode, pending_->keycode);
    press(pending_->scancode, make_codes(pc), break_codes(pc));
  }
  pending_.reset();
}

void WindowKeyboard::release_all() {
  pending_.reset();
  for (auto& [scancode, breaks] : down_) output_.push_back({std::move(breaks)});
  down_.clear();
}

}  // namespace frontend
