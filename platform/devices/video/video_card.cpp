#include "platform/devices/video/video_card.h"

#include <algorithm>
#include <cstring>

#include "platform/devices/video/font_data.h"

namespace pc {

namespace {
constexpr uint32_t kBankSize = 0x10000;
constexpr uint32_t kWindowA = 0xA0000;

// Retrace timing in PIT ticks (1,193,182 per second).
struct Timing {
  uint32_t frame;       // one refresh
  uint32_t line;        // one scan line
  uint32_t vertical;    // the part of a frame spent in vertical retrace
};
constexpr Timing kVgaTiming{17045, 38, 850};     // 70 Hz, 31.5 kHz
constexpr Timing kCgaTiming{19912, 76, 1000};    // 60 Hz, 15.7 kHz
constexpr Timing kMonoTiming{23864, 65, 1200};   // 50 Hz, 18.4 kHz
// How far polling may move a status port's time ahead of the machine's clock.
constexpr uint64_t kStatusLead = 8 * kMonoTiming.frame;

struct RetraceState {
  bool vertical;
  bool horizontal;
};

RetraceState retrace_at(uint64_t now, const Timing& t) {
  const bool vertical = now % t.frame >= t.frame - t.vertical;
  const bool horizontal = now % t.line >= t.line - t.line / 5;
  return {vertical, horizontal};
}
}  // namespace

VideoCard::VideoCard(const MachineConfig& config, Memory& memory, Clock clock)
    : adapter_(config.adapter), memory_(memory), clock_(std::move(clock)), planar_(vram_, access_) {
  if (adapter_ == AdapterKind::kMda) mono_kind_ = MonoKind::kMda;
  if (adapter_ == AdapterKind::kHercules) mono_kind_ = MonoKind::kHercules;
  if (adapter_ == AdapterKind::kVga) {
    if (config.second_display == SecondDisplay::kMda) mono_kind_ = MonoKind::kMda;
    if (config.second_display == SecondDisplay::kHercules) mono_kind_ = MonoKind::kHercules;
  }
  if (adapter_ == AdapterKind::kEga) vram_.assign(256 * 1024, 0);
  if (adapter_ == AdapterKind::kVga) vram_.assign(config.vesa ? 1024 * 1024 : 256 * 1024, 0);
  if (adapter_ == AdapterKind::kMcga) mcga_font_.assign(8 * 256 * 32, 0);
  access_.gc[8] = 0xFF;
}

void VideoCard::attach(IoBus& io) {
  io.attach(0x3B0, 0x3BB, this);
  if (mono_is_hercules()) io.attach(0x3BF, 0x3BF, this);
  if (ega_or_vga() || adapter_ == AdapterKind::kMcga) io.attach(0x3C0, 0x3CF, this);
  io.attach(0x3D0, 0x3DF, this);
}

// ---- Registers ---------------------------------------------------------------------

void VideoCard::set_misc_output(uint8_t value) { misc_output_ = value; }

void VideoCard::set_sequencer(int index, uint8_t value) {
  seq_[index & 7] = value;
  if ((index & 7) == 2) access_.map_mask = value & 0x0F;
  if ((index & 7) == 4) remap();
}

void VideoCard::set_graphics(int index, uint8_t value) {
  if (index > 8) return;
  access_.gc[index] = value;
  if (index == 5 || index == 6) remap();
}

std::array<uint8_t, 3> VideoCard::dac(int index) const {
  const int i = (index & 0xFF) * 3;
  return {dac_[i], dac_[i + 1], dac_[i + 2]};
}

void VideoCard::set_dac(int index, uint8_t red, uint8_t green, uint8_t blue) {
  const int i = (index & 0xFF) * 3;
  dac_[i] = red & 0x3F;
  dac_[i + 1] = green & 0x3F;
  dac_[i + 2] = blue & 0x3F;
}

// ---- Memory ------------------------------------------------------------------------

VideoCard::MapPlan VideoCard::plan() const {
  MapPlan p;
  p.hercules_page1 = mono_is_hercules() && !has_main() && (hercules_config_ & 2);
  switch (adapter_) {
    case AdapterKind::kCga:
      p.begin = 0xB8000, p.end = 0xC0000;
      break;
    case AdapterKind::kMcga:
      p.begin = 0xA0000, p.end = 0xC0000;  // 64 KB at A0000h, the CGA view at B8000h
      break;
    case AdapterKind::kEga:
    case AdapterKind::kVga: {
      static constexpr uint32_t kBegin[] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
      static constexpr uint32_t kEnd[] = {0xC0000, 0xB0000, 0xB8000, 0xC0000};
      const int map = (access_.gc[6] >> 2) & 3;
      p.begin = kBegin[map], p.end = kEnd[map];
      if (access_.gc[5] & 0x10) {
        // Odd/even addressing: text, and the CGA's four-colour modes. Without it the
        // planes show even in a text mode, as programs that load fonts need.
        p.access = Access::kPlain;
      } else if (seq_[4] & 0x08) {
        p.access = Access::kBankedRam;  // chain 4: mode 13h and the VESA packed modes
        p.end = std::min(p.begin + kBankSize, p.end);  // the 32 KB maps at B0000h and B8000h show less
        p.bank = bank_;
      } else {
        p.access = Access::kPlanes;
        p.bank = bank_;
      }
      break;
    }
    case AdapterKind::kMda:
    case AdapterKind::kHercules:
      break;
  }
  return p;
}

void VideoCard::remap() {
  const MapPlan next = plan();
  if (mapped_ && next == current_plan_) return;
  ++memory_changes_;
  store_bank_window();
  memory_.set_kind(0xA0000, 0xC0000, Memory::PageKind::kUnmapped);
  if (next.end > next.begin) {
    if (next.access == Access::kPlanes) {
      planar_.set_window(next.begin, next.bank * kBankSize);
      memory_.map_device(next.begin, next.end, &planar_);
    } else {
      memory_.set_kind(next.begin, next.end, Memory::PageKind::kRam);
    }
    if (next.access == Access::kBankedRam) {
      const uint32_t from = (next.bank * kBankSize) % vram_.size();
      std::memcpy(memory_.raw() + next.begin, vram_.data() + from, next.end - next.begin);
      bank_window_loaded_ = true;
    }
  }
  // A monochrome card owns B0000h-B7FFFh; a lone Hercules card can add B8000h-BFFFFh.
  if (has_mono_card()) memory_.set_kind(0xB0000, 0xB8000, Memory::PageKind::kRam);
  if (next.hercules_page1) memory_.set_kind(0xB8000, 0xC0000, Memory::PageKind::kRam);
  current_plan_ = next;
  mapped_ = true;
}

void VideoCard::store_bank_window() {
  if (!bank_window_loaded_) return;
  const uint32_t to = (current_plan_.bank * kBankSize) % vram_.size();
  std::memcpy(vram_.data() + to, memory_.raw() + current_plan_.begin, current_plan_.end - current_plan_.begin);
  bank_window_loaded_ = false;
}

void VideoCard::set_bank(uint32_t bank) {
  const uint32_t banks = std::max<uint32_t>(1, uint32_t(vram_.size() / kBankSize));
  bank_ = bank % banks;
  remap();
}

bool VideoCard::in_bank_window(uint32_t offset) const {
  return bank_window_loaded_ && offset / kBankSize == current_plan_.bank &&
         offset % kBankSize < current_plan_.end - current_plan_.begin;
}

uint8_t VideoCard::packed_byte(uint32_t offset) const {
  if (vram_.empty()) return memory_.raw()[kWindowA + (offset & 0xFFFF)];
  offset %= vram_.size();
  if (in_bank_window(offset)) return memory_.raw()[current_plan_.begin + offset % kBankSize];
  return vram_[offset];
}

void VideoCard::set_packed_byte(uint32_t offset, uint8_t value) {
  ++memory_changes_;
  if (vram_.empty()) {
    memory_.raw()[kWindowA + (offset & 0xFFFF)] = value;
    return;
  }
  offset %= vram_.size();
  if (in_bank_window(offset))
    memory_.raw()[current_plan_.begin + offset % kBankSize] = value;
  else
    vram_[offset] = value;
}

void VideoCard::clear_graphics_memory() {
  ++memory_changes_;
  std::fill(vram_.begin(), vram_.end(), 0);
  if (bank_window_loaded_) std::memset(memory_.raw() + current_plan_.begin, 0, current_plan_.end - current_plan_.begin);
  if (adapter_ == AdapterKind::kMcga) std::memset(memory_.raw() + kWindowA, 0, kBankSize);
}

uint32_t VideoCard::line_bytes(const VideoMode& mode) const {
  if (ega_or_vga() && mode.layout == ModeLayout::kPlanar) return main_crtc_.regs[0x13] * 2u;
  if (ega_or_vga() && mode.layout == ModeLayout::kPacked) return main_crtc_.regs[0x13] * 8u;
  return mode.bytes_per_line();
}

void VideoCard::append_display_registers(std::vector<uint8_t>& out) const {
  const auto add = [&out](const auto& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); };
  add(main_crtc_.regs);
  add(mono_crtc_.regs);
  add(seq_);
  add(access_.gc);
  add(attr_);
  add(dac_);
  add(std::array<uint8_t, 6>{cga_mode_, cga_color_, mono_mode_, hercules_config_, misc_output_, pel_mask_});
  for (const uint32_t value : {bank_, packed_start_})
    add(std::array<uint8_t, 4>{uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
}

// ---- Character generator -------------------------------------------------------------

// Font blocks lie 16 KB apart in plane 2; the VGA's blocks 4-7 sit 8 KB above blocks 0-3.
uint32_t VideoCard::glyph_plane_offset(int block, uint8_t ch, int line) const {
  const int b = block & (vga() ? 7 : 3);
  return uint32_t((b & 3) * 0x4000 + (b >> 2) * 0x2000 + ch * 32 + (line & 31));
}

uint8_t VideoCard::glyph_line(Display display, int block, uint8_t ch, int line) const {
  if (display == Display::kMono && has_mono_card()) return line < 14 ? kFont8x14[ch * 14 + line] : 0;
  if (ega_or_vga()) return vram_[glyph_plane_offset(block, ch, line) * 4 + 2];
  if (adapter_ == AdapterKind::kMcga) return mcga_font_[((block & 7) * 256 + ch) * 32 + (line & 31)];
  if (adapter_ == AdapterKind::kCga) return line < 8 ? kFont8x8[ch * 8 + line] : 0;
  return line < 14 ? kFont8x14[ch * 14 + line] : 0;
}

void VideoCard::set_glyph_line(int block, uint8_t ch, int line, uint8_t bits) {
  ++memory_changes_;
  if (ega_or_vga())
    vram_[glyph_plane_offset(block, ch, line) * 4 + 2] = bits;
  else if (adapter_ == AdapterKind::kMcga)
    mcga_font_[((block & 7) * 256 + ch) * 32 + (line & 31)] = bits;
}

// ---- Status ports ------------------------------------------------------------------

// A status read is an ISA bus cycle of about a microsecond however fast the processor
// runs, and probes count on that: the Hercules test watches bit 7 of 3BAh over 65,536
// reads for a frame to pass. So each read moves the card's time on by at least a tick,
// never more than a little ahead of the clock, so that retrace-paced programs keep pace.
uint64_t VideoCard::status_read_time() {
  const uint64_t now = clock_();
  status_time_ = std::clamp(status_time_ + 1, now, now + kStatusLead);
  return status_time_;
}

uint32_t VideoCard::frame_ticks(Display display) const {
  if (display == Display::kMono && has_mono_card()) return kMonoTiming.frame;
  return (adapter_ == AdapterKind::kVga || adapter_ == AdapterKind::kMcga) ? kVgaTiming.frame : kCgaTiming.frame;
}

uint8_t VideoCard::color_status() {
  const Timing& t = (adapter_ == AdapterKind::kVga || adapter_ == AdapterKind::kMcga) ? kVgaTiming : kCgaTiming;
  const RetraceState r = retrace_at(status_read_time(), t);
  return uint8_t((r.vertical || r.horizontal ? 0x01 : 0) | (r.vertical ? 0x08 : 0));
}

uint8_t VideoCard::mono_status() {
  const uint64_t now = status_read_time();
  const RetraceState r = retrace_at(now, kMonoTiming);
  uint8_t value = uint8_t((r.horizontal ? 0x01 : 0) | ((now / 3) & 1 ? 0x08 : 0));
  if (mono_is_hercules()) {
    if (!r.vertical) value |= 0x80;  // bits 4-6 read 000: a plain Hercules Graphics Card
  } else {
    value |= 0xF0;  // an MDA leaves the upper bits high
  }
  return value;
}

// ---- Port decoding -----------------------------------------------------------------

bool VideoCard::main_decodes_color_ports() const {
  if (adapter_ == AdapterKind::kCga || adapter_ == AdapterKind::kMcga) return true;
  return ega_or_vga() && (misc_output_ & 1);
}

uint8_t VideoCard::in(uint16_t port) {
  if (port >= 0x3B0 && port <= 0x3BF) {
    if (has_mono_card()) return mono_card_in(port);
    if (main_decodes_mono_ports()) return ega_vga_in(port);
    return 0xFF;
  }
  if (port >= 0x3D0 && port <= 0x3DF) {
    if (!main_decodes_color_ports()) return 0xFF;
    return ega_or_vga() ? ega_vga_in(port) : cga_in(port);
  }
  return ega_vga_in(port);
}

void VideoCard::out(uint16_t port, uint8_t value) {
  if (port >= 0x3B0 && port <= 0x3BF) {
    if (has_mono_card()) mono_card_out(port, value);
    else if (main_decodes_mono_ports()) ega_vga_out(port, value);
    return;
  }
  if (port >= 0x3D0 && port <= 0x3DF) {
    if (!main_decodes_color_ports()) return;
    if (ega_or_vga()) ega_vga_out(port, value);
    else cga_out(port, value);
    return;
  }
  ega_vga_out(port, value);
}

uint8_t VideoCard::crtc_in(Crtc& crtc, uint16_t port) const {
  if ((port & 1) == 0) return vga() ? crtc.index : 0xFF;
  return crtc.regs[crtc.index & 0x1F];
}

void VideoCard::crtc_out(Crtc& crtc, uint16_t port, uint8_t value) {
  if ((port & 1) == 0) crtc.index = value & 0x1F;
  else crtc.regs[crtc.index & 0x1F] = value;
}

uint8_t VideoCard::mono_card_in(uint16_t port) {
  if (port <= 0x3B7) return crtc_in(mono_crtc_, port);
  if (port == 0x3BA) return mono_status();
  return 0xFF;
}

void VideoCard::mono_card_out(uint16_t port, uint8_t value) {
  if (port <= 0x3B7) return crtc_out(mono_crtc_, port, value);
  if (port == 0x3B8) {
    if (mono_is_hercules()) {
      if (!(hercules_config_ & 1)) value &= uint8_t(~0x02);  // graphics not allowed
      if (!(hercules_config_ & 2)) value &= uint8_t(~0x80);  // page 1 not enabled
    }
    mono_mode_ = value;
  } else if (port == 0x3BF && mono_is_hercules()) {
    hercules_config_ = value & 3;
    remap();
  }
}

uint8_t VideoCard::cga_in(uint16_t port) {
  if (port <= 0x3D7) return crtc_in(main_crtc_, port);
  if (port == 0x3DA) return color_status();
  return 0xFF;
}

void VideoCard::cga_out(uint16_t port, uint8_t value) {
  if (port <= 0x3D7) return crtc_out(main_crtc_, port, value);
  if (port == 0x3D8) cga_mode_ = value;
  if (port == 0x3D9) cga_color_ = value;
}

uint8_t VideoCard::ega_vga_in(uint16_t port) {
  const bool readable = vga();  // the EGA's registers are write-only
  switch (port) {
    case 0x3B4: case 0x3B5: case 0x3D4: case 0x3D5:
      return readable ? crtc_in(main_crtc_, port) : 0xFF;
    case 0x3BA: case 0x3DA:
      attr_expect_data_ = false;
      return color_status();
    case 0x3C0: return readable ? attr_index_ : 0xFF;
    case 0x3C1: return readable ? attr_[attr_index_ % attr_.size()] : 0xFF;
    case 0x3C2: return 0x10;  // input status 0: switch sense
    case 0x3C4: return readable ? seq_index_ : 0xFF;
    case 0x3C5: return readable ? seq_[seq_index_ & 7] : 0xFF;
    case 0x3C6: return pel_mask_;
    case 0x3C7: return dac_reading_ ? 0x03 : 0x00;
    case 0x3C8: return dac_write_index_;
    case 0x3C9: {
      const uint8_t v = dac_[dac_read_index_ * 3 + dac_component_];
      if (++dac_component_ == 3) dac_component_ = 0, ++dac_read_index_;
      return v;
    }
    case 0x3CA: return readable ? feature_control_ : 0xFF;
    case 0x3CC: return readable ? misc_output_ : 0xFF;
    case 0x3CE: return readable ? gc_index_ : 0xFF;
    case 0x3CF: return readable && gc_index_ <= 8 ? access_.gc[gc_index_] : 0xFF;
    default: return 0xFF;
  }
}

void VideoCard::ega_vga_out(uint16_t port, uint8_t value) {
  if (adapter_ == AdapterKind::kMcga && (port < 0x3C6 || port > 0x3C9)) return;
  switch (port) {
    case 0x3B4: case 0x3B5: case 0x3D4: case 0x3D5:
      return crtc_out(main_crtc_, port, value);
    case 0x3BA: case 0x3DA: feature_control_ = value; return;
    case 0x3C0:
      if (!attr_expect_data_) attr_index_ = value & 0x3F;
      else if ((attr_index_ & 0x1F) < attr_.size()) attr_[attr_index_ & 0x1F] = value;
      attr_expect_data_ = !attr_expect_data_;
      return;
    case 0x3C2: set_misc_output(value); return;
    case 0x3C4: seq_index_ = value; return;
    case 0x3C5: set_sequencer(seq_index_, value); return;
    case 0x3C6: pel_mask_ = value; return;
    case 0x3C7: dac_read_index_ = value, dac_component_ = 0, dac_reading_ = true; return;
    case 0x3C8: dac_write_index_ = value, dac_component_ = 0, dac_reading_ = false; return;
    case 0x3C9:
      dac_[dac_write_index_ * 3 + dac_component_] = value & 0x3F;
      if (++dac_component_ == 3) dac_component_ = 0, ++dac_write_index_;
      return;
    case 0x3CE: gc_index_ = value; return;
    case 0x3CF: set_graphics(gc_index_, value); return;
    default: return;
  }
}

}  // namespace pc
