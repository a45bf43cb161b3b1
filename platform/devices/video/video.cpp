#include "platform/devices/video/video.h"

#include <algorithm>
#include <array>

#include "platform/devices/video/font_data.h"
#include "platform/devices/video/video_bios.h"
#include "platform/devices/video/video_card.h"
#include "platform/devices/video/video_rom.h"
#include "platform/machine/machine.h"

namespace pc {

namespace {
constexpr uint8_t kVideoVector = 0x10;
constexpr uint8_t kRetf = 0xCB;

// The ROM tables: in the option ROM at C000h on the EGA and VGA; the MCGA's BIOS, like
// the CGA's and the monochrome cards', keeps its fonts in the system ROM.
VideoRomTables place_rom(Machine& machine, const MachineConfig& config) {
  Memory& memory = machine.memory();
  const bool option_rom = config.adapter == AdapterKind::kEga || config.adapter == AdapterKind::kVga;
  VideoRomTables tables;
  if (option_rom) {
    VideoRom rom = build_video_rom(config.adapter, config.vesa);
    memory.load(kVideoRomBase, rom.bytes.data(), rom.bytes.size());
    memory.set_kind(kVideoRomBase, kVideoRomBase + kVideoRomSize, Memory::PageKind::kRom);
    tables = rom.tables;
  } else {
    memory.set_kind(kVideoRomBase, kVideoRomBase + kVideoRomSize, Memory::PageKind::kUnmapped);
    tables.font8x8 = machine.add_rom_data(kFont8x8);
    tables.font8x14 = tables.font8x16 = tables.font8x8;
    if (config.adapter == AdapterKind::kMcga) {
      tables.font8x14 = tables.font8x16 = machine.add_rom_data(kFont8x16);
      tables.alternate = machine.add_rom_data(std::array<uint8_t, 1>{0});
    }
  }
  return tables;
}
}  // namespace

Video::Video(Machine& machine) : machine_(machine) {
  const MachineConfig& config = machine.config();
  card_ = std::make_unique<VideoCard>(config, machine.memory(), [&machine] { return machine.now(); });
  card_->attach(machine.io());
  VideoRomTables tables = place_rom(machine, config);
  if (config.adapter == AdapterKind::kVga && config.vesa) {
    tables.vesa_window = machine.add_rom_stub([this] { bios_->vesa_window_control(machine_.cpu().regs()); },
                                              std::array<uint8_t, 1>{kRetf});
  }
  bios_ = std::make_unique<VideoBios>(*card_, machine.memory(), machine.config(), tables);
  machine.install_interrupt_service(kVideoVector, [this] { bios_->interrupt_10h(machine_.cpu().regs()); });
  bios_->power_on();
}

Video::~Video() = default;

bool Video::showing_text() const {
  const Display display = bios_->active_display();
  if (display == Display::kMono && card_->mono_is_hercules() && (card_->mode_control(Display::kMono) & 0x02))
    return false;  // Hercules graphics, switched on through 3B8h
  return bios_->mode().text();
}

Video::VisiblePage Video::visible_page() const {
  const VideoMode& m = bios_->mode();
  const Display display = bios_->active_display();
  VisiblePage page;
  page.window_base = m.window;
  page.window_size = display == Display::kMono && !card_->mono_is_hercules() ? 0x1000
                     : machine_.config().adapter == AdapterKind::kCga && display == Display::kMain ? 0x4000
                                                                                                  : 0x8000;
  page.start_offset = (card_->crtc(display).start_address() * 2u) % page.window_size;
  page.columns = m.columns;
  page.rows = m.rows;
  return page;
}

TextScreen Video::text_screen() const {
  TextScreen screen;
  const VideoMode& m = bios_->mode();
  const Display display = bios_->active_display();
  screen.bios_mode = m.number < 0x100 ? uint8_t(m.number) : 0xFF;
  screen.monochrome = m.monochrome;
  screen.columns = m.columns;
  screen.rows = m.rows;
  if (card_->ega_or_vga() && display == Display::kMain)
    screen.blink_enabled = card_->attribute(0x10) & 0x08;
  else
    screen.blink_enabled = card_->mode_control(display) & 0x20;
  if (!showing_text()) {
    screen.text_mode = false;
    screen.cursor_visible = false;
    return screen;
  }
  const VisiblePage page = visible_page();
  const uint8_t* ram = machine_.memory().raw();
  const size_t cells = size_t(page.columns) * page.rows;
  screen.characters.resize(cells);
  screen.attributes.resize(cells);
  for (size_t i = 0; i < cells; ++i) {
    screen.characters[i] = ram[page.window_base + (page.start_offset + i * 2) % page.window_size];
    screen.attributes[i] = ram[page.window_base + (page.start_offset + i * 2 + 1) % page.window_size];
  }
  const Crtc& crtc = card_->crtc(display);
  screen.cursor_start = crtc.regs[0x0A] & 0x1F;
  screen.cursor_end = crtc.regs[0x0B] & 0x1F;
  const uint32_t window_cells = page.window_size / 2;
  const uint32_t from_start = (crtc.cursor_address() + window_cells - page.start_offset / 2) % window_cells;
  const bool disabled = (crtc.regs[0x0A] & 0x60) == 0x20 || (card_->vga() && (crtc.regs[0x0A] & 0x20));
  screen.cursor_visible = !disabled && screen.cursor_start <= screen.cursor_end && from_start < cells;
  if (from_start < cells) {
    screen.cursor_row = int(from_start / page.columns);
    screen.cursor_column = int(from_start % page.columns);
  }
  return screen;
}

std::vector<uint8_t> Video::raw_text_page() const {
  if (!showing_text()) return {};
  const VisiblePage page = visible_page();
  std::vector<uint8_t> bytes(size_t(page.columns) * page.rows * 2);
  const uint8_t* ram = machine_.memory().raw();
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = ram[page.window_base + (page.start_offset + i) % page.window_size];
  return bytes;
}

ScreenPicture Video::picture() const {
  return picture_at(machine_.now() / card_->frame_ticks(bios_->active_display()));
}

void Video::picture_inputs(std::vector<uint8_t>& out) const {
  picture_inputs_at(machine_.now() / card_->frame_ticks(bios_->active_display()), out);
}

void Video::picture_inputs_at(uint64_t frame, std::vector<uint8_t>& out) const {
  out.clear();
  const auto add_number = [&out](uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(value >> (8 * i)));
  };
  card_->append_display_registers(out);
  add_number(card_->memory_changes());
  add_number(uint64_t(bios_->mode().number) << 8 | uint8_t(bios_->active_display()));
  const TextScreen text = text_screen();
  if (text.text_mode) {
    out.insert(out.end(), text.characters.begin(), text.characters.end());
    out.insert(out.end(), text.attributes.begin(), text.attributes.end());
    add_number(uint64_t(text.cursor_row) << 32 | uint32_t(text.cursor_column));
    const bool blinking = text.blink_enabled && std::any_of(text.attributes.begin(), text.attributes.end(),
                                                            [](uint8_t attribute) { return attribute & 0x80; });
    add_number(text.cursor_visible ? frame / kCursorBlinkFrames : 0);
    add_number(blinking ? frame / kCharacterBlinkFrames : 0);
  } else {
    // Packed and CGA-style modes lie in RAM here (planes are counted by the card).
    const uint8_t* ram = machine_.memory().raw();
    out.insert(out.end(), ram + 0xA0000, ram + 0xC0000);
  }
}

ScreenPicture Video::picture_at(uint64_t frame) const {
  return render_screen(*card_, *bios_, machine_.memory(), text_screen(), frame);
}

}  // namespace pc
