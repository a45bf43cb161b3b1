// The keyboard and its 8042 controller at ports 60h/64h. Keys become scan code set 1
// bytes that reach the output buffer one at a time, each raising IRQ 1, as a PC
// keyboard delivers them; the BIOS keyboard interrupt turns them into key words.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "platform/io/io_bus.h"
#include "platform/machine/machine.h"

namespace pc {

class Keyboard final : public PortHandler, public TimedDevice {
 public:
  explicit Keyboard(Machine& machine);
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // Types the key (with Shift, Ctrl or Alt around it) that makes the BIOS produce this
  // key word (scan code in the high byte, character in the low byte). A word no key
  // makes goes straight into the BIOS keyboard buffer.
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
  // Raw scan codes, for front ends that see real key presses and releases.
  void send_scan_codes(std::span<const uint8_t> codes);
  // Nothing typed is still on its way: the controller and the BIOS buffer are empty.
  bool ready_for_key() const;
  // Another key may be typed now without any being lost: the keyboard has room for its
  // bytes, and the BIOS buffer for its word besides the words of the keys on their way.
  bool has_room_for_key() const;

  void advance(uint64_t now) override;
  uint64_t next_event() const override;
  int irq() const override { return 1; }

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

 private:
  struct KeyPosition {
    uint8_t make;
    bool extended;
  };
  // The key that makes this key word under these shift flags.
  static std::optional<KeyPosition> find_key(uint16_t bios_key_word, uint8_t shift_flags);
  // Codes that go from the modifiers held now to `wanted`.
  void change_modifiers(std::vector<uint8_t>& codes, uint8_t wanted);
  void queue(std::span<const uint8_t> codes);
  // Keys on their way whose bytes will put a word into the BIOS buffer (at most).
  size_t words_on_the_way() const;
  void put_output(uint8_t value);
  bool can_deliver() const;
  void keyboard_command(uint8_t value);
  void controller_command(uint8_t value);

  Machine& machine_;
  // What the keyboard has yet to send: scan codes, and in their order the key words no
  // key makes, which go into the BIOS buffer when their turn comes.
  struct Pending {
    uint16_t value;
    bool word;
    bool typed_ahead;  // queued behind other keys: comes at the line's fast pace
  };
  std::deque<Pending> pending_;
  uint8_t held_modifiers_ = 0;   // left down by press_key_holding
  uint8_t output_ = 0;           // the output buffer; reads after it emptied see it again
  bool output_full_ = false;
  uint64_t next_byte_ = 0;       // earliest time the next byte may enter the output buffer
  uint8_t command_byte_ = 0x45;  // translate, system flag, IRQ 1 on
  uint8_t awaiting_data_for_ = 0;  // a controller (64h) or keyboard (60h) command wanting a byte
  bool data_for_controller_ = false;
  bool last_write_was_command_ = false;
};

}  // namespace pc
