#include "platform/devices/keyboard.h"

#include <algorithm>
#include <array>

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

constexpr uint8_t kStatusOutputFull = 0x01;
constexpr uint8_t kStatusSystemFlag = 0x04;
constexpr uint8_t kStatusCommand = 0x08;
constexpr uint8_t kStatusUnlocked = 0x10;

constexpr uint8_t kCommandIrq = 0x01;
constexpr uint8_t kCommandKeyboardOff = 0x10;

constexpr uint8_t kAck = 0xFA;

}  // namespace

Keyboard::Keyboard(Machine& machine) : machine_(machine) {
  machine.io().attach(0x60, 0x60, this);
  machine.io().attach(0x64, 0x64, this);
  machine.add_timed_device(this);
}

void Keyboard::send_key_word(uint16_t word) {
  if (idle())
    key_word_handler_(word);
  else if (pending_.size() < kKeyboardBuffer)
    pending_.push_back({word, true, true});
}

bool Keyboard::idle() const { return pending_.empty() && !output_full_; }

bool Keyboard::has_room_for(size_t bytes) const { return pending_.size() + bytes <= kKeyboardBuffer; }

void Keyboard::for_each_on_the_way(const std::function<void(uint16_t value, bool key_word)>& visit) const {
  if (output_full_) visit(output_, false);
  for (const Pending& entry : pending_) visit(entry.value, entry.word);
}

void Keyboard::send_scan_codes(std::span<const uint8_t> codes) {
  const bool was_idle = idle();
  if (was_idle) next_byte_ = std::max(next_byte_, machine_.now());
  for (const uint8_t code : codes)
    if (pending_.size() < kKeyboardBuffer) pending_.push_back({code, false, !was_idle});
}

bool Keyboard::can_deliver() const {
  return !pending_.empty() && !output_full_ && !(command_byte_ & kCommandKeyboardOff);
}

uint64_t Keyboard::next_event() const { return can_deliver() ? next_byte_ : UINT64_MAX; }

void Keyboard::advance(uint64_t now) {
  if (!can_deliver() || now < next_byte_) return;
  while (!pending_.empty() && pending_.front().word) {
    key_word_handler_(pending_.front().value);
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
    send_scan_codes(std::array<uint8_t, 1>{kAck});
    return;
  }
  switch (value) {
    case 0xED:  // set LEDs
    case 0xF3:  // typematic rate
    case 0xF0:  // scan code set
      awaiting_data_for_ = value;
      data_for_controller_ = false;
      send_scan_codes(std::array<uint8_t, 1>{kAck});
      break;
    case 0xEE: send_scan_codes(std::array<uint8_t, 1>{0xEE}); break;                  // echo
    case 0xF2: send_scan_codes(std::array<uint8_t, 3>{kAck, 0xAB, 0x41}); break;      // identify: MF II
    case 0xFF: send_scan_codes(std::array<uint8_t, 2>{kAck, 0xAA}); break;            // reset, self-test passed
    default: send_scan_codes(std::array<uint8_t, 1>{kAck}); break;
  }
}

}  // namespace pc
