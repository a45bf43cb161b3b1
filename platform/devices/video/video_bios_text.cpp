// Interrupt 10h: characters, scrolling, teletype output and pixels, in text modes and
// (drawn with the ROM font) in graphics modes.
#include <algorithm>

#include "platform/devices/video/video_bios.h"

namespace pc {

namespace {
constexpr uint8_t kBell = 0x07, kBackspace = 0x08, kLineFeed = 0x0A, kReturn = 0x0D;
constexpr uint8_t kXorBit = 0x80;
}  // namespace

uint32_t VideoBios::page_base(uint8_t page) const {
  return mode_.window + uint32_t(page & 7) * bda16(bda::kPageSize);
}

uint8_t VideoBios::text_rows() const {
  if (active_ == Display::kMain && (card_.ega_or_vga() || has_vga_bios())) return uint8_t(bda8(bda::kRows) + 1);
  return 25;
}

// ---- Cells ---------------------------------------------------------------------------

void VideoBios::copy_cell(uint8_t page, uint8_t from_row, uint8_t to_row, uint8_t column) {
  if (mode_.text()) {
    const uint32_t base = page_base(page);
    const uint16_t columns = bda16(bda::kColumns);
    memory_.write16(base + (to_row * columns + column) * 2u,
                    memory_.read16(base + (from_row * columns + column) * 2u));
    return;
  }
  const int h = mode_.char_height;
  for (int line = 0; line < h; ++line)
    for (int x = 0; x < 8; ++x)
      set_pixel(page, uint16_t(column * 8 + x), uint16_t(to_row * h + line),
                get_pixel(page, uint16_t(column * 8 + x), uint16_t(from_row * h + line)));
}

void VideoBios::fill_cell(uint8_t page, uint8_t row, uint8_t column, uint8_t fill) {
  if (mode_.text()) {
    const uint32_t at = page_base(page) + (row * bda16(bda::kColumns) + column) * 2u;
    memory_.write8(at, ' ');
    memory_.write8(at + 1, fill);
    return;
  }
  const int h = mode_.char_height;
  for (int line = 0; line < h; ++line)
    for (int x = 0; x < 8; ++x) set_pixel(page, uint16_t(column * 8 + x), uint16_t(row * h + line), fill & 0x7F);
}

void VideoBios::scroll(uint8_t page, bool up, uint8_t lines, uint8_t fill, uint8_t top, uint8_t left,
                       uint8_t bottom, uint8_t right) {
  const int columns = bda16(bda::kColumns), rows = text_rows();
  right = uint8_t(std::min<int>(right, columns - 1));
  bottom = uint8_t(std::min<int>(bottom, rows - 1));
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = uint8_t(height);  // 0 clears the window
  for (int i = 0; i < height - lines; ++i) {
    const int to = up ? top + i : bottom - i;
    const int from = up ? to + lines : to - lines;
    for (int c = left; c <= right; ++c) copy_cell(page, uint8_t(from), uint8_t(to), uint8_t(c));
  }
  for (int i = 0; i < lines; ++i) {
    const int row = up ? bottom - i : top + i;
    for (int c = left; c <= right; ++c) fill_cell(page, uint8_t(row), uint8_t(c), fill);
  }
}

void VideoBios::write_cells(uint8_t page, uint8_t ch, uint8_t attribute, uint16_t count, bool with_attribute) {
  const uint16_t position = cursor(page);
  const uint16_t columns = bda16(bda::kColumns);
  if (mode_.text()) {
    uint32_t at = page_base(page) + ((position >> 8) * columns + (position & 0xFF)) * 2u;
    const uint32_t end = mode_.window + 0x8000;
    for (uint16_t i = 0; i < count && at < end; ++i, at += 2) {
      memory_.write8(at, ch);
      if (with_attribute) memory_.write8(at + 1, attribute);
    }
    return;
  }
  int row = position >> 8, column = position & 0xFF;
  for (uint16_t i = 0; i < count && row < text_rows(); ++i) {
    draw_glyph(uint8_t(column), uint8_t(row), page, ch, attribute);
    if (++column >= columns) column = 0, ++row;
  }
}

uint16_t VideoBios::read_cell(uint8_t page) const {
  const uint16_t position = cursor(page);
  if (!mode_.text()) return match_glyph(uint8_t(position), uint8_t(position >> 8), page);
  const uint32_t at = page_base(page) + ((position >> 8) * bda16(bda::kColumns) + (position & 0xFF)) * 2u;
  return memory_.read16(at);
}

void VideoBios::teletype(uint8_t ch, uint8_t page, uint8_t color, int attribute) {
  if (!mode_.text()) page = bda8(bda::kActivePage);
  const uint16_t position = cursor(page);
  const int columns = bda16(bda::kColumns), rows = text_rows();
  int row = position >> 8, column = position & 0xFF;
  switch (ch) {
    case kBell:
      ++bells_;
      return;
    case kBackspace:
      if (column > 0) --column;
      break;
    case kReturn:
      column = 0;
      break;
    case kLineFeed:
      ++row;
      break;
    default:
      if (mode_.text()) {
        const uint32_t at = page_base(page) + (row * columns + column) * 2u;
        memory_.write8(at, ch);
        if (attribute >= 0) memory_.write8(at + 1, uint8_t(attribute));
      } else {
        draw_glyph(uint8_t(column), uint8_t(row), page, ch, color);
      }
      if (++column >= columns) column = 0, ++row;
      break;
  }
  if (row >= rows) {
    row = rows - 1;
    // The new line takes the attribute found at the cursor (text) or colour 0.
    uint8_t fill = 0;
    if (mode_.text()) fill = memory_.read8(page_base(page) + (row * columns + column) * 2u + 1);
    scroll(page, true, 1, fill, 0, 0, uint8_t(rows - 1), uint8_t(columns - 1));
  }
  set_cursor_position(page, uint8_t(row), uint8_t(column));
}

void VideoBios::write_string(Registers& r) {
  const uint8_t page = r[BH], flags = r[AL];
  const bool with_attributes = flags & 2;
  const uint16_t saved = cursor(page);
  set_cursor_position(page, r[DH], r[DL]);
  const uint32_t segment = uint32_t(r[ES]) << 4;
  uint16_t offset = r[BP];
  for (uint16_t i = 0; i < r[CX]; ++i) {
    const uint8_t ch = memory_.read8(segment + offset++);
    const uint8_t attribute = with_attributes ? memory_.read8(segment + offset++) : r[BL];
    const bool control = ch == kBell || ch == kBackspace || ch == kLineFeed || ch == kReturn;
    teletype(ch, page, attribute, control ? -1 : attribute);
  }
  if (!(flags & 1)) set_cursor_position(page, uint8_t(saved >> 8), uint8_t(saved));
}

// ---- Text in graphics modes ----------------------------------------------------------

uint32_t VideoBios::glyph_address(uint8_t ch) const {
  auto vector = [&](uint8_t n) { return linear_address(memory_.read16(n * 4u + 2), memory_.read16(n * 4u)); };
  if (!card_.ega_or_vga() && !has_vga_bios()) {
    // The CGA BIOS: the ROM holds the lower half, interrupt 1Fh points at the upper.
    if (ch < 128) return rom_.font8x8.linear() + ch * 8u;
    return vector(0x1F) + (ch - 128u) * 8u;
  }
  return vector(0x43) + uint32_t(ch) * mode_.char_height;
}

void VideoBios::draw_glyph(uint8_t column, uint8_t row, uint8_t page, uint8_t ch, uint8_t color) {
  const int h = mode_.char_height;
  const uint32_t glyph = glyph_address(ch);
  const bool xor_mode = (color & kXorBit) && !(mode_.layout == ModeLayout::kPacked);
  for (int line = 0; line < h; ++line) {
    const uint8_t bits = memory_.read8(glyph + line);
    for (int x = 0; x < 8; ++x) {
      const bool on = bits & (0x80 >> x);
      if (!on && xor_mode) continue;  // XOR leaves the background as it is
      set_pixel(page, uint16_t(column * 8 + x), uint16_t(row * h + line), on ? color : 0);
    }
  }
}

uint8_t VideoBios::match_glyph(uint8_t column, uint8_t row, uint8_t page) const {
  const int h = mode_.char_height;
  uint8_t cell[32] = {};
  for (int line = 0; line < h; ++line)
    for (int x = 0; x < 8; ++x)
      if (get_pixel(page, uint16_t(column * 8 + x), uint16_t(row * h + line))) cell[line] |= uint8_t(0x80 >> x);
  for (int ch = 0; ch < 256; ++ch) {
    const uint32_t glyph = glyph_address(uint8_t(ch));
    int line = 0;
    while (line < h && memory_.read8(glyph + line) == cell[line]) ++line;
    if (line == h) return uint8_t(ch);
  }
  return 0;
}

// ---- Pixels ----------------------------------------------------------------------------

void VideoBios::set_pixel(uint8_t page, uint16_t x, uint16_t y, uint8_t color) {
  const VideoMode& m = mode_;
  if (m.text() || x >= m.width || y >= m.height) return;
  const bool xor_mode = color & kXorBit;
  auto put_bits = [&](uint32_t address, int shift, uint8_t mask, uint8_t value) {
    uint8_t byte = memory_.read8(address);
    if (xor_mode) byte ^= uint8_t((value & mask) << shift);
    else byte = uint8_t((byte & ~(mask << shift)) | ((value & mask) << shift));
    memory_.write8(address, byte);
  };
  switch (m.layout) {
    case ModeLayout::kCga4:
      put_bits(0xB8000 + (y & 1) * 0x2000u + (y >> 1) * 80u + x / 4u, (3 - x % 4) * 2, 3, color);
      break;
    case ModeLayout::kCga2:
      put_bits(0xB8000 + (y & 1) * 0x2000u + (y >> 1) * 80u + x / 8u, 7 - x % 8, 1, color);
      break;
    case ModeLayout::kLinear1:
      put_bits(0xA0000 + y * 80u + x / 8u, 7 - x % 8, 1, color);
      break;
    case ModeLayout::kPlanar: {
      auto& planes = card_.video_ram();
      const uint32_t offset = uint32_t(page) * m.page_size + uint32_t(y) * card_.line_bytes(m) + x / 8u;
      const uint8_t bit = uint8_t(0x80 >> (x % 8));
      for (int p = 0; p < 4; ++p) {
        uint8_t& byte = planes[(offset * 4 + p) % planes.size()];
        const bool on = (color >> p) & 1;
        if (xor_mode) byte ^= on ? bit : 0;
        else byte = on ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
      }
      break;
    }
    case ModeLayout::kPacked:
      if (m.bits_per_pixel == 8) card_.set_packed_byte(uint32_t(y) * card_.line_bytes(m) + x, color);
      break;
    case ModeLayout::kText:
      break;
  }
}

uint8_t VideoBios::get_pixel(uint8_t page, uint16_t x, uint16_t y) const {
  const VideoMode& m = mode_;
  if (m.text() || x >= m.width || y >= m.height) return 0;
  switch (m.layout) {
    case ModeLayout::kCga4:
      return (memory_.read8(0xB8000 + (y & 1) * 0x2000u + (y >> 1) * 80u + x / 4u) >> ((3 - x % 4) * 2)) & 3;
    case ModeLayout::kCga2:
      return (memory_.read8(0xB8000 + (y & 1) * 0x2000u + (y >> 1) * 80u + x / 8u) >> (7 - x % 8)) & 1;
    case ModeLayout::kLinear1:
      return (memory_.read8(0xA0000 + y * 80u + x / 8u) >> (7 - x % 8)) & 1;
    case ModeLayout::kPlanar: {
      auto& planes = card_.video_ram();
      const uint32_t offset = uint32_t(page) * m.page_size + uint32_t(y) * card_.line_bytes(m) + x / 8u;
      uint8_t color = 0;
      for (int p = 0; p < 4; ++p)
        if (planes[(offset * 4 + p) % planes.size()] & (0x80 >> (x % 8))) color |= uint8_t(1 << p);
      return color;
    }
    case ModeLayout::kPacked:
      return m.bits_per_pixel == 8 ? card_.packed_byte(uint32_t(y) * card_.line_bytes(m) + x) : 0;
    case ModeLayout::kText:
      break;
  }
  return 0;
}

}  // namespace pc
