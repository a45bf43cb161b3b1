// The VESA BIOS extension (version 1.2) of the VGA: interrupt 10h, AH=4Fh.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/devices/video/video_bios.h"

namespace pc {

namespace {
constexpr uint16_t kVesaOk = 0x004F, kVesaFailed = 0x014F;
constexpr uint16_t kVersion = 0x0102;
constexpr uint16_t kMemoryBlocks = 16;  // 16 x 64 KB
constexpr uint16_t kGranularityKb = 64;

class BlockWriter {
 public:
  BlockWriter(Memory& memory, uint32_t base) : memory_(memory), base_(base) {}
  void byte(uint32_t offset, uint8_t v) { memory_.write8(base_ + offset, v); }
  void word(uint32_t offset, uint16_t v) { byte(offset, uint8_t(v)), byte(offset + 1, uint8_t(v >> 8)); }
  void far(uint32_t offset, FarPtr p) { word(offset, p.offset), word(offset + 2, p.segment); }
  void zero(uint32_t size) {
    for (uint32_t i = 0; i < size; ++i) byte(i, 0);
  }

 private:
  Memory& memory_;
  uint32_t base_;
};
}  // namespace

void VideoBios::vesa_service(Registers& r) {
  if (!card_.vga() || !config_.vesa) return;  // AL stays unchanged: no VESA BIOS
  switch (r[AL]) {
    case 0x00: vesa_controller_info(r); break;
    case 0x01: vesa_mode_info(r); break;
    case 0x02: {
      const bool keep = r[BX] & 0x8000;
      const uint16_t number = r[BX] & 0x1FF;
      const bool ok = number < 0x100 ? set_mode(uint8_t(number | (keep ? 0x80 : 0))) : set_vesa_mode(number, keep);
      r[AX] = ok ? kVesaOk : kVesaFailed;
      break;
    }
    case 0x03:
      r[BX] = vesa_mode_ ? vesa_mode_ : bda8(bda::kMode);
      r[AX] = kVesaOk;
      break;
    case 0x04: vesa_state(r); break;
    case 0x05: vesa_window_control(r); break;
    case 0x06:
      vesa_scan_line_length(r);
      break;
    case 0x07:
      vesa_display_start(r);
      break;
    default:
      break;  // 4F08h and later belong to newer versions of the extension
  }
}

// The logical scan line of the VESA modes lies in the CRT controller's offset register,
// in words for the planar modes and double words for the packed ones, as on the VGA.
void VideoBios::vesa_scan_line_length(Registers& r) {
  if (!vesa_mode_ || r[BL] > 1) {
    r[AX] = kVesaFailed;
    return;
  }
  const bool planar = mode_.layout == ModeLayout::kPlanar;
  const uint32_t pixel_bytes = (mode_.bits_per_pixel + 7u) / 8u, unit = planar ? 2 : 8;
  if (r[BL] == 0) {
    const uint32_t wanted = planar ? (r[CX] + 7u) / 8u : r[CX] * pixel_bytes;
    const uint32_t at_least = mode_.bytes_per_line() / unit;  // never narrower than the screen
    card_.crtc(Display::kMain).regs[0x13] = uint8_t(std::clamp<uint32_t>((wanted + unit - 1) / unit, at_least, 255));
  }
  const uint32_t bytes = card_.line_bytes(mode_);
  const uint32_t memory_bytes = uint32_t(card_.video_ram().size()) / (planar ? 4 : 1);
  r[BX] = uint16_t(bytes);
  r[CX] = uint16_t(planar ? bytes * 8 : bytes / pixel_bytes);
  r[DX] = uint16_t(std::min<uint32_t>(memory_bytes / bytes, 0xFFFF));
  r[AX] = kVesaOk;
}

// The display start: the CRT controller's start address in the planar modes, the card's
// wider start register in the packed ones.
void VideoBios::vesa_display_start(Registers& r) {
  const uint8_t function = r[BL] & 0x7F;  // bit 7: wait for the retrace, which costs nothing here
  if (!vesa_mode_ || function > 1) {
    r[AX] = kVesaFailed;
    return;
  }
  const bool planar = mode_.layout == ModeLayout::kPlanar;
  const uint32_t pixel_bytes = (mode_.bits_per_pixel + 7u) / 8u;
  const uint32_t bytes = card_.line_bytes(mode_);
  Crtc& crtc = card_.crtc(Display::kMain);
  if (function == 0) {
    const uint32_t first = r[DX] * bytes + (planar ? r[CX] / 8u : r[CX] * pixel_bytes);
    if (planar)
      crtc.set_word(0x0C, uint16_t(first));
    else
      card_.set_packed_start(first % uint32_t(card_.video_ram().size()));
  } else {
    const uint32_t first = planar ? crtc.start_address() : card_.packed_start();
    r[BH] = 0;
    r[CX] = uint16_t(planar ? first % bytes * 8 : first % bytes / pixel_bytes);
    r[DX] = uint16_t(first / bytes);
  }
  r[AX] = kVesaOk;
}

void VideoBios::vesa_controller_info(Registers& r) {
  BlockWriter block(memory_, linear_address(r[ES], r[DI]));
  block.zero(256);
  for (int i = 0; i < 4; ++i) block.byte(i, uint8_t("VESA"[i]));
  block.word(0x04, kVersion);
  block.far(0x06, rom_.vesa_oem);
  block.word(0x0A, 0);  // capabilities: a fixed 6-bit DAC
  block.word(0x0C, 0);
  block.far(0x0E, rom_.vesa_modes);
  block.word(0x12, kMemoryBlocks);
  r[AX] = kVesaOk;
}

void VideoBios::vesa_mode_info(Registers& r) {
  const VideoMode* m = r[CX] >= 0x100 ? find_mode(config_.adapter, true, r[CX] & 0x1FF) : nullptr;
  if (!m) {
    r[AX] = kVesaFailed;
    return;
  }
  BlockWriter block(memory_, linear_address(r[ES], r[DI]));
  block.zero(256);
  const bool planar = m->layout == ModeLayout::kPlanar;
  const bool direct = m->bits_per_pixel > 8;
  const uint32_t page_bytes = m->bytes_per_line() * m->height;
  const uint32_t memory_bytes = kMemoryBlocks * 65536u / (planar ? 4 : 1);
  // Supported, extended information, BIOS text output (not in direct colour), colour, graphics.
  block.word(0x00, uint16_t(0x1B | (direct ? 0 : 0x04)));
  block.byte(0x02, 0x07);  // window A: exists, readable, writable
  block.byte(0x03, 0x00);  // no window B
  block.word(0x04, kGranularityKb);
  block.word(0x06, kGranularityKb);
  block.word(0x08, 0xA000);
  block.word(0x0A, 0);
  block.far(0x0C, rom_.vesa_window);
  block.word(0x10, uint16_t(m->bytes_per_line()));
  block.word(0x12, m->width);
  block.word(0x14, m->height);
  block.byte(0x16, 8);
  block.byte(0x17, m->char_height);
  block.byte(0x18, planar ? 4 : 1);
  block.byte(0x19, planar ? 4 : m->bits_per_pixel);
  block.byte(0x1A, 1);                                     // banks
  block.byte(0x1B, planar ? 3 : direct ? 6 : 4);           // planar, direct colour, packed pixel
  block.byte(0x1C, 0);                                     // bank size
  block.byte(0x1D, uint8_t(memory_bytes / page_bytes - 1));  // image pages beyond the first
  block.byte(0x1E, 1);
  if (direct) {
    // Red, green, blue and reserved field sizes and positions.
    const std::array<uint8_t, 8> fields = m->bits_per_pixel == 15   ? std::array<uint8_t, 8>{5, 10, 5, 5, 5, 0, 1, 15}
                                          : m->bits_per_pixel == 16 ? std::array<uint8_t, 8>{5, 11, 6, 5, 5, 0, 0, 0}
                                                                    : std::array<uint8_t, 8>{8, 16, 8, 8, 8, 0, 0, 0};
    for (int i = 0; i < 8; ++i) block.byte(0x1F + i, fields[i]);
  }
  r[AX] = kVesaOk;
}

void VideoBios::vesa_window_control(Registers& r) {
  if (r[BL] != 0 || r[BH] > 1) {  // only window A
    r[AX] = kVesaFailed;
    return;
  }
  if (r[BH] == 0) card_.set_bank(r[DX]);
  else r[DX] = uint16_t(card_.bank());
  r[AX] = kVesaOk;
}

// Save and restore of the video state: bit 0 hardware, bit 1 BIOS data, bit 2 DAC,
// bit 3 the extension's own state, each part laid out as below.
void VideoBios::vesa_state(Registers& r) {
  constexpr uint32_t kHardwareBytes = 1 + 8 + 9 + 0x15 + 32;
  constexpr uint32_t kBiosDataBytes = 0x1E + 7;
  constexpr uint32_t kDacBytes = 768 + 1;
  constexpr uint32_t kExtensionBytes = 4;
  const uint16_t parts = r[CX] & 0x0F;
  const uint32_t sizes[4] = {kHardwareBytes, kBiosDataBytes, kDacBytes, kExtensionBytes};
  if (r[DL] == 0x00) {
    uint32_t total = 0;
    for (int i = 0; i < 4; ++i)
      if (parts >> i & 1) total += sizes[i];
    r[BX] = uint16_t((total + 63) / 64);
    r[AX] = kVesaOk;
    return;
  }
  if (r[DL] > 2) {
    r[AX] = kVesaFailed;
    return;
  }
  const bool save = r[DL] == 0x01;
  uint32_t at = linear_address(r[ES], r[BX]);
  auto io = [&](uint8_t& value) {
    if (save) memory_.write8(at, value);
    else value = memory_.read8(at);
    ++at;
  };
  if (parts & 1) {
    uint8_t misc = card_.misc_output();
    io(misc);
    card_.set_misc_output(misc);
    for (int i = 0; i < 8; ++i) {
      uint8_t v = card_.sequencer(i);
      io(v);
      if (!save) card_.set_sequencer(i, v);
    }
    for (int i = 0; i < 9; ++i) {
      uint8_t v = card_.graphics(i);
      io(v);
      if (!save) card_.set_graphics(i, v);
    }
    for (int i = 0; i < 0x15; ++i) {
      uint8_t v = card_.attribute(i);
      io(v);
      card_.set_attribute(i, v);
    }
    for (uint8_t& v : card_.crtc(Display::kMain).regs) io(v);
  }
  if (parts & 2) {
    for (uint32_t i = 0; i < 0x1E; ++i) {
      uint8_t v = bda8(bda::kMode + i);
      io(v);
      set_bda8(bda::kMode + i, v);
    }
    for (uint32_t i = 0; i < 7; ++i) {
      uint8_t v = bda8(bda::kRows + i);
      io(v);
      set_bda8(bda::kRows + i, v);
    }
  }
  if (parts & 4) {
    for (int i = 0; i < 256; ++i) {
      auto rgb = card_.dac(i);
      for (uint8_t& c : rgb) io(c);
      card_.set_dac(i, rgb[0], rgb[1], rgb[2]);
    }
    uint8_t mask = card_.pel_mask();
    io(mask);
    card_.set_pel_mask(mask);
  }
  if (parts & 8) {
    uint8_t bytes[4] = {uint8_t(vesa_mode_), uint8_t(vesa_mode_ >> 8), uint8_t(card_.bank()),
                        uint8_t(card_.bank() >> 8)};
    for (uint8_t& b : bytes) io(b);
    if (!save) {
      const uint16_t number = uint16_t(bytes[0] | bytes[1] << 8);
      const VideoMode* m = number ? find_mode(config_.adapter, true, number) : nullptr;
      if (m) mode_ = *m;
      vesa_mode_ = m ? number : 0;
      card_.set_bank(uint32_t(bytes[2] | bytes[3] << 8));
    }
  }
  r[AX] = kVesaOk;
}

}  // namespace pc
