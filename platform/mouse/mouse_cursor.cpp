/*
 * Paints the pointer into video memory and restores what lay beneath. draw first erases the old
 * cursor, then saves and paints either one text cell or a block of pixels, depending on the BIOS
 * mode; with a nonzero vesa_mode in graphics it paints nothing. drawn_ tells erase which saved
 * data is valid. New masks or shapes show only at the next draw.
 */
#include "platform/mouse/mouse_cursor.h"

#include "platform/devices/video/video.h"
#include "platform/devices/video/video_bios.h"

namespace pc {

namespace {

// In the second row, 0x1FFF blackens the three leftmost pixels and 0x4000 then turns the middle
// one white, which gives a white arrow with a black edge.
constexpr std::array<uint16_t, 32> kArrow = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                             0x003F, 0x001F, 0x001F, 0x00FF, 0x10FF, 0x387F, 0xF87F, 0xF87F,
                                             0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                             0x7F80, 0x7FC0, 0x7C00, 0x6600, 0x4600, 0x0300, 0x0300, 0x0000};

}  // namespace

void MouseCursor::reset_shapes() {
  // The constructor comes through here too; drawn_ is then kNothing, so no memory is touched.
  erase();
  screen_mask_ = 0x77FF;
  cursor_mask_ = 0x7700;
  hot_x_ = hot_y_ = 0;
  shape_ = kArrow;
}

void MouseCursor::set_text_masks(uint16_t screen_mask, uint16_t cursor_mask) {
  screen_mask_ = screen_mask;
  cursor_mask_ = cursor_mask;
}

void MouseCursor::set_graphics_shape(int hot_x, int hot_y, const std::array<uint16_t, 32>& masks) {
  hot_x_ = hot_x;
  hot_y_ = hot_y;
  shape_ = masks;
}

void MouseCursor::draw(int x, int y, int width, int height) {
  // Must come before the new save, which would otherwise record the old cursor's own pixels where
  // the two overlap.
  erase();
  if (machine_.video().bios().mode().text())
    draw_text(x, y, width, height);
  else if (machine_.video().bios().vesa_mode() == 0)
    draw_graphics(x, y, width, height);
}

void MouseCursor::draw_text(int x, int y, int width, int height) {
  const VideoMode& mode = machine_.video().bios().mode();
  Memory& memory = machine_.memory();
  const uint8_t columns = memory.read8(bda::kBase + bda::kColumns);
  const int rows = mode.rows;
  // Scales from the virtual screen to cells: x = 320 of 640 with 80 columns is column 40.
  const int column = x * columns / width, row = y * rows / height;
  page_ = memory.read8(bda::kBase + bda::kActivePage);
  // A cell takes two bytes, so row 12, column 40 of 80 columns lies 2000 bytes into the page.
  cell_address_ = mode.window + memory.read16(bda::kBase + bda::kPageOffset) + uint32_t(row * columns + column) * 2;
  cell_ = memory.read16(cell_address_);
  // With the reset masks, 0x0741 becomes 0x7041: the same character with its colours swapped.
  memory.write16(cell_address_, uint16_t((cell_ & screen_mask_) ^ cursor_mask_));
  drawn_ = Drawn::kCell;
}

// Through the BIOS's pixel services, which know every mode's memory layout.
void MouseCursor::draw_graphics(int x, int y, int width, int height) {
  const VideoMode& mode = machine_.video().bios().mode();
  // The highest colour below 4 bits per pixel, such as 3 for 2 bits; otherwise 15.
  const uint8_t white = uint8_t(mode.bits_per_pixel >= 4 ? 15 : (1 << mode.bits_per_pixel) - 1);
  page_ = machine_.memory().read8(bda::kBase + bda::kActivePage);
  left_ = x * mode.width / width - hot_x_;
  top_ = y * mode.height / height - hot_y_;
  Registers r{};
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      const int px = left_ + column, py = top_ + row;
      int16_t& saved = pixels_[size_t(row * 16 + column)];
      // Set before the bounds test, so that erase skips pixels that were never painted.
      saved = -1;
      if (px < 0 || py < 0 || px >= mode.width || py >= mode.height) continue;
      r[AH] = 0x0D;
      r[BH] = page_;
      r.w[CX] = uint16_t(px);
      r.w[DX] = uint16_t(py);
      machine_.video().bios().interrupt_10h(r);
      saved = r[AL];
      const uint16_t bit = uint16_t(0x8000 >> column);
      // A set screen bit keeps the pixel and a clear one blackens it; a set cursor bit then
      // inverts against white.
      uint8_t pixel = (shape_[size_t(row)] & bit) ? r[AL] : 0;
      if (shape_[size_t(16 + row)] & bit) pixel ^= white;
      r[AH] = 0x0C;
      r[AL] = pixel;
      machine_.video().bios().interrupt_10h(r);
    }
  }
  drawn_ = Drawn::kPixels;
}

void MouseCursor::erase() {
  if (drawn_ == Drawn::kCell) machine_.memory().write16(cell_address_, cell_);
  if (drawn_ == Drawn::kPixels) {
    Registers r{};
    for (int i = 0; i < 256; ++i) {
      if (pixels_[size_t(i)] < 0) continue;
      r[AH] = 0x0C;
      r[AL] = uint8_t(pixels_[size_t(i)]);
      // The page noted when drawing, since the active page may have changed since.
      r[BH] = page_;
      r.w[CX] = uint16_t(left_ + i % 16);
      r.w[DX] = uint16_t(top_ + i / 16);
      machine_.video().bios().interrupt_10h(r);
    }
  }
  // Makes a second erase harmless: stale data is not written over newer screen contents.
  drawn_ = Drawn::kNothing;
}

}  // namespace pc
