#include "platform/devices/video/video_bios.h"

#include <algorithm>

#include "platform/devices/video/font_data.h"

namespace pc {

namespace {
constexpr uint32_t kVectorTable = 0;
constexpr uint8_t kUserFontVector = 0x1F, kGraphicsFontVector = 0x43;
constexpr uint8_t kVesaModeBytes = 0x60;  // VESA mode 1xxh shows as BIOS mode 60h + xx
// CGA mode control register (3D8h) and colour select (3D9h) for modes 0-7.
constexpr uint8_t kCgaModeControl[8] = {0x2C, 0x28, 0x2D, 0x29, 0x2A, 0x2E, 0x1E, 0x29};
}  // namespace

VideoBios::VideoBios(VideoCard& card, Memory& memory, const MachineConfig& config, const VideoRomTables& rom)
    : card_(card), memory_(memory), config_(config), rom_(rom) {}

void VideoBios::power_on() {
  // Equipment word bits 4-5, the initial video mode: 80x25 colour, or monochrome.
  const uint16_t equipment = bda16(bda::kEquipment);
  set_bda16(bda::kEquipment, uint16_t((equipment & ~0x30) | (card_.has_main() ? 0x20 : 0x30)));
  if (card_.ega_or_vga()) {
    set_bda8(bda::kEgaInfo, 0x60);      // 256 KB, cursor emulation on, the EGA/VGA active
    set_bda8(bda::kEgaSwitches, 0x09);  // switches: an enhanced colour display
  }
  if (card_.vga()) set_bda8(bda::kVgaFlags, 0x11);
  auto set_vector = [&](uint8_t vector, FarPtr p) {
    memory_.write16(kVectorTable + vector * 4u, p.offset);
    memory_.write16(kVectorTable + vector * 4u + 2, p.segment);
  };
  set_vector(kUserFontVector, {rom_.font8x8.segment, uint16_t(rom_.font8x8.offset + 128 * 8)});
  set_vector(kGraphicsFontVector, rom_.font8x8);
  if (card_.has_main() && card_.has_mono_card()) {
    const VideoMode* mono = find_mode(AdapterKind::kMda, false, 7);
    program_mode(*mono, Display::kMono, false);
  }
  set_mode(card_.has_main() ? 3 : 7);
}

void VideoBios::interrupt_10h(Registers& r) {
  switch (r[AH]) {
    case 0x00: set_mode(r[AL]); break;
    case 0x01: set_cursor_shape(r[CX]); break;
    case 0x02: set_cursor_position(r[BH], r[DH], r[DL]); break;
    case 0x03:
      r[CX] = bda16(bda::kCursorShape);
      r[DX] = cursor(r[BH]);
      break;
    case 0x04:
      read_light_pen(r);
      break;
    case 0x05: set_active_page(r[AL]); break;
    case 0x06:
    case 0x07:
      scroll(bda8(bda::kActivePage), r[AH] == 0x06, r[AL], r[BH], r[CH], r[CL], r[DH], r[DL]);
      break;
    case 0x08: r[AX] = read_cell(r[BH]); break;
    case 0x09:
    case 0x0A: write_cells(r[BH], r[AL], r[BL], r[CX], r[AH] == 0x09); break;
    case 0x0B: cga_palette(r); break;
    case 0x0C: set_pixel(r[BH], r[CX], r[DX], r[AL]); break;
    case 0x0D: r[AL] = get_pixel(r[BH], r[CX], r[DX]); break;
    case 0x0E: teletype(r[AL], r[BH], r[BL], -1); break;
    case 0x0F:
      r[AL] = uint8_t(bda8(bda::kMode) | (has_ega_bios() ? (bda8(bda::kEgaInfo) & 0x80) : 0));
      r[AH] = bda8(bda::kColumns);
      r[BH] = bda8(bda::kActivePage);
      break;
    case 0x10: palette_service(r); break;
    case 0x11: font_service(r); break;
    case 0x12: alternate_select(r); break;
    case 0x13: write_string(r); break;
    case 0x1A: display_combination(r); break;
    case 0x4F: vesa_service(r); break;
    default: break;
  }
}

// AH = 1 while the pen is triggered, with its character row and column in DH and DL,
// its pixel column in BX and its pixel row in CH (CX in the modes of more than 200
// lines); text modes count pixels on an 8x8 grid of their cells. AH = 0 otherwise.
void VideoBios::read_light_pen(Registers& r) const {
  if (!light_pen_) {
    r[AH] = 0;
    return;
  }
  // The cell or pixel at `fraction` of `count`, the far edge in the last one.
  auto place = [](double fraction, unsigned count) {
    return fraction > 0 ? std::min(unsigned(std::min(fraction, 1.0) * count), count - 1) : 0u;
  };
  const unsigned columns = bda8(bda::kColumns), rows = text_rows();
  const unsigned width = mode_.text() ? columns * 8 : mode_.width, height = mode_.text() ? rows * 8 : mode_.height;
  r[AH] = 1;
  r[DH] = uint8_t(place(light_pen_->y, rows));
  r[DL] = uint8_t(place(light_pen_->x, columns));
  r.w[BX] = uint16_t(place(light_pen_->x, width));
  const uint16_t line = uint16_t(place(light_pen_->y, height));
  if (height > 200)
    r.w[CX] = line;
  else
    r[CH] = uint8_t(line);
}

// ---- Modes -------------------------------------------------------------------------

bool VideoBios::set_mode(uint8_t requested) {
  const bool keep_memory = requested & 0x80;
  uint8_t number = requested & 0x7F;
  Display display = Display::kMain;
  if (!card_.has_main()) {
    display = Display::kMono;
    number = 7;  // a monochrome card shows nothing else, so the BIOS forces mode 7
  } else if (card_.has_mono_card() && number == 7) {
    display = Display::kMono;  // mode 7 moves to the monochrome display beside the VGA
  }
  const VideoMode* found = find_mode(display == Display::kMono ? AdapterKind::kMda : config_.adapter, false, number);
  if (!found) return false;
  VideoMode m = *found;
  if (display == Display::kMain && card_.vga() && m.text() && text_scan_lines_ != 400) {
    m.char_height = text_scan_lines_ == 350 ? 14 : 8;
    m.scan_lines = m.height = text_scan_lines_;
  }
  vesa_mode_ = 0;
  program_mode(m, display, keep_memory);
  if (card_.has_main() && card_.has_mono_card()) {
    const uint16_t equipment = bda16(bda::kEquipment) & ~0x30;
    set_bda16(bda::kEquipment, uint16_t(equipment | (display == Display::kMono ? 0x30 : 0x20)));
  }
  return true;
}

bool VideoBios::set_vesa_mode(uint16_t number, bool keep_memory) {
  const VideoMode* found = find_mode(config_.adapter, config_.vesa, number);
  if (!found || number < 0x100) return false;
  program_mode(*found, Display::kMain, keep_memory);
  vesa_mode_ = number;
  return true;
}

void VideoBios::program_mode(const VideoMode& m, Display display, bool keep_memory) {
  active_ = display;
  mode_ = m;
  Crtc& crtc = card_.crtc(display);
  crtc.regs[0x09] = uint8_t(m.text() ? m.char_height - 1 : 0);
  crtc.set_word(0x0C, 0);
  crtc.set_word(0x0E, 0);
  if (display == Display::kMono) {
    crtc.regs[0x01] = 80;
    card_.mode_control(Display::kMono) = 0x29;
  } else if (card_.ega_or_vga()) {
    program_ega_vga(m);
  } else {
    crtc.regs[0x01] = m.columns;
    card_.mode_control(Display::kMain) = m.number < 8 ? kCgaModeControl[m.number] : 0x1E;
    card_.color_select() = m.number == 6 || m.layout == ModeLayout::kLinear1 ? 0x3F : 0x30;
    if (config_.adapter == AdapterKind::kMcga) load_default_palette(m);
  }
  card_.remap();
  if (!keep_memory) clear_mode_memory(m, display);
  if (m.text() && display == Display::kMain) load_rom_font(0, m.char_height);
  set_mode_data_area(m, display, keep_memory);
  set_cursor_shape(m.monochrome && m.text() ? 0x0B0C : 0x0607);
  if (has_vga_bios() && !m.text() && display == Display::kMain) {
    const FarPtr font = m.char_height == 8 ? rom_.font8x8 : m.char_height == 14 ? rom_.font8x14 : rom_.font8x16;
    memory_.write16(kVectorTable + kGraphicsFontVector * 4u, font.offset);
    memory_.write16(kVectorTable + kGraphicsFontVector * 4u + 2, font.segment);
  }
}

void VideoBios::program_ega_vga(const VideoMode& m) {
  Crtc& crtc = card_.crtc(Display::kMain);
  const bool cga_graphics = m.layout == ModeLayout::kCga4 || m.layout == ModeLayout::kCga2;
  const bool packed = m.layout == ModeLayout::kPacked;
  card_.set_misc_output(m.monochrome && m.text() ? 0x66 : 0x67);
  crtc.regs[0x01] = uint8_t(m.columns - 1);
  crtc.regs[0x13] = uint8_t(m.text() ? m.columns / 2 : m.bytes_per_line() / (packed ? 8 : 2));
  // 9-dot characters in the VGA's 400- and 350-line text modes and the monochrome mode,
  // 8 dots everywhere else.
  const bool nine_dots = m.text() && (card_.vga() ? m.char_height != 8 : m.monochrome);
  card_.set_sequencer(1, nine_dots ? 0x00 : 0x01);
  card_.set_sequencer(2, m.text() || cga_graphics ? 0x03 : 0x0F);
  card_.set_sequencer(3, 0);
  card_.set_sequencer(4, m.text() || m.layout == ModeLayout::kCga4 ? 0x02 : packed ? 0x0E : 0x06);
  for (int i = 0; i < 5; ++i) card_.set_graphics(i, 0);
  card_.set_graphics(7, 0x0F);
  card_.set_graphics(8, 0xFF);
  uint8_t gc_mode = 0x00, gc_misc = 0x05;  // planar graphics at A0000h
  if (m.text()) gc_mode = 0x10, gc_misc = m.monochrome ? 0x0A : 0x0E;
  else if (m.layout == ModeLayout::kCga4) gc_mode = 0x30, gc_misc = 0x0F;
  else if (m.layout == ModeLayout::kCga2) gc_mode = 0x00, gc_misc = 0x0D;
  else if (packed) gc_mode = 0x40;
  card_.set_bank(0);
  card_.set_packed_start(0);
  card_.set_graphics(5, gc_mode);
  card_.set_graphics(6, gc_misc);
  uint8_t attr_mode = 0x01;
  if (m.text()) attr_mode = m.monochrome ? 0x0E : 0x0C;  // line graphics, blinking
  else if (packed) attr_mode = 0x41;
  card_.set_attribute(0x10, attr_mode);
  card_.set_attribute(0x11, 0);
  card_.set_attribute(0x12, 0x0F);
  card_.set_attribute(0x13, m.text() && m.char_height != 8 ? 0x08 : 0);
  card_.set_attribute(0x14, 0);
  load_default_palette(m);
}

void VideoBios::load_default_palette(const VideoMode& m) {
  if (card_.ega_or_vga()) {
    static constexpr uint8_t kText[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                          0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    // The 200-line graphics modes drive a colour display as a CGA does: bit 4 is
    // intensity (the VGA's DAC is loaded to match).
    const bool rgbi = !m.text() && m.height == 200;
    for (int i = 0; i < 16; ++i) {
      const uint8_t rgbi_color = uint8_t((i & 7) | ((i & 8) ? 0x10 : 0));
      card_.set_attribute(i, m.layout == ModeLayout::kPacked ? uint8_t(i) : rgbi ? rgbi_color : kText[i]);
    }
    if (m.monochrome && !m.text()) {
      // Mode 0Fh: planes 0 and 2 give off, video (08h) and bright video (18h).
      static constexpr uint8_t kMono[4] = {0x00, 0x08, 0x18, 0x18};
      for (int i = 0; i < 16; ++i) card_.set_attribute(i, kMono[(i & 1) | ((i >> 1) & 2)]);
    } else if (m.layout == ModeLayout::kPlanar && m.bits_per_pixel == 1) {
      for (int i = 1; i < 16; ++i) card_.set_attribute(i, 0x3F);  // mode 11h: white on black
    } else if (m.layout == ModeLayout::kCga4) {
      // Palette 1 bright (cyan, magenta, white), then palette 0's green, red, brown.
      static constexpr uint8_t kCga4[8] = {0x00, 0x13, 0x15, 0x17, 0x02, 0x04, 0x06, 0x07};
      for (int i = 0; i < 8; ++i) card_.set_attribute(i, kCga4[i]);
    } else if (m.layout == ModeLayout::kCga2) {
      for (int i = 1; i < 16; ++i) card_.set_attribute(i, 0x17);
    }
  }
  if (!has_vga_bios() || (bda8(bda::kVgaFlags) & 0x08)) return;  // default palette loading disabled
  // Index i of the EGA's 64 colours: bits 0-2 blue, green, red at 2/3, bits 3-5 at 1/3.
  auto ega_color = [](int i, int bit_high, int bit_low) {
    return uint8_t(((i >> bit_high) & 1) * 0x2A + ((i >> bit_low) & 1) * 0x15);
  };
  // DAC entry `index` as CGA colour c (brown for 6).
  auto set_cga_color = [&](int index, int c) {
    const uint8_t bright = (c & 8) ? 0x15 : 0;
    const uint8_t green = c == 6 ? 0x15 : uint8_t(((c >> 1) & 1) * 0x2A + bright);
    card_.set_dac(index, uint8_t(((c >> 2) & 1) * 0x2A + bright), green, uint8_t((c & 1) * 0x2A + bright));
  };
  if (m.layout != ModeLayout::kPacked && card_.ega_or_vga()) {
    const bool rgbi = !m.text() && m.height == 200;
    for (int i = 0; i < 64; ++i) {
      if (rgbi)
        set_cga_color(i, (i & 7) | ((i & 0x10) ? 8 : 0));
      else
        card_.set_dac(i, ega_color(i, 2, 5), ega_color(i, 1, 4), ega_color(i, 0, 3));
    }
    return;
  }
  // 256 colours: the 16 CGA colours, a grey ramp, then hue circles at three saturations
  // and three brightnesses, black at the end.
  for (int i = 0; i < 16; ++i) set_cga_color(i, i);
  for (int i = 0; i < 16; ++i) {
    const uint8_t level = uint8_t(i * 63 / 15);
    card_.set_dac(16 + i, level, level, level);
  }
  int index = 32;
  for (int brightness : {63, 28, 16}) {
    for (int saturation = 0; saturation < 3; ++saturation) {
      const int low = brightness * saturation / 4;  // the colour's lowest component
      for (int hue = 0; hue < 24; ++hue) {
        // Around the circle: blue, magenta, red, yellow, green, cyan, in 4 steps each.
        const int sector = hue / 4, step = hue % 4;
        const int rising = low + (brightness - low) * step / 4, falling = brightness - (brightness - low) * step / 4;
        int rgb[3];
        switch (sector) {
          case 0: rgb[0] = rising, rgb[1] = low, rgb[2] = brightness; break;
          case 1: rgb[0] = brightness, rgb[1] = low, rgb[2] = falling; break;
          case 2: rgb[0] = brightness, rgb[1] = rising, rgb[2] = low; break;
          case 3: rgb[0] = falling, rgb[1] = brightness, rgb[2] = low; break;
          case 4: rgb[0] = low, rgb[1] = brightness, rgb[2] = rising; break;
          default: rgb[0] = low, rgb[1] = falling, rgb[2] = brightness; break;
        }
        card_.set_dac(index++, uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2]));
      }
    }
  }
  while (index < 256) card_.set_dac(index++, 0, 0, 0);
}

void VideoBios::clear_mode_memory(const VideoMode& m, Display display) {
  uint8_t* ram = memory_.raw();
  if (m.text()) {
    const uint32_t base = display == Display::kMono || m.monochrome ? 0xB0000 : 0xB8000;
    const uint32_t size = config_.adapter == AdapterKind::kCga ? 0x4000 : 0x8000;
    for (uint32_t a = base; a < base + size; a += 2) ram[a] = 0x20, ram[a + 1] = 0x07;
  } else if (m.layout == ModeLayout::kCga4 || m.layout == ModeLayout::kCga2) {
    std::fill(ram + 0xB8000, ram + (config_.adapter == AdapterKind::kCga ? 0xBC000 : 0xC0000), 0);
  } else {
    card_.clear_graphics_memory();
  }
}

void VideoBios::set_mode_data_area(const VideoMode& m, Display display, bool keep_memory) {
  // In a VESA mode the mode byte holds a number of the BIOS's own above 13h, as VESA
  // BIOSes keep there, so that a program that finds it asks 4F03h for the mode.
  set_bda8(bda::kMode, m.number < 0x100 ? uint8_t(m.number) : uint8_t(kVesaModeBytes + (m.number & 0xFF)));
  set_bda16(bda::kColumns, m.columns);
  set_bda16(bda::kPageSize, m.page_size);
  set_bda16(bda::kPageOffset, 0);
  for (uint32_t i = 0; i < 16; ++i) set_bda8(bda::kCursorPositions + i, 0);
  set_bda8(bda::kActivePage, 0);
  set_bda16(bda::kCrtcPort, display == Display::kMono || (m.monochrome && m.text()) ? 0x3B4 : 0x3D4);
  if (m.number < 8) set_bda8(bda::kModeControl, kCgaModeControl[m.number]);
  if (m.number < 8) set_bda8(bda::kPalette, m.number == 6 ? 0x3F : 0x30);
  if (display == Display::kMono) {
    if (card_.has_main() && card_.ega_or_vga()) set_bda8(bda::kEgaInfo, bda8(bda::kEgaInfo) | 0x08);
    return;
  }
  if (!has_vga_bios() && !card_.ega_or_vga()) return;
  set_bda8(bda::kRows, uint8_t(m.rows - 1));
  set_bda16(bda::kCharHeight, m.char_height);
  if (card_.ega_or_vga())
    set_bda8(bda::kEgaInfo, uint8_t((bda8(bda::kEgaInfo) & 0x77) | (keep_memory ? 0x80 : 0)));
  if (card_.vga()) {
    const uint8_t lines = m.scan_lines == 400 ? 0x10 : m.scan_lines == 200 ? 0x80 : 0x00;
    if (m.text()) set_bda8(bda::kVgaFlags, uint8_t((bda8(bda::kVgaFlags) & 0x6F) | lines | 0x01));
  }
}

void VideoBios::set_text_geometry(uint8_t char_height, uint8_t rows) {
  mode_.char_height = char_height;
  mode_.rows = rows;
  const uint32_t page_bytes = (uint32_t(rows) * mode_.columns * 2 + 0xFF) & ~0xFFu;
  if (mode_.text()) {
    mode_.page_size = uint16_t(page_bytes);
    set_bda16(bda::kPageSize, mode_.page_size);
    card_.crtc(active_).regs[0x09] = uint8_t(char_height - 1);
  }
  set_bda8(bda::kRows, uint8_t(rows - 1));
  set_bda16(bda::kCharHeight, char_height);
  if (mode_.text()) apply_cursor_shape();
}

void VideoBios::load_rom_font(int block, uint8_t height) {
  const uint8_t* font = height == 8 ? kFont8x8.data() : height == 14 ? kFont8x14.data() : kFont8x16.data();
  if (height != 8 && height != 14) height = 16;
  for (int ch = 0; ch < 256; ++ch)
    for (int line = 0; line < 32; ++line)
      card_.set_glyph_line(block, uint8_t(ch), line, line < height ? font[ch * height + line] : 0);
}

// ---- Cursor and pages --------------------------------------------------------------

void VideoBios::set_cursor_shape(uint16_t shape) {
  set_bda16(bda::kCursorShape, shape);
  apply_cursor_shape();
}

void VideoBios::apply_cursor_shape() {
  const uint16_t shape = bda16(bda::kCursorShape);
  uint8_t start = uint8_t(shape >> 8), end = uint8_t(shape);
  const int h = mode_.char_height;
  const bool emulate = active_ == Display::kMain && card_.ega_or_vga() && !(bda8(bda::kEgaInfo) & 1) &&
                       mode_.text() && h > 8 && (start & 0x60) != 0x20;
  if (emulate && (start & 0x1F) < 8 && (end & 0x1F) < 8) {
    // Shapes given for an 8-line cell are moved into the taller cell: an underline
    // stays at the bottom, anything else is scaled.
    const int s = start & 0x1F, e = end & 0x1F;
    if (e >= s && e >= 6 && e - s <= 2) {
      start = uint8_t(h - 2 - (e - s)), end = uint8_t(h - 2);
    } else {
      start = uint8_t(s * h / 8), end = uint8_t(std::min(h - 1, (e + 1) * h / 8 - 1));
    }
  }
  Crtc& crtc = card_.crtc(active_);
  crtc.regs[0x0A] = start;
  crtc.regs[0x0B] = end;
}

void VideoBios::set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
  if (page > 7) return;
  set_bda16(bda::kCursorPositions + page * 2u, uint16_t(row << 8 | column));
  if (page != bda8(bda::kActivePage)) return;
  const uint16_t cell = uint16_t(bda16(bda::kPageOffset) / 2 + row * bda16(bda::kColumns) + column);
  card_.crtc(active_).set_word(0x0E, cell);
}

void VideoBios::set_active_page(uint8_t page) {
  if (page >= mode_.pages) return;
  set_bda8(bda::kActivePage, page);
  const uint16_t offset = uint16_t(page * bda16(bda::kPageSize));
  set_bda16(bda::kPageOffset, offset);
  card_.crtc(active_).set_word(0x0C, mode_.text() ? offset / 2 : offset);
  const uint16_t position = cursor(page);
  set_cursor_position(page, uint8_t(position >> 8), uint8_t(position));
}

}  // namespace pc
