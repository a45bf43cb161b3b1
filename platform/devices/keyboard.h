// The keyboard and its 8042 controller at ports 60h/64h. Bytes sent on the keyboard's
// line (scan code set 1) reach the output buffer one at a time at the line's pace, each
// raising IRQ 1, as a PC keyboard delivers them; the BIOS keyboard interrupt turns them
// into key words. Which bytes type a key is the input layer's business
// (input/key_typist.h).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>

#include "platform/io/io_bus.h"
#include "platform/machine/machine.h"

namespace pc {

class Keyboard final : public PortHandler, public TimedDevice {
 public:
  explicit Keyboard(Machine& machine);
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // Scan codes, sent after what is on the line already. The keyboard holds 32 bytes
  // while the controller does not take them; more are lost.
  void send_scan_codes(std::span<const uint8_t> codes);
  // A key word no key makes, for the layer above to put where typed keys go: handed to
  // the key word handler in its turn among the scan codes (at once on an idle line).
  void send_key_word(uint16_t word);
  void set_key_word_handler(std::function<void(uint16_t)> handler) { key_word_handler_ = std::move(handler); }
  // Nothing is on its way: no byte waits to be sent, none to be read.
  bool idle() const;
  // The keyboard can take this many more bytes without losing any.
  bool has_room_for(size_t bytes) const;
  // What is on its way to the program, in order: the byte in the output buffer if it is
  // still unread, then the bytes and key words waiting to be sent.
  void for_each_on_the_way(const std::function<void(uint16_t value, bool key_word)>& visit) const;

  void advance(uint64_t now) override;
  uint64_t next_event() const override;
  int irq() const override { return 1; }

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

 private:
  void put_output(uint8_t value);
  bool can_deliver() const;
  void keyboard_command(uint8_t value);
  void controller_command(uint8_t value);

  Machine& machine_;
  std::function<void(uint16_t)> key_word_handler_;
  // What the keyboard has yet to send: scan codes, and in their order the key words no
  // key makes, which go to the handler when their turn comes.
  struct Pending {
    uint16_t value;
    bool word;
    bool typed_ahead;  // queued behind other keys: comes at the line's fast pace
  };
  std::deque<Pending> pending_;
  uint8_t output_ = 0;           // the output buffer; reads after it emptied see it again
  bool output_full_ = false;
  uint64_t next_byte_ = 0;       // earliest time the next byte may enter the output buffer
  uint8_t command_byte_ = 0x45;  // translate, system flag, IRQ 1 on
  uint8_t awaiting_data_for_ = 0;  // a controller (64h) or keyboard (60h) command wanting a byte
  bool data_for_controller_ = false;
  bool last_write_was_command_ = false;
};

}  // namespace pc
