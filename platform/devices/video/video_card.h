// The display adapters' hardware: their ports, registers, retrace timing and how their
// memory appears in the PC's address space. The video BIOS programs these registers as
// programs may do themselves.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/devices/video/planar_memory.h"
#include "platform/devices/video/video_modes.h"
#include "platform/io/io_bus.h"
#include "platform/machine/machine_config.h"
#include "platform/memory/memory.h"

namespace pc {

// A 6845-style CRT controller (the EGA/VGA's has more registers at the same ports).
struct Crtc {
  uint8_t index = 0;
  std::array<uint8_t, 32> regs{};

  uint16_t start_address() const { return uint16_t(regs[0x0C] << 8 | regs[0x0D]); }
  uint16_t cursor_address() const { return uint16_t(regs[0x0E] << 8 | regs[0x0F]); }
  void set_word(int high_register, uint16_t value) {
    regs[high_register] = uint8_t(value >> 8);
    regs[high_register + 1] = uint8_t(value);
  }
};

// The two cards a PC can have: the main (colour-capable) one and a monochrome one.
enum class Display : uint8_t { kMain, kMono };

class VideoCard final : public PortHandler {
 public:
  using Clock = std::function<uint64_t()>;  // machine time in PIT ticks

  VideoCard(const MachineConfig& config, Memory& memory, Clock clock);
  void attach(IoBus& io);

  AdapterKind adapter() const { return adapter_; }
  bool ega_or_vga() const { return adapter_ == AdapterKind::kEga || adapter_ == AdapterKind::kVga; }
  bool vga() const { return adapter_ == AdapterKind::kVga; }
  bool has_main() const { return adapter_ != AdapterKind::kMda && adapter_ != AdapterKind::kHercules; }
  bool has_mono_card() const { return mono_kind_ != MonoKind::kNone; }
  bool mono_is_hercules() const { return mono_kind_ == MonoKind::kHercules; }

  // ---- Registers -------------------------------------------------------------------
  Crtc& crtc(Display display) { return display == Display::kMain ? main_crtc_ : mono_crtc_; }
  const Crtc& crtc(Display display) const { return display == Display::kMain ? main_crtc_ : mono_crtc_; }
  // CGA/MCGA 3D8h, or the monochrome card's 3B8h.
  uint8_t& mode_control(Display display) { return display == Display::kMain ? cga_mode_ : mono_mode_; }
  uint8_t mode_control(Display display) const { return display == Display::kMain ? cga_mode_ : mono_mode_; }
  uint8_t& color_select() { return cga_color_; }
  uint8_t color_select() const { return cga_color_; }
  uint8_t hercules_config() const { return hercules_config_; }

  uint8_t misc_output() const { return misc_output_; }
  void set_misc_output(uint8_t value);
  uint8_t sequencer(int index) const { return seq_[index & 7]; }
  void set_sequencer(int index, uint8_t value);
  uint8_t graphics(int index) const { return access_.gc[index % 9]; }
  void set_graphics(int index, uint8_t value);
  uint8_t attribute(int index) const { return attr_[index % attr_.size()]; }
  void set_attribute(int index, uint8_t value) { attr_[index % attr_.size()] = value; }
  // DAC colour registers, 6 bits per component.
  std::array<uint8_t, 3> dac(int index) const;
  void set_dac(int index, uint8_t red, uint8_t green, uint8_t blue);
  uint8_t pel_mask() const { return pel_mask_; }
  void set_pel_mask(uint8_t value) { pel_mask_ = value; }

  // ---- Memory ----------------------------------------------------------------------
  // Re-decides which pages of A0000h-BFFFFh are RAM, planes or unmapped, after a change
  // of mode or of the registers that select the memory map.
  void remap();
  // The main card's graphics memory (planes interleaved, or bytes in order for packed
  // modes); empty on CGA and MCGA, whose memory is plain RAM.
  std::vector<uint8_t>& video_ram() { return vram_; }
  const std::vector<uint8_t>& video_ram() const { return vram_; }
  // Packed modes whose memory is larger than the 64 KB window (VESA): selects the part seen.
  void set_bank(uint32_t bank);
  uint32_t bank() const { return bank_; }
  // Packed-mode memory by linear offset, wherever the bank window stands.
  uint8_t packed_byte(uint32_t offset) const;
  void set_packed_byte(uint32_t offset, uint8_t value);
  // Clears the main card's graphics memory (all planes and banks) to zero.
  void clear_graphics_memory();
  // Bytes from one row of pixels of `mode` to the next: on the EGA/VGA as the CRT
  // controller's offset register sets them (words, or double words when chained).
  uint32_t line_bytes(const VideoMode& mode) const;
  // The first byte shown in the packed modes: beyond the CRT controller's 16 bits, as a
  // VESA card keeps it for its display start.
  uint32_t packed_start() const { return packed_start_; }
  void set_packed_start(uint32_t offset) { packed_start_ = offset; }

  // ---- What the picture is made from -------------------------------------------------
  // Grows with every change to the card's own memory (planes, banks not in the CPU's
  // window, fonts) and to its memory map; the RAM that programs write directly is not
  // counted.
  uint64_t memory_changes() const { return memory_changes_ + planar_.writes(); }
  // Appends every register the picture depends on.
  void append_display_registers(std::vector<uint8_t>& out) const;

  // ---- Character generator -----------------------------------------------------------
  // Scan line `line` (0-31) of character `ch` in font block `block` of `display`: plane
  // 2 of the EGA (blocks 0-3) and VGA (0-7), the MCGA's font memory (0-7), the character
  // ROM of the CGA (8x8) and the monochrome cards (8x14). Writes reach the main card's.
  uint8_t glyph_line(Display display, int block, uint8_t ch, int line) const;
  void set_glyph_line(int block, uint8_t ch, int line, uint8_t bits);

  // ---- Time ------------------------------------------------------------------------
  // PIT ticks per refresh of `display`.
  uint32_t frame_ticks(Display display) const;
  uint8_t color_status();  // 3DAh, or 3BAh of an EGA/VGA in a monochrome mode
  uint8_t mono_status();   // 3BAh of an MDA or Hercules card

  // PortHandler
  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

 private:
  enum class MonoKind : uint8_t { kNone, kMda, kHercules };
  // The memory kind of the main card's window.
  enum class Access : uint8_t { kPlain, kBankedRam, kPlanes };

  bool main_decodes_mono_ports() const { return ega_or_vga() && (misc_output_ & 1) == 0 && !has_mono_card(); }
  bool main_decodes_color_ports() const;
  uint8_t mono_card_in(uint16_t port);
  void mono_card_out(uint16_t port, uint8_t value);
  uint8_t cga_in(uint16_t port);
  void cga_out(uint16_t port, uint8_t value);
  uint8_t ega_vga_in(uint16_t port);
  void ega_vga_out(uint16_t port, uint8_t value);
  uint8_t crtc_in(Crtc& crtc, uint16_t port) const;
  void crtc_out(Crtc& crtc, uint16_t port, uint8_t value);
  struct MapPlan {
    uint32_t begin = 0, end = 0;  // the main card's window
    Access access = Access::kPlain;
    uint32_t bank = 0;
    bool hercules_page1 = false;
    bool operator==(const MapPlan&) const = default;
  };
  MapPlan plan() const;
  void store_bank_window();
  // Whether packed-mode byte `offset` is the one the CPU's window shows now (in RAM).
  bool in_bank_window(uint32_t offset) const;
  uint64_t status_read_time();
  uint32_t glyph_plane_offset(int block, uint8_t ch, int line) const;

  AdapterKind adapter_;
  MonoKind mono_kind_ = MonoKind::kNone;
  Memory& memory_;
  Clock clock_;
  uint64_t status_time_ = 0;  // the card's time at the last status read

  Crtc main_crtc_, mono_crtc_;
  uint8_t cga_mode_ = 0x29, cga_color_ = 0x30, mono_mode_ = 0x29, hercules_config_ = 0;
  uint8_t misc_output_ = 0x67, seq_index_ = 0, gc_index_ = 0, attr_index_ = 0, feature_control_ = 0;
  bool attr_expect_data_ = false;
  std::array<uint8_t, 8> seq_{};
  PlaneAccessRegisters access_;
  std::array<uint8_t, 0x15> attr_{};
  std::array<uint8_t, 768> dac_{};
  uint8_t pel_mask_ = 0xFF, dac_write_index_ = 0, dac_read_index_ = 0, dac_component_ = 0;
  bool dac_reading_ = false;

  std::vector<uint8_t> vram_;
  std::vector<uint8_t> mcga_font_;  // the MCGA's character generator: 8 blocks of 256 x 32 lines
  PlanarMemory planar_;
  uint32_t bank_ = 0;
  uint32_t packed_start_ = 0;
  bool bank_window_loaded_ = false;  // RAM at A0000h holds vram_ from bank_ * 64 KB
  bool mapped_ = false;
  MapPlan current_plan_;
  uint64_t memory_changes_ = 0;
};

}  // namespace pc
