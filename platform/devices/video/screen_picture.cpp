#include "platform/devices/video/screen_picture.h"

#include <array>

#include "platform/devices/video/screen_colors.h"
#include "platform/devices/video/text_screen.h"
#include "platform/devices/video/video_bios.h"
#include "platform/devices/video/video_card.h"
#include "platform/memory/memory.h"

namespace pc {

namespace {

ScreenPicture blank_picture(int width, int height) {
  ScreenPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(size_t(width) * size_t(height), 0);
  return picture;
}

// The screen off: an EGA/VGA's sequencer, a CGA-style card's mode control register.
bool video_disabled(const VideoCard& card, Display display) {
  if (display == Display::kMain && card.ega_or_vga()) return card.sequencer(1) & 0x20;
  return (card.mode_control(display) & 0x08) == 0;
}

// ---- Text --------------------------------------------------------------------------

struct CellColors {
  uint32_t foreground, background;
  bool underline = false;
};

// The monochrome display: normal or bright on black, reverse (70h), invisible (00h,
// 08h, 80h, 88h), and the underline of foreground 1.
CellColors mono_cell(uint8_t attribute) {
  if ((attribute & 0x77) == 0x70) return {kMonoOff, kMonoNormal};
  if ((attribute & 0x77) == 0x00) return {kMonoOff, kMonoOff};
  return {(attribute & 0x08) ? kMonoBright : kMonoNormal, kMonoOff, (attribute & 0x07) == 1};
}

class TextPainter {
 public:
  TextPainter(const VideoCard& card, const VideoBios& bios, const TextScreen& text)
      : card_(card), text_(text), colors_(card, bios.mode()), display_(bios.active_display()) {
    const bool mono_card = display_ == Display::kMono && card.has_mono_card();
    monochrome_ = mono_card || bios.mode().monochrome;
    cell_height_ = (card.crtc(display_).regs[0x09] & 0x1F) + 1;
    if (mono_card)
      cell_width_ = 9, line_graphics_ = true;
    else if (card.ega_or_vga())
      cell_width_ = (card.sequencer(1) & 1) ? 8 : 9, line_graphics_ = card.attribute(0x10) & 4;
    // Character map select: attribute bit 3 picks font block A (set) or B (clear).
    const uint8_t select = card.sequencer(3);
    block_a_ = ((select >> 2) & 3) | ((select >> 3) & 4);
    block_b_ = (select & 3) | ((select >> 2) & 4);
    if (!card.ega_or_vga()) block_a_ = block_b_ = 0;
  }

  int width() const { return text_.columns * cell_width_; }
  int height() const { return text_.rows * cell_height_; }

  void paint(ScreenPicture& picture, uint64_t frame) const {
    const bool blink_off = (frame / kCharacterBlinkFrames) % 2 == 1;
    const bool cursor_on = text_.cursor_visible && (frame / kCursorBlinkFrames) % 2 == 0;
    for (int row = 0; row < text_.rows; ++row) {
      for (int column = 0; column < text_.columns; ++column) {
        const size_t cell = size_t(row) * size_t(text_.columns) + size_t(column);
        const uint8_t ch = text_.characters[cell], attribute = text_.attributes[cell];
        const bool hidden = text_.blink_enabled && (attribute & 0x80) && blink_off;
        const bool cursor = cursor_on && row == text_.cursor_row && column == text_.cursor_column;
        paint_cell(picture, column * cell_width_, row * cell_height_, ch, attribute, hidden, cursor);
      }
    }
  }

 private:
  CellColors cell_colors(uint8_t attribute) const {
    if (monochrome_) return mono_cell(attribute);
    const int background = (attribute >> 4) & (text_.blink_enabled ? 0x07 : 0x0F);
    return {colors_.color(attribute & 0x0F), colors_.color(background)};
  }

  void paint_cell(ScreenPicture& picture, int x0, int y0, uint8_t ch, uint8_t attribute, bool hidden,
                  bool cursor) const {
    const CellColors colors = cell_colors(attribute);
    const int block = (attribute & 0x08) ? block_a_ : block_b_;
    const bool ninth_copies = line_graphics_ && ch >= 0xC0 && ch <= 0xDF;
    const int underline_line = cell_height_ - 2;
    for (int line = 0; line < cell_height_; ++line) {
      uint16_t bits = line < 32 ? card_.glyph_line(display_, block, ch, line) : 0;
      bits = uint16_t(bits << 1 | (ninth_copies ? bits & 1 : 0));  // the 9th dot at bit 0
      if (colors.underline && line == underline_line) bits = 0x1FF;
      if (hidden) bits = 0;
      if (cursor && line >= text_.cursor_start && line <= text_.cursor_end) bits = 0x1FF;
      uint32_t* out = &picture.pixels[size_t(y0 + line) * size_t(picture.width) + size_t(x0)];
      for (int x = 0; x < cell_width_; ++x) out[x] = (bits >> (8 - x)) & 1 ? colors.foreground : colors.background;
    }
  }

  const VideoCard& card_;
  const TextScreen& text_;
  ScreenColors colors_;
  Display display_;
  bool monochrome_ = false;
  bool line_graphics_ = false;
  int cell_width_ = 8, cell_height_ = 8;
  int block_a_ = 0, block_b_ = 0;
};

// ---- Graphics ------------------------------------------------------------------------

// The 2- and 1-bit CGA layouts: even rows from offset 0, odd rows from 2000h. The
// EGA/VGA keep the 640x200 mode in plane 0.
uint8_t cga_byte(const VideoCard& card, const Memory& memory, int x, int y, int pixels_per_byte) {
  const uint32_t offset = uint32_t((y & 1) * 0x2000 + (y >> 1) * 80 + x / pixels_per_byte);
  if (pixels_per_byte == 8 && card.ega_or_vga()) return card.video_ram()[offset * 4];
  return memory.raw()[0xB8000 + offset];
}

uint32_t direct_color(const VideoCard& card, uint32_t offset, int bits) {
  auto byte = [&](uint32_t i) { return uint32_t(card.packed_byte(offset + i)); };
  if (bits == 24) return byte(2) << 16 | byte(1) << 8 | byte(0);
  const uint32_t v = byte(0) | byte(1) << 8;
  const uint32_t green_bits = bits == 16 ? 6 : 5;
  const uint32_t r = (v >> (5 + green_bits)) & 31, g = (v >> 5) & ((1u << green_bits) - 1), b = v & 31;
  const uint32_t g8 = green_bits == 6 ? (g << 2 | g >> 4) : (g << 3 | g >> 2);
  return (r << 3 | r >> 2) << 16 | g8 << 8 | (b << 3 | b >> 2);
}

void paint_graphics(ScreenPicture& picture, const VideoCard& card, const VideoMode& m, const Memory& memory) {
  const ScreenColors colors(card, m);
  const int bits = m.bits_per_pixel;
  // Programs widen the rows to scroll over a larger picture, and move the start address
  // to scroll and flip pages.
  const uint32_t line_bytes = card.line_bytes(m);
  const uint32_t start =
      m.layout == ModeLayout::kPlanar ? card.crtc(Display::kMain).start_address() : card.packed_start();
  // 256 colours with chain 4 switched off (the planar 256-colour layout programs build
  // from mode 13h): four pixels side by side in the four planes, the CRT controller
  // counting bytes, so that its start address flips pages.
  const bool unchained = m.layout == ModeLayout::kPacked && bits == 8 && card.vga() && !(card.sequencer(4) & 0x08);
  const uint32_t unchained_line = card.crtc(Display::kMain).regs[0x13] * 2u;
  const uint32_t unchained_start = card.crtc(Display::kMain).start_address();
  const auto& planes = card.video_ram();
  const uint32_t plane_size = uint32_t(planes.size() / 4);
  // Each colour number's colour, looked up once for the whole picture.
  std::array<uint32_t, 256> palette{};
  for (int i = 0; i < 256; ++i) {
    if (m.layout == ModeLayout::kPacked)
      palette[i] = colors.dac_color(i);
    else if (m.layout == ModeLayout::kPlanar)
      palette[i] = colors.color(i);
    else if (i < 4)
      palette[i] = colors.cga_pixel(i, m.layout == ModeLayout::kCga4 ? 2 : 1);
  }
  for (int y = 0; y < picture.height; ++y) {
    uint32_t* out = &picture.pixels[size_t(y) * size_t(picture.width)];
    for (int x = 0; x < picture.width; ++x) {
      const int shift = 7 - x % 8;
      switch (m.layout) {
        case ModeLayout::kCga4:
          out[x] = palette[(cga_byte(card, memory, x, y, 4) >> ((3 - x % 4) * 2)) & 3];
          break;
        case ModeLayout::kCga2:
          out[x] = palette[(cga_byte(card, memory, x, y, 8) >> shift) & 1];
          break;
        case ModeLayout::kLinear1:
          out[x] = palette[(memory.raw()[0xA0000 + y * 80 + x / 8] >> shift) & 1];
          break;
        case ModeLayout::kPlanar: {
          const uint32_t offset = (start + uint32_t(y) * line_bytes + uint32_t(x) / 8) % plane_size;
          int value = 0;
          for (int p = 0; p < 4; ++p) value |= ((planes[offset * 4 + p] >> shift) & 1) << p;
          out[x] = palette[value];
          break;
        }
        case ModeLayout::kPacked: {
          if (unchained) {  // pixel x in plane x mod 4, rows of bytes
            const uint32_t offset = (unchained_start + uint32_t(y) * unchained_line + uint32_t(x) / 4) % plane_size;
            out[x] = palette[planes[offset * 4 + uint32_t(x & 3)]];
            break;
          }
          const uint32_t offset = start + uint32_t(y) * line_bytes + uint32_t(x) * uint32_t((bits + 7) / 8);
          out[x] = bits == 8 ? palette[card.packed_byte(offset)] : direct_color(card, offset, bits);
          break;
        }
        case ModeLayout::kText:
          break;
      }
    }
  }
}

// The Hercules card's 720x348 page: four interleaved banks of 90-byte rows.
void paint_hercules(ScreenPicture& picture, const VideoCard& card, const Memory& memory) {
  const uint32_t base = (card.mode_control(Display::kMono) & 0x80) ? 0xB8000 : 0xB0000;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t byte = memory.raw()[base + (y & 3) * 0x2000 + (y >> 2) * 90 + x / 8];
      picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)] =
          (byte >> (7 - x % 8)) & 1 ? kMonoNormal : kMonoOff;
    }
}

// The mode the card shows: the BIOS's, except that a CGA follows its mode control
// register, which programs set for graphics without the BIOS.
VideoMode shown_mode(const VideoCard& card, const VideoBios& bios) {
  VideoMode m = bios.mode();
  const uint8_t control = card.mode_control(Display::kMain);
  if (card.adapter() != AdapterKind::kCga || !(control & 0x02)) return m;
  const bool high_resolution = control & 0x10;
  m.layout = high_resolution ? ModeLayout::kCga2 : ModeLayout::kCga4;
  m.width = high_resolution ? 640 : 320;
  m.height = 200;
  m.bits_per_pixel = high_resolution ? 1 : 2;
  return m;
}

}  // namespace

ScreenPicture render_screen(const VideoCard& card, const VideoBios& bios, const Memory& memory, const TextScreen& text,
                            uint64_t frame) {
  const Display display = bios.active_display();
  const VideoMode m = shown_mode(card, bios);
  if (text.text_mode && m.text()) {
    const TextPainter painter(card, bios, text);
    ScreenPicture picture = blank_picture(painter.width(), painter.height());
    if (!video_disabled(card, display)) painter.paint(picture, frame);
    return picture;
  }
  const bool hercules = display == Display::kMono && card.mono_is_hercules();
  ScreenPicture picture = hercules ? blank_picture(720, 348) : blank_picture(m.width, m.height);
  if (video_disabled(card, display)) return picture;
  if (hercules)
    paint_hercules(picture, card, memory);
  else
    paint_graphics(picture, card, m, memory);
  return picture;
}

}  // namespace pc
