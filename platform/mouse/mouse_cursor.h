// The mouse cursor drawn into video memory as a driver draws it: in text modes one cell
// turned through the AND (screen) and XOR (cursor) masks of its character-attribute
// word, in graphics modes a 16 x 16 shape put through its screen and cursor masks over
// the pixels, which are saved first and put back when the cursor moves or hides.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

class Machine;

class MouseCursor {
 public:
  explicit MouseCursor(Machine& machine) : machine_(machine) { reset_shapes(); }

  // The arrow and the text cursor 77FFh/7700h that a reset gives.
  void reset_shapes();
  void set_text_masks(uint16_t screen_mask, uint16_t cursor_mask);
  // 16 screen-mask words, then 16 cursor-mask words, a word per row, bit 15 leftmost.
  void set_graphics_shape(int hot_x, int hot_y, const std::array<uint16_t, 32>& masks);
  // Draws the cursor at (x, y) of a virtual screen width x height big, erasing it
  // where it was.
  void draw(int x, int y, int width, int height);
  // Puts back what the cursor covers.
  void erase();

 private:
  void draw_text(int x, int y, int width, int height);
  void draw_graphics(int x, int y, int width, int height);

  Machine& machine_;
  uint16_t screen_mask_ = 0, cursor_mask_ = 0;
  int hot_x_ = 0, hot_y_ = 0;
  std::array<uint16_t, 32> shape_{};
  // What the drawn cursor covers.
  enum class Drawn : uint8_t { kNothing, kCell, kPixels } drawn_ = Drawn::kNothing;
  uint32_t cell_address_ = 0;
  uint16_t cell_ = 0;
  uint8_t page_ = 0;
  int left_ = 0, top_ = 0;
  std::array<int16_t, 256> pixels_{};  // -1: off the screen
};

}  // namespace pc
