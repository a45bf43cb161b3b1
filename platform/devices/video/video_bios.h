// The video BIOS: interrupt 10h for every adapter, with the VESA BIOS on the VGA, and
// the video fields of the BIOS data area. It drives the hardware through VideoCard's
// registers and memory, as a ROM BIOS drives its card.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/cpu/registers.h"
#include "platform/devices/video/light_pen.h"
#include "platform/devices/video/video_card.h"
#include "platform/devices/video/video_modes.h"
#include "platform/machine/machine.h"

namespace pc {

// Where the video ROM's tables lie.
struct VideoRomTables {
  FarPtr font8x8;        // 256 glyphs
  FarPtr font8x14;       // 256 glyphs (EGA, VGA)
  FarPtr font8x16;       // 256 glyphs (MCGA, VGA)
  FarPtr alternate;      // the 9-dot alternates: an empty list
  FarPtr vesa_oem;       // VESA OEM string
  FarPtr vesa_modes;     // VESA mode list
  FarPtr vesa_window;    // far-callable window control (4F05h)
};

// BIOS data area offsets (segment 40h) of the video fields.
namespace bda {
constexpr uint32_t kBase = 0x400;
constexpr uint32_t kEquipment = 0x10, kMode = 0x49, kColumns = 0x4A, kPageSize = 0x4C,
                   kPageOffset = 0x4E, kCursorPositions = 0x50, kCursorShape = 0x60,
                   kActivePage = 0x62, kCrtcPort = 0x63, kModeControl = 0x65, kPalette = 0x66,
                   kRows = 0x84, kCharHeight = 0x85, kEgaInfo = 0x87, kEgaSwitches = 0x88,
                   kVgaFlags = 0x89, kDccIndex = 0x8A;
}  // namespace bda

class VideoBios {
 public:
  VideoBios(VideoCard& card, Memory& memory, const MachineConfig& config, const VideoRomTables& rom);

  // Power-on: the initial mode (3, or 7 with only a monochrome card) with a clear screen.
  void power_on();
  // Interrupt 10h with the caller's registers.
  void interrupt_10h(Registers& r);
  // The VESA window function, reached by a far call as well as through 4F05h.
  void vesa_window_control(Registers& r);

  Display active_display() const { return active_; }
  // The mode the active display shows now.
  const VideoMode& mode() const { return mode_; }
  uint16_t vesa_mode() const { return vesa_mode_; }
  // The bells the teletype has rung (character 7, which DOS's console output and BEEP
  // reach): a front end without the PC's speaker rings its own for them.
  uint64_t bells() const { return bells_; }
  // The light pen: where it is held against the screen with its switch down, or nothing.
  // Function 04h reports a trigger only while it is.
  void set_light_pen(std::optional<LightPenSpot> spot) { light_pen_ = spot; }

 private:
  void read_light_pen(Registers& r) const;
  // ---- the BIOS data area ----
  uint8_t bda8(uint32_t offset) const { return memory_.read8(bda::kBase + offset); }
  uint16_t bda16(uint32_t offset) const { return memory_.read16(bda::kBase + offset); }
  void set_bda8(uint32_t offset, uint8_t v) { memory_.write8(bda::kBase + offset, v); }
  void set_bda16(uint32_t offset, uint16_t v) { memory_.write16(bda::kBase + offset, v); }
  bool has_ega_bios() const { return card_.ega_or_vga() && active_ == Display::kMain; }
  bool has_vga_bios() const { return card_.vga() || config_.adapter == AdapterKind::kMcga; }

  // ---- modes (video_bios.cpp) ----
  bool set_mode(uint8_t requested);
  bool set_vesa_mode(uint16_t number, bool keep_memory);
  void program_mode(const VideoMode& m, Display display, bool keep_memory);
  void program_ega_vga(const VideoMode& m);
  void load_default_palette(const VideoMode& m);
  void set_mode_data_area(const VideoMode& m, Display display, bool keep_memory);
  void clear_mode_memory(const VideoMode& m, Display display);
  void set_cursor_shape(uint16_t shape);
  void apply_cursor_shape();
  void set_cursor_position(uint8_t page, uint8_t row, uint8_t column);
  void set_active_page(uint8_t page);
  void set_text_geometry(uint8_t char_height, uint8_t rows);
  // The ROM font of `height` (8, 14 or 16) into character generator block `block`.
  void load_rom_font(int block, uint8_t height);

  // ---- text and pixels (video_bios_text.cpp) ----
  uint32_t page_base(uint8_t page) const;  // linear address of a text page
  uint16_t cursor(uint8_t page) const { return bda16(bda::kCursorPositions + (page & 7) * 2u); }
  uint8_t text_rows() const;
  void scroll(uint8_t page, bool up, uint8_t lines, uint8_t fill, uint8_t top, uint8_t left,
              uint8_t bottom, uint8_t right);
  void copy_cell(uint8_t page, uint8_t from_row, uint8_t to_row, uint8_t column);
  void fill_cell(uint8_t page, uint8_t row, uint8_t column, uint8_t fill);
  void write_cells(uint8_t page, uint8_t ch, uint8_t attribute, uint16_t count, bool with_attribute);
  uint16_t read_cell(uint8_t page) const;
  // `attribute` < 0 keeps the attribute already in a text cell.
  void teletype(uint8_t ch, uint8_t page, uint8_t color, int attribute);
  void write_string(Registers& r);
  void draw_glyph(uint8_t column, uint8_t row, uint8_t page, uint8_t ch, uint8_t color);
  uint8_t match_glyph(uint8_t column, uint8_t row, uint8_t page) const;
  uint32_t glyph_address(uint8_t ch) const;
  void set_pixel(uint8_t page, uint16_t x, uint16_t y, uint8_t color);
  uint8_t get_pixel(uint8_t page, uint16_t x, uint16_t y) const;

  // ---- palettes, fonts, information (video_bios_services.cpp) ----
  void palette_service(Registers& r);
  void cga_palette(Registers& r);
  void font_service(Registers& r);
  void alternate_select(Registers& r);
  void display_combination(Registers& r);

  // ---- VESA (video_bios_vesa.cpp) ----
  void vesa_service(Registers& r);
  void vesa_controller_info(Registers& r);
  void vesa_mode_info(Registers& r);
  void vesa_state(Registers& r);
  void vesa_scan_line_length(Registers& r);
  void vesa_display_start(Registers& r);

  VideoCard& card_;
  Memory& memory_;
  const MachineConfig& config_;
  VideoRomTables rom_;
  Display active_ = Display::kMain;
  VideoMode mode_;  // of the active display, as set (with its font height and rows)
  std::optional<LightPenSpot> light_pen_;
  uint16_t vesa_mode_ = 0;              // the VESA mode set, 0 if a BIOS mode is set
  uint16_t text_scan_lines_ = 400;      // chosen by 12h BL=30h for the next text mode
  std::array<uint8_t, 2> dcc_override_{};  // set by 1A01h
  bool dcc_overridden_ = false;
  uint64_t bells_ = 0;
};

}  // namespace pc
