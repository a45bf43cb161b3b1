// Interrupts 09h (the keyboard IRQ) and 16h (keyboard services).
#include <array>

#include "platform/bios/bios.h"
#include "platform/bios/bios_data_area.h"
#include "platform/bios/key_translation.h"

namespace pc {

void Bios::install_keyboard_services() {
  machine_.set_vector(0x09, machine_.add_rom_stub([this] { keyboard_irq(); }, std::array<uint8_t, 1>{0xCF}));
  machine_.install_interrupt_service(0x16, [this] { keyboard_service(); });
  // A paused program waits here, inside interrupt 09h, until a key ends the pause.
  pause_wait_ = machine_.add_service_stub([this] {
    if (bda::read8(machine_.memory(), bda::kShiftFlags2) & bda::shift2::kPause) machine_.retry_after_halt();
  });
}

void Bios::keyboard_irq() {
  Cpu& cpu = machine_.cpu();
  const uint8_t code = machine_.io().in8(0x60);
  const KeyboardInterrupt::Action action = keyboard_interrupt_.handle(code);
  machine_.io().out8(0x20, 0x20);  // end of interrupt
  switch (action) {
    case KeyboardInterrupt::Action::kPrintScreen:
      cpu.interrupt(0x05);
      break;
    case KeyboardInterrupt::Action::kBreak:
      cpu.interrupt(0x1B);
      break;
    case KeyboardInterrupt::Action::kPause:
      cpu.regs()[CS] = pause_wait_.segment;
      cpu.regs().ip = pause_wait_.offset;
      break;
    case KeyboardInterrupt::Action::kNone:
      break;
  }
}

void Bios::keyboard_service() {
  Memory& memory = machine_.memory();
  Registers& r = machine_.cpu().regs();
  bda::KeyBuffer buffer(memory);
  const uint8_t function = r[AH];
  if (function != 0x00 && function != 0x10 && function != 0x05) machine_.count_as_query();
  switch (function) {
    case 0x00:
    case 0x10:  // read a key, waiting for one
      for (;;) {
        const std::optional<uint16_t> stored = buffer.peek();
        if (!stored) {
          machine_.wait_for_key();
          return;
        }
        buffer.pop();
        if (function == 0x10) {
          r.w[AX] = keys::extended_key_word(*stored);
          return;
        }
        if (const std::optional<uint16_t> key = keys::standard_key_word(*stored)) {
          r.w[AX] = *key;
          return;
        }
      }
    case 0x01:
    case 0x11:  // is a key waiting? (ZF clear and the key in AX, left in the buffer)
      for (;;) {
        const std::optional<uint16_t> stored = buffer.peek();
        if (!stored) {
          machine_.set_caller_flags(flag::ZF, true);
          machine_.report_empty_key_poll();
          return;
        }
        std::optional<uint16_t> key = keys::extended_key_word(*stored);
        if (function == 0x01) key = keys::standard_key_word(*stored);
        if (!key) {
          buffer.pop();  // a key the 84-key view does not know is dropped
          continue;
        }
        r.w[AX] = *key;
        machine_.set_caller_flags(flag::ZF, false);
        return;
      }
    case 0x02:
      r[AL] = bda::read8(memory, bda::kShiftFlags);
      return;
    case 0x05:  // store a key word as if typed
      r[AL] = buffer.push(r.w[CX]) ? 0 : 1;
      return;
    case 0x12: {  // extended shift state
      const uint8_t held = bda::read8(memory, bda::kShiftFlags2);
      const uint8_t flags3 = bda::read8(memory, bda::kKeyboardFlags3);
      r[AL] = bda::read8(memory, bda::kShiftFlags);
      r[AH] = uint8_t((held & (bda::shift2::kLeftCtrl | bda::shift2::kLeftAlt | bda::shift2::kScrollDown |
                               bda::shift2::kNumDown | bda::shift2::kCapsDown)) |
                      (flags3 & (bda::flags3::kRightCtrl | bda::flags3::kRightAlt)) |
                      (held & bda::shift2::kSysReq ? 0x80 : 0));
      return;
    }
    default:  // 03h (typematic rate) and the rest: nothing to do
      return;
  }
}

}  // namespace pc
