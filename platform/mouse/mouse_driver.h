// The mouse driver (interrupt 33h) of a PS/2 mouse on IRQ 12, as a resident driver gives
// it to programs, and the host side through which front ends move the pointer.
//
// Host side: a front end reports where the host's pointer is over the picture of the
// screen it shows (`move_to` with the picture's size, so any scale works: the window's
// pixels, the terminal's cells) and which buttons are down (`set_buttons`). The driver
// turns that into its own coordinates (a virtual screen of 640 x 200 in text and
// 200-line modes, the mode's pixels otherwise, as mouse drivers count), keeps it inside
// the program's ranges, counts mickeys, presses and releases, draws the cursor and
// raises IRQ 12 when the program's event handler wants the event; the handler is then
// called at the next instruction boundary with interrupts enabled.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine/machine.h"
#include "platform/mouse/mouse_cursor.h"

namespace pc {

class MouseDriver {
 public:
  // The buttons of set_buttons and function 3: bit 0 left, bit 1 right, bit 2 middle.
  static constexpr int kButtons = 3;
  static constexpr unsigned kIrq = 12;

  explicit MouseDriver(Machine& machine);
  MouseDriver(const MouseDriver&) = delete;
  MouseDriver& operator=(const MouseDriver&) = delete;

  // ---- host side ----
  // The host's pointer is at (x, y) of a picture of the whole screen width x height
  // big; positions outside it count as its nearest edge.
  void move_to(int x, int y, int width, int height);
  void set_buttons(uint8_t buttons);
  // Since the last reset a program has read the mouse, shown its cursor or installed an
  // event handler: front ends that must ask their host for mouse reports (a terminal) do
  // so while this holds. A reset alone (a program that only looks for a driver, a mode
  // switch) does not ask for them.
  bool in_use() const { return in_use_; }

  // ---- for tests and front ends ----
  int x() const { return x_; }
  int y() const { return y_; }
  bool cursor_shown() const { return visible_ == 0; }

 private:
  void service();
  void irq_service();
  void reset();
  void set_screen_geometry();
  void clamp_position();
  void position_changed();
  void event(uint16_t condition);
  void redraw();
  int span_x() const;
  int span_y() const;

  Machine& machine_;
  MouseCursor cursor_;
  bool in_use_ = false;
  // The virtual screen of the mode at the last reset.
  int screen_width_ = 640, screen_height_ = 200;
  int x_ = 0, y_ = 0;
  int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
  uint8_t buttons_ = 0;
  int visible_ = -1;  // the show count: the cursor shows at 0
  struct ButtonCounts {
    uint16_t presses = 0, releases = 0;
    int press_x = 0, press_y = 0, release_x = 0, release_y = 0;
  };
  std::array<ButtonCounts, kButtons> counts_{};
  int16_t motion_x_ = 0, motion_y_ = 0;    // mickeys since function 0Bh last read them
  int16_t mickeys_x_ = 0, mickeys_y_ = 0;  // running totals, given to the handler
  int remainder_x_ = 0, remainder_y_ = 0;  // eighths of a mickey not counted yet
  uint16_t ratio_x_ = 8, ratio_y_ = 16;    // mickeys per 8 pixels
  std::array<uint16_t, 3> sensitivity_{50, 50, 50};
  uint16_t handler_mask_ = 0;
  FarPtr handler_;
  uint16_t pending_ = 0;  // conditions waiting for the handler
  std::array<uint16_t, 3> last_poll_{};  // buttons and position function 3 gave last
  bool in_handler_ = false;
};

}  // namespace pc
