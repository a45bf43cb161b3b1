// Interrupt 10h: palettes (0Bh, 10h), fonts (11h), the EGA/VGA information and
// alternate-select calls (12h) and the display combination (1Ah).
#include <algorithm>

#include "platform/devices/video/video_bios.h"

namespace pc {

namespace {
constexpr uint8_t kSupported12h = 0x12, kSupported1Ah = 0x1A;
// Display combination codes.
constexpr uint8_t kDccMda = 0x01, kDccVgaColor = 0x08, kDccMcgaColor = 0x0C;

uint32_t far_address(const Registers& r, SegReg segment, Reg16 offset) {
  return linear_address(r[segment], r[offset]);
}
}  // namespace

void VideoBios::cga_palette(Registers& r) {
  uint8_t palette = bda8(bda::kPalette);
  if (r[BH] == 0) palette = uint8_t((palette & 0xE0) | (r[BL] & 0x1F));
  else if (r[BH] == 1) palette = uint8_t((palette & ~0x20) | ((r[BL] & 1) << 5));
  else return;
  set_bda8(bda::kPalette, palette);
  if (!card_.ega_or_vga()) {
    card_.color_select() = palette;
    return;
  }
  // The EGA/VGA BIOS keeps the same meaning through the attribute controller. Brown is
  // its own colour of the 64, except in the 200-line modes, whose display makes it from 6.
  const bool rgbi_display = !mode_.text() && mode_.height == 200;
  auto ega_color = [rgbi_display](int c) {
    c &= 0x0F;
    if (rgbi_display) return uint8_t((c & 7) | ((c & 8) ? 0x10 : 0));
    return uint8_t(c == 6 ? 0x14 : (c & 7) | ((c & 8) ? 0x38 : 0));
  };
  if (r[BH] == 0) {
    card_.set_attribute(0x11, ega_color(palette));
    if (!mode_.text()) card_.set_attribute(0, ega_color(palette));
  }
  if (mode_.layout == ModeLayout::kCga4) {
    // Palette 1: cyan, magenta, white; palette 0: green, red, brown; bit 4 brightens.
    const int first = (palette & 0x20) ? 3 : 2;
    for (int i = 1; i < 4; ++i) card_.set_attribute(i, ega_color(first + 2 * (i - 1) + ((palette & 0x10) ? 8 : 0)));
  }
}

void VideoBios::palette_service(Registers& r) {
  const bool vga = has_vga_bios();
  const bool ega = card_.ega_or_vga();
  const uint8_t function = r[AL];
  if (function <= 0x09 && !ega && !(function == 0x03 && vga)) return;
  if (function >= 0x07 && !vga) return;
  switch (function) {
    case 0x00:
      if (r[BL] < 0x15) card_.set_attribute(r[BL], r[BH]);
      break;
    case 0x01: card_.set_attribute(0x11, r[BH]); break;
    case 0x02:
      for (int i = 0; i < 16; ++i) card_.set_attribute(i, memory_.read8(far_address(r, ES, DX) + i));
      card_.set_attribute(0x11, memory_.read8(far_address(r, ES, DX) + 16));
      break;
    case 0x03: {
      const bool blink = r[BL] & 1;
      set_bda8(bda::kModeControl, uint8_t((bda8(bda::kModeControl) & ~0x20) | (blink ? 0x20 : 0)));
      if (ega) {
        card_.set_attribute(0x10, uint8_t((card_.attribute(0x10) & ~0x08) | (blink ? 0x08 : 0)));
      } else {
        uint8_t& control = card_.mode_control(Display::kMain);
        control = uint8_t((control & ~0x20) | (blink ? 0x20 : 0));
      }
      break;
    }
    case 0x07: r[BH] = card_.attribute(r[BL] & 0x1F); break;
    case 0x08: r[BH] = card_.attribute(0x11); break;
    case 0x09:
      for (int i = 0; i < 16; ++i) memory_.write8(far_address(r, ES, DX) + i, card_.attribute(i));
      memory_.write8(far_address(r, ES, DX) + 16, card_.attribute(0x11));
      break;
    case 0x10: card_.set_dac(r[BX], r[DH], r[CH], r[CL]); break;
    case 0x12:
    case 0x17:
      for (uint16_t i = 0; i < r[CX]; ++i) {
        const uint32_t at = far_address(r, ES, DX) + i * 3u;
        const int index = (r[BX] + i) & 0xFF;
        if (function == 0x12) {
          card_.set_dac(index, memory_.read8(at), memory_.read8(at + 1), memory_.read8(at + 2));
        } else {
          const auto rgb = card_.dac(index);
          for (int c = 0; c < 3; ++c) memory_.write8(at + c, rgb[c]);
        }
      }
      break;
    case 0x13:
      if (r[BL] == 0) card_.set_attribute(0x10, uint8_t((card_.attribute(0x10) & 0x7F) | ((r[BH] & 1) << 7)));
      else if (r[BL] == 1) card_.set_attribute(0x14, r[BH] & 0x0F);
      break;
    case 0x15: {
      const auto rgb = card_.dac(r[BX]);
      r[DH] = rgb[0], r[CH] = rgb[1], r[CL] = rgb[2];
      break;
    }
    case 0x18: card_.set_pel_mask(r[BL]); break;
    case 0x19: r[BL] = card_.pel_mask(); break;
    case 0x1A:
      r[BL] = card_.attribute(0x10) >> 7;
      r[BH] = card_.attribute(0x14) & 0x0F;
      break;
    case 0x1B:
      for (uint16_t i = 0; i < r[CX]; ++i) {
        const int index = (r[BX] + i) & 0xFF;
        const auto rgb = card_.dac(index);
        // The weights IBM documents for grey-scale summing: 30% red, 59% green, 11% blue.
        const uint8_t grey = uint8_t((rgb[0] * 30 + rgb[1] * 59 + rgb[2] * 11 + 50) / 100);
        card_.set_dac(index, grey, grey, grey);
      }
      break;
    default: break;
  }
}

void VideoBios::font_service(Registers& r) {
  if (!card_.ega_or_vga() && !has_vga_bios()) return;
  const uint8_t function = r[AL];
  const bool has_14 = card_.ega_or_vga(), has_16 = has_vga_bios();
  auto set_vector = [&](uint8_t vector, uint16_t segment, uint16_t offset) {
    memory_.write16(vector * 4u, offset);
    memory_.write16(vector * 4u + 2, segment);
  };
  auto text_font = [&](uint8_t height) {
    // A ROM font loaded into a text mode: the rows follow from the scan lines shown.
    if (!mode_.text()) return;
    set_text_geometry(height, uint8_t(mode_.scan_lines / height));
  };
  // In a graphics mode the EGA/VGA's plane 2 is the picture's, and the next text mode
  // loads its font afresh: a font loaded now would only spoil the picture.
  const bool planes_hold_picture = card_.ega_or_vga() && !mode_.text();
  if (planes_hold_picture && (function & 0x0F) <= 0x04 && (function & 0xE0) == 0 && function != 0x03) return;
  switch (function) {
    case 0x00:
    case 0x10: {
      // A user font into character generator block BL; 10h also sets the cell height.
      const uint8_t height = r[BH] ? r[BH] : 16;
      const uint32_t table = far_address(r, ES, BP);
      for (uint16_t i = 0; i < r[CX]; ++i)
        for (int line = 0; line < height && line < 32; ++line)
          card_.set_glyph_line(r[BL], uint8_t(r[DX] + i), line, memory_.read8(table + i * height + line));
      if (function == 0x10 && height <= 32) text_font(height);
      break;
    }
    case 0x01:
    case 0x11:
    case 0x02:
    case 0x12:
    case 0x04:
    case 0x14: {
      const uint8_t height = (function & 0x0F) == 1 ? 14 : (function & 0x0F) == 2 ? 8 : 16;
      if ((height == 14 && !has_14) || (height == 16 && !has_16)) break;
      load_rom_font(r[BL], height);
      if (function & 0x10) text_font(height);
      break;
    }
    case 0x03: card_.set_sequencer(3, r[BL]); break;
    case 0x20: set_vector(0x1F, r[ES], r[BP]); break;
    case 0x21: case 0x22: case 0x23: case 0x24: {
      FarPtr font{r[ES], r[BP]};
      uint8_t height = uint8_t(std::clamp<uint16_t>(r[CX], 1, 32));  // a cell is at most 32 lines
      if (function == 0x22) font = rom_.font8x14, height = 14;
      if (function == 0x23) font = rom_.font8x8, height = 8;
      if (function == 0x24) font = rom_.font8x16, height = 16;
      if ((function == 0x22 && !has_14) || (function == 0x24 && !has_16)) break;
      set_vector(0x43, font.segment, font.offset);
      static constexpr uint8_t kRows[] = {0, 14, 25, 43};
      const uint8_t rows = r[BL] == 0 ? uint8_t(r[DL]) : r[BL] < 4 ? kRows[r[BL]] : uint8_t(mode_.rows);
      if (!mode_.text() && height > 0 && rows > 0) {
        mode_.char_height = height;
        mode_.rows = rows;
        set_bda8(bda::kRows, uint8_t(rows - 1));
        set_bda16(bda::kCharHeight, height);
      }
      break;
    }
    case 0x30: {
      FarPtr p;
      switch (r[BH]) {
        case 0: p = {memory_.read16(0x1F * 4 + 2), memory_.read16(0x1F * 4)}; break;
        case 1: p = {memory_.read16(0x43 * 4 + 2), memory_.read16(0x43 * 4)}; break;
        case 2: p = has_14 ? rom_.font8x14 : rom_.font8x16; break;
        case 3: p = rom_.font8x8; break;
        case 4: p = {rom_.font8x8.segment, uint16_t(rom_.font8x8.offset + 128 * 8)}; break;
        case 5: case 7: p = rom_.alternate; break;
        case 6: p = has_16 ? rom_.font8x16 : rom_.font8x14; break;
        default: return;
      }
      r[ES] = p.segment;
      r[BP] = p.offset;
      r[CX] = bda16(bda::kCharHeight);
      r[DL] = bda8(bda::kRows);
      break;
    }
    default: break;
  }
}

void VideoBios::alternate_select(Registers& r) {
  if (!card_.ega_or_vga()) return;  // BL comes back unchanged: no EGA BIOS here
  const bool vga = card_.vga();
  switch (r[BL]) {
    case 0x10:
      r[BH] = bda16(bda::kCrtcPort) == 0x3B4 ? 1 : 0;
      r[BL] = 3;  // 256 KB
      r[CH] = bda8(bda::kEgaSwitches) >> 4;
      r[CL] = bda8(bda::kEgaSwitches) & 0x0F;
      return;
    case 0x20:
      return;  // the alternate print screen: ours already handles every mode
    default:
      break;
  }
  if (!vga) return;
  auto flag = [&](uint32_t offset, uint8_t bit, bool on) {
    set_bda8(offset, uint8_t(on ? bda8(offset) | bit : bda8(offset) & ~bit));
  };
  switch (r[BL]) {
    case 0x30:
      if (r[AL] > 2) return;
      text_scan_lines_ = r[AL] == 0 ? 200 : r[AL] == 1 ? 350 : 400;
      break;
    case 0x31: flag(bda::kVgaFlags, 0x08, r[AL] & 1); break;
    case 0x32: break;
    case 0x33: flag(bda::kVgaFlags, 0x02, !(r[AL] & 1)); break;
    case 0x34:
      flag(bda::kEgaInfo, 0x01, r[AL] & 1);
      apply_cursor_shape();
      break;
    case 0x35: break;
    case 0x36: card_.set_sequencer(1, uint8_t((card_.sequencer(1) & ~0x20) | ((r[AL] & 1) << 5))); break;
    default: return;
  }
  r[AL] = kSupported12h;
}

void VideoBios::display_combination(Registers& r) {
  if (!has_vga_bios()) return;
  if (r[AL] == 0x01) {
    dcc_override_ = {r[BL], r[BH]};
    dcc_overridden_ = true;
    r[AL] = kSupported1Ah;
    return;
  }
  if (r[AL] != 0x00) return;
  uint8_t active = card_.vga() ? kDccVgaColor : kDccMcgaColor, alternate = 0;
  if (card_.has_mono_card()) alternate = kDccMda;
  if (active_ == Display::kMono) std::swap(active, alternate);
  if (dcc_overridden_) active = dcc_override_[0], alternate = dcc_override_[1];
  r[BL] = active;
  r[BH] = alternate;
  r[AL] = kSupported1Ah;
}

}  // namespace pc
