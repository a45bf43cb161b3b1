#include "platform/mouse/mouse_driver.h"

#include <algorithm>

#include "platform/devices/pic.h"
#include "platform/devices/video/video.h"
#include "platform/devices/video/video_bios.h"
#include "platform/devices/video/video_modes.h"

namespace pc {

namespace {

constexpr uint8_t kMouseVector = 0x33;
constexpr uint8_t kIrqVector = 0x74;  // IRQ 12
// The interrupt's tail: end of interrupt to both controllers, keeping AX.
constexpr std::array<uint8_t, 9> kEndOfInterrupt = {0x50, 0xB0, 0x20, 0xE6, 0xA0, 0xE6, 0x20, 0x58, 0xCF};
// Version 8.20 of a PS/2 mouse driver (function 24h).
constexpr uint16_t kVersion = 0x0820;
constexpr uint16_t kPs2Mouse = 0x0400;

}  // namespace

MouseDriver::MouseDriver(Machine& machine) : machine_(machine), cursor_(machine) {
  machine_.install_interrupt_service(kMouseVector, [this] { service(); });
  machine_.set_vector(kIrqVector, machine_.add_rom_stub([this] { irq_service(); }, kEndOfInterrupt));
  IoBus& io = machine_.io();
  io.out8(0xA1, uint8_t(io.in8(0xA1) & ~(1u << (kIrq - 8))));
}

void MouseDriver::set_screen_geometry() {
  // The mode a program has put into the BIOS data area for the reset counts, as drivers
  // read it; a mode the card lacks falls back on the one it shows.
  const uint8_t number = machine_.memory().read8(bda::kBase + bda::kMode);
  const VideoMode* mode = find_mode(machine_.config().adapter, false, number);
  if (!mode) mode = &machine_.video().bios().mode();
  if (mode->text()) {
    screen_width_ = mode->columns <= 40 ? 640 : mode->columns * 8;
    screen_height_ = mode->rows * 8;
  } else {
    screen_width_ = mode->width <= 320 ? 640 : mode->width;
    screen_height_ = mode->height;
  }
}

void MouseDriver::reset() {
  cursor_.reset_shapes();
  set_screen_geometry();
  visible_ = -1;
  min_x_ = min_y_ = 0;
  max_x_ = screen_width_ - 1;
  max_y_ = screen_height_ - 1;
  x_ = screen_width_ / 2;
  y_ = screen_height_ / 2;
  counts_ = {};
  motion_x_ = motion_y_ = 0;
  remainder_x_ = remainder_y_ = 0;
  ratio_x_ = 8;
  ratio_y_ = 16;
  sensitivity_ = {50, 50, 50};
  handler_mask_ = 0;
  handler_ = {};
  pending_ = 0;
  in_use_ = false;
}

void MouseDriver::clamp_position() {
  x_ = std::clamp(x_, min_x_, max_x_);
  y_ = std::clamp(y_, min_y_, max_y_);
}

// A range from 0 says how the program counts the screen (the pixels of a mode the driver
// counts otherwise), so the host's pointer and the cursor spread over it; other ranges
// confine the pointer on the virtual screen.
int MouseDriver::span_x() const { return min_x_ == 0 ? max_x_ + 1 : screen_width_; }
int MouseDriver::span_y() const { return min_y_ == 0 ? max_y_ + 1 : screen_height_; }

void MouseDriver::redraw() {
  if (visible_ == 0) cursor_.draw(x_, y_, span_x(), span_y());
}

void MouseDriver::move_to(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const int new_x = std::clamp(int(int64_t(x) * span_x() / width), min_x_, max_x_);
  const int new_y = std::clamp(int(int64_t(y) * span_y() / height), min_y_, max_y_);
  if (new_x == x_ && new_y == y_) return;
  // Mickeys as the mouse would have sent them for this motion.
  remainder_x_ += (new_x - x_) * ratio_x_;
  remainder_y_ += (new_y - y_) * ratio_y_;
  const int16_t mickeys_x = int16_t(remainder_x_ / 8), mickeys_y = int16_t(remainder_y_ / 8);
  remainder_x_ %= 8;
  remainder_y_ %= 8;
  motion_x_ = int16_t(motion_x_ + mickeys_x);
  motion_y_ = int16_t(motion_y_ + mickeys_y);
  mickeys_x_ = int16_t(mickeys_x_ + mickeys_x);
  mickeys_y_ = int16_t(mickeys_y_ + mickeys_y);
  x_ = new_x;
  y_ = new_y;
  redraw();
  event(0x01);
}

void MouseDriver::set_buttons(uint8_t buttons) {
  buttons &= (1u << kButtons) - 1;
  uint16_t condition = 0;
  for (int i = 0; i < kButtons; ++i) {
    const bool was = buttons_ & (1u << i), is = buttons & (1u << i);
    if (was == is) continue;
    ButtonCounts& c = counts_[size_t(i)];
    if (is) {
      ++c.presses;
      c.press_x = x_;
      c.press_y = y_;
    } else {
      ++c.releases;
      c.release_x = x_;
      c.release_y = y_;
    }
    // Condition bits: 1/2 left pressed/released, 3/4 right, 5/6 middle.
    condition |= uint16_t(1u << (1 + 2 * i + (is ? 0 : 1)));
  }
  buttons_ = buttons;
  if (condition) event(condition);
}

void MouseDriver::event(uint16_t condition) {
  condition &= handler_mask_;
  if (!condition || handler_.segment == 0) return;
  pending_ |= condition;
  machine_.pic().raise_irq(kIrq);
}

// IRQ 12: calls the program's handler with the conditions gathered since the last call,
// the buttons, the position and the mickey totals, DS at the driver's segment.
void MouseDriver::irq_service() {
  const uint16_t condition = uint16_t(pending_ & handler_mask_);
  pending_ = 0;
  if (!condition || handler_.segment == 0 || in_handler_) return;
  Registers& r = machine_.cpu().regs();
  const Registers saved = r;
  r.w[AX] = condition;
  r.w[BX] = buttons_;
  r.w[CX] = uint16_t(x_);
  r.w[DX] = uint16_t(y_);
  r.w[SI] = uint16_t(mickeys_x_);
  r.w[DI] = uint16_t(mickeys_y_);
  r[DS] = Machine::kRomSegment;
  in_handler_ = true;
  const Machine::RunResult result = machine_.call_far(handler_);
  in_handler_ = false;
  if (result.end != Machine::RunEnd::kReturned) return;
  r = saved;
}

void MouseDriver::service() {
  Registers& r = machine_.cpu().regs();
  Memory& memory = machine_.memory();
  const auto signed_word = [](uint16_t value) { return int(int16_t(value)); };
  const uint16_t function = r.w[AX];
  if (function == 0x01 || function == 0x03 || function == 0x05 || function == 0x06 || function == 0x0B ||
      ((function == 0x0C || function == 0x14) && r.w[CX] != 0))
    in_use_ = true;
  switch (function) {
    case 0x00:  // reset and status
    case 0x21:  // software reset
      reset();
      r.w[AX] = 0xFFFF;
      r.w[BX] = kButtons;
      break;
    case 0x01:  // show the cursor
      if (visible_ < 0 && ++visible_ == 0) redraw();
      break;
    case 0x02:  // hide it
      if (visible_ == 0) cursor_.erase();
      --visible_;
      break;
    case 0x03:  // position and buttons
      r.w[BX] = buttons_;
      r.w[CX] = uint16_t(x_);
      r.w[DX] = uint16_t(y_);
      machine_.count_as_query();
      // A program that waits for the mouse lets the host sleep, as one that waits for a key.
      if (last_poll_ == std::array<uint16_t, 3>{r.w[BX], r.w[CX], r.w[DX]}) machine_.report_empty_key_poll();
      last_poll_ = {r.w[BX], r.w[CX], r.w[DX]};
      break;
    case 0x04:  // set the position
      x_ = signed_word(r.w[CX]);
      y_ = signed_word(r.w[DX]);
      clamp_position();
      redraw();
      break;
    case 0x05:    // presses of button BX since the last call
    case 0x06: {  // releases
      const bool presses = r.w[AX] == 0x05;
      const uint16_t button = r.w[BX];
      r.w[AX] = buttons_;
      if (button >= kButtons) {
        r.w[BX] = r.w[CX] = r.w[DX] = 0;
        break;
      }
      ButtonCounts& c = counts_[button];
      r.w[BX] = presses ? c.presses : c.releases;
      r.w[CX] = uint16_t(presses ? c.press_x : c.release_x);
      r.w[DX] = uint16_t(presses ? c.press_y : c.release_y);
      (presses ? c.presses : c.releases) = 0;
      break;
    }
    case 0x07:    // horizontal range
    case 0x08: {  // vertical range
      const int a = signed_word(r.w[CX]), b = signed_word(r.w[DX]);
      (r.w[AX] == 0x07 ? min_x_ : min_y_) = std::min(a, b);
      (r.w[AX] == 0x07 ? max_x_ : max_y_) = std::max(a, b);
      clamp_position();
      redraw();
      break;
    }
    case 0x09: {  // graphics cursor: hot spot BX, CX; masks at ES:DX
      std::array<uint16_t, 32> masks;
      for (size_t i = 0; i < masks.size(); ++i)
        masks[i] = memory.read16(linear_address(r[ES], uint16_t(r.w[DX] + 2 * i)));
      cursor_.set_graphics_shape(signed_word(r.w[BX]), signed_word(r.w[CX]), masks);
      redraw();
      break;
    }
    case 0x0A:  // text cursor: BX = 0 the software cursor's masks CX, DX
      if (r.w[BX] == 0) cursor_.set_text_masks(r.w[CX], r.w[DX]);
      redraw();
      break;
    case 0x0B:  // motion since the last call, in mickeys
      r.w[CX] = uint16_t(motion_x_);
      r.w[DX] = uint16_t(motion_y_);
      motion_x_ = motion_y_ = 0;
      machine_.count_as_query();
      break;
    case 0x0C:  // event handler ES:DX for the conditions in CX
      handler_mask_ = r.w[CX];
      handler_ = {r[ES], r.w[DX]};
      break;
    case 0x0F:  // mickeys per 8 pixels
      ratio_x_ = std::max<uint16_t>(r.w[CX], 1);
      ratio_y_ = std::max<uint16_t>(r.w[DX], 1);
      break;
    case 0x14: {  // exchange event handlers
      const uint16_t mask = handler_mask_;
      const FarPtr handler = handler_;
      handler_mask_ = r.w[CX];
      handler_ = {r[ES], r.w[DX]};
      r.w[CX] = mask;
      r[ES] = handler.segment;
      r.w[DX] = handler.offset;
      break;
    }
    case 0x1A:  // sensitivity
      sensitivity_ = {r.w[BX], r.w[CX], r.w[DX]};
      break;
    case 0x1B:
      r.w[BX] = sensitivity_[0];
      r.w[CX] = sensitivity_[1];
      r.w[DX] = sensitivity_[2];
      break;
    case 0x24:  // version, type and IRQ (0 for a PS/2 mouse)
      r.w[BX] = kVersion;
      r.w[CX] = kPs2Mouse;
      break;
    default:
      break;
  }
}

}  // namespace pc
