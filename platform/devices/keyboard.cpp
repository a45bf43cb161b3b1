#include "platform/devices/keyboard.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/bios/bios_data_area.h"
#include "platform/bios/key_translation.h"
#include "platform/devices/pic.h"

namespace pc {

namespace {

// A byte takes about a millisecond on the keyboard's serial line.
constexpr uint64_t kByteGap = Machine::kPitHz / 1000;
// Keys typed while others are still on their way (a paste, fast typing ahead) follow
// 50 microseconds after the program read the byte before: far faster than a real line,
// so that pasted text arrives at once, yet long enough for an interrupt handler, and one
// chained after it, to read port 60h and see the same byte. A key on an idle line keeps
// the real pace, so that key scripts, which type one key at a time, run as on a PC.
constexpr uint64_t kTypedAheadByteGap = Machine::kPitHz / 20000;
// What the keyboard holds while the controller does not take its bytes; more is lost.
constexpr size_t kKeyboardBuffer = 32;
// The most bytes one key takes: three modifiers let go, three pressed, an extended stroke.
constexpr size_t kLongestKey = 10;
// Words the BIOS buffer holds (one of its 16 slots always stays free).
constexpr size_t kBiosBufferWords = 15;

constexpr uint8_t kStatusOutputFull = 0x01;
constexpr uint8_t kStatusSystemFlag = 0x04;
constexpr uint8_t kStatusCommand = 0x08;
constexpr uint8_t kStatusUnlocked = 0x10;

constexpr uint8_t kCommandIrq = 0x01;
constexpr uint8_t kCommandKeyboardOff = 0x10;

constexpr uint8_t kAck = 0xFA;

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

uint8_t caps_and_num_lock(Memory& memory) {
  return bda::read8(memory, bda::kShiftFlags) & (bda::shift::kCapsLock | bda::shift::kNumLock);
}

}  // namespace

Keyboard::Keyboard(Machine& machine) : machine_(machine) {
  machine.io().attach(0x60, 0x60, this);
  machine.io().attach(0x64, 0x64, this);
  machine.add_timed_device(this);
}

std::optional<Keyboard::KeyPosition> Keyboard::find_key(uint16_t bios_key_word, uint8_t shift_flags) {
  for (const bool extended : {false, true})
    for (uint8_t make = 1; make < 0x59; ++make)
      if (keys::key_word(make, extended, shift_flags) == bios_key_word) return KeyPosition{make, extended};
  return std::nullopt;
}

void Keyboard::change_modifiers(std::vector<uint8_t>& codes, uint8_t wanted) {
  for (const Modifier& modifier : kModifiers)
    if (modifier.make && (held_modifiers_ & modifier.shift_flag) && !(wanted & modifier.shift_flag))
      codes.push_back(uint8_t(modifier.make | kBreakBit));
  for (const Modifier& modifier : kModifiers)
    if (modifier.make && !(held_modifiers_ & modifier.shift_flag) && (wanted & modifier.shift_flag))
      codes.push_back(modifier.make);
  held_modifiers_ = wanted;
}

void Keyboard::press_key(uint16_t bios_key_word) {
  std::vector<uint8_t> codes;
  change_modifiers(codes, 0);
  // Caps and Num Lock as they are now decide whether Shift is needed.
  const uint8_t locks = caps_and_num_lock(machine_.memory());
  for (const Modifier& modifier : kModifiers) {
    const std::optional<KeyPosition> key = find_key(bios_key_word, uint8_t(locks | modifier.shift_flag));
    if (!key) continue;
    if (modifier.make) codes.push_back(modifier.make);
    append_stroke(codes, key->make, key->extended);
    if (modifier.make) codes.push_back(uint8_t(modifier.make | kBreakBit));
    queue(codes);
    return;
  }
  queue(codes);
  // No key types it (a character code from Alt and the keypad, say): straight into the
  // buffer, after the keys before it.
  if (pending_.empty() && !output_full_)
    bda::KeyBuffer(machine_.memory()).push(bios_key_word);
  else if (pending_.size() < kKeyboardBuffer)
    pending_.push_back({bios_key_word, true, true});
}

void Keyboard::press_key_holding(uint16_t bios_key_word, uint8_t modifiers) {
  const uint8_t wanted = uint8_t(((modifiers & bda::shift::kShift) ? bda::shift::kLeftShift : 0) |
                                 (modifiers & (bda::shift::kCtrl | bda::shift::kAlt)));
  const std::optional<KeyPosition> key = find_key(bios_key_word, uint8_t(caps_and_num_lock(machine_.memory()) | wanted));
  if (!key) {
    press_key(bios_key_word);
    return;
  }
  std::vector<uint8_t> codes;
  change_modifiers(codes, wanted);
  append_stroke(codes, key->make, key->extended);
  queue(codes);
}

void Keyboard::release_modifiers() {
  std::vector<uint8_t> codes;
  change_modifiers(codes, 0);
  queue(codes);
}

void Keyboard::press_ctrl_break() {
  std::vector<uint8_t> codes;
  change_modifiers(codes, 0);
  codes.insert(codes.end(), {0x1D, kPrefix, 0x46, kPrefix, 0xC6, 0x9D});
  queue(codes);
}

void Keyboard::send_scan_codes(std::span<const uint8_t> codes) { queue(codes); }

bool Keyboard::ready_for_key() const {
  return pending_.empty() && !output_full_ && bda::KeyBuffer(machine_.memory()).empty();
}

bool Keyboard::has_room_for_key() const {
  if (pending_.size() + kLongestKey > kKeyboardBuffer) return false;
  Memory& memory = machine_.memory();
  const int start = bda::read16(memory, bda::kBufferStart), end = bda::read16(memory, bda::kBufferEnd);
  const int head = bda::read16(memory, bda::kBufferHead), tail = bda::read16(memory, bda::kBufferTail);
  if (end <= start) return ready_for_key();  // a buffer the program broke: one key at a time
  const size_t slots = size_t(end - start) / 2;
  const size_t held = size_t((tail - head + (end - start)) % (end - start)) / 2;
  const size_t words = std::min(slots - 1, kBiosBufferWords);
  return held + words_on_the_way() + 1 <= words;
}

size_t Keyboard::words_on_the_way() const {
  // A make code of a key other than Shift, Ctrl and Alt gives a word; counting every
  // one (Caps Lock, a prefix's key) can only make the count too high, never too low.
  const auto gives_word = [](uint8_t code) {
    return !(code & kBreakBit) && code != 0x2A && code != 0x36 && code != 0x1D && code != 0x38;
  };
  size_t words = output_full_ && gives_word(output_) ? 1 : 0;
  for (const Pending& entry : pending_) words += entry.word || gives_word(uint8_t(entry.value));
  return words;
}

void Keyboard::queue(std::span<const uint8_t> codes) {
  const bool idle = pending_.empty() && !output_full_;
  if (idle) next_byte_ = std::max(next_byte_, machine_.now());
  for (const uint8_t code : codes)
    if (pending_.size() < kKeyboardBuffer) pending_.push_back({code, false, !idle});
}

bool Keyboard::can_deliver() const {
  return !pending_.empty() && !output_full_ && !(command_byte_ & kCommandKeyboardOff);
}

uint64_t Keyboard::next_event() const { return can_deliver() ? next_byte_ : UINT64_MAX; }

void Keyboard::advance(uint64_t now) {
  if (!can_deliver() || now < next_byte_) return;
  while (!pending_.empty() && pending_.front().word) {
    bda::KeyBuffer(machine_.memory()).push(pending_.front().value);
    pending_.pop_front();
  }
  if (pending_.empty()) return;
  const uint8_t byte = uint8_t(pending_.front().value);
  pending_.pop_front();
  put_output(byte);
}

void Keyboard::put_output(uint8_t value) {
  output_ = value;
  output_full_ = true;
  if (command_byte_ & kCommandIrq) machine_.pic().raise_irq(1);
}

uint8_t Keyboard::in(uint16_t port) {
  if (port == 0x64) {
    return uint8_t((output_full_ ? kStatusOutputFull : 0) | kStatusSystemFlag |
                   (last_write_was_command_ ? kStatusCommand : 0) | kStatusUnlocked);
  }
  if (output_full_) {
    output_full_ = false;
    machine_.pic().lower_irq(1);
    const bool typed_ahead = !pending_.empty() && pending_.front().typed_ahead;
    next_byte_ = machine_.now() + (typed_ahead ? kTypedAheadByteGap : kByteGap);
  }
  return output_;
}

void Keyboard::out(uint16_t port, uint8_t value) {
  last_write_was_command_ = port == 0x64;
  if (port == 0x64) {
    controller_command(value);
    return;
  }
  if (awaiting_data_for_ && data_for_controller_) {
    if (awaiting_data_for_ == 0x60) command_byte_ = value;
    // D1h (output port, the A20 gate): an 8086 has twenty address lines whatever it says.
    awaiting_data_for_ = 0;
    return;
  }
  keyboard_command(value);
}

void Keyboard::controller_command(uint8_t value) {
  switch (value) {
    case 0x20: put_output(command_byte_); break;
    case 0x60:
    case 0xD1:
      awaiting_data_for_ = value;
      data_for_controller_ = true;
      break;
    case 0xAA: put_output(0x55); break;  // self-test passed
    case 0xAB: put_output(0x00); break;  // keyboard interface fine
    case 0xAD: command_byte_ |= kCommandKeyboardOff; break;
    case 0xAE: command_byte_ &= uint8_t(~kCommandKeyboardOff); break;
    case 0xD0: put_output(0xDF); break;  // output port: A20 on, no reset
    case 0xFE: machine_.stop("the program reset the PC through the keyboard controller"); break;
    default: break;
  }
}

// Bytes for the keyboard itself; it answers through the same line as its keys.
void Keyboard::keyboard_command(uint8_t value) {
  if (awaiting_data_for_ && !data_for_controller_) {  // the LED or typematic byte
    awaiting_data_for_ = 0;
    queue(std::array<uint8_t, 1>{kAck});
    return;
  }
  switch (value) {
    case 0xED:  // set LEDs
    case 0xF3:  // typematic rate
    case 0xF0:  // scan code set
      awaiting_data_for_ = value;
      data_for_controller_ = false;
      queue(std::array<uint8_t, 1>{kAck});
      break;
    case 0xEE: queue(std::array<uint8_t, 1>{0xEE}); break;                  // echo
    case 0xF2: queue(std::array<uint8_t, 3>{kAck, 0xAB, 0x41}); break;      // identify: MF II
    case 0xFF: queue(std::array<uint8_t, 2>{kAck, 0xAA}); break;            // reset, self-test passed
    default: queue(std::array<uint8_t, 1>{kAck}); break;
  }
}

}  // namespace pc
