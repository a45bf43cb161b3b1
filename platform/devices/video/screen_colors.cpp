#include "platform/devices/video/screen_colors.h"

namespace pc {

namespace {
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }
// A DAC component (6 bits) as 8 bits, 3Fh becoming FFh.
constexpr uint32_t dac8(uint8_t c) { return uint32_t(c << 2 | c >> 4); }
// One of the EGA's 64 colours: bits 0-2 blue, green, red at 2/3, bits 3-5 at 1/3.
uint32_t ega64_color(int v) {
  auto component = [v](int high, int low) { return uint32_t(((v >> high) & 1) * 0xAA + ((v >> low) & 1) * 0x55); };
  return rgb(component(2, 5), component(1, 4), component(0, 3));
}
}  // namespace

uint32_t rgbi_color(int number) {
  const uint32_t bright = (number & 8) ? 0x55 : 0;
  const uint32_t green = number == 6 ? 0x55 : ((number >> 1) & 1) * 0xAA + bright;
  return rgb(((number >> 2) & 1) * 0xAA + bright, green, (number & 1) * 0xAA + bright);
}

uint32_t ScreenColors::dac_color(int index) const {
  const auto c = card_.dac(index & card_.pel_mask());
  return rgb(dac8(c[0]), dac8(c[1]), dac8(c[2]));
}

uint32_t ScreenColors::attribute_color(int number) const {
  const uint8_t v = card_.attribute(number & card_.attribute(0x12) & 0x0F);
  if (mode_.monochrome) {  // the monochrome display: bit 3 video, bit 4 intensity
    return (v & 0x08) ? ((v & 0x10) ? kMonoBright : kMonoNormal) : kMonoOff;
  }
  if (card_.vga()) {
    const uint8_t mode = card_.attribute(0x10), select = card_.attribute(0x14);
    int index = (mode & 0x80) ? (v & 0x0F) | ((select & 0x03) << 4) : (v & 0x3F);
    index |= (select & 0x0C) << 4;
    return dac_color(index);
  }
  if (!mode_.text() && mode_.height == 200) return rgbi_color((v & 7) | ((v & 0x10) ? 8 : 0));
  return ega64_color(v);
}

uint32_t ScreenColors::color(int number) const {
  number &= 0x0F;
  if (card_.ega_or_vga()) return attribute_color(number);
  if (card_.adapter() == AdapterKind::kMcga) return dac_color(number);
  return rgbi_color(number);
}

uint32_t ScreenColors::cga_pixel(int value, int bits) const {
  if (card_.ega_or_vga()) return attribute_color(value);
  const uint8_t select = card_.color_select();
  if (bits == 1) return color(value ? select & 0x0F : 0);
  if (value == 0) return color(select & 0x0F);
  // Palette 1 cyan, magenta, white; palette 0 green, red, brown; with the mode control
  // register's black-and-white bit, cyan, red, white. Bit 4 brightens them.
  const int bright = (select & 0x10) ? 8 : 0;
  static constexpr int kPalettes[3][3] = {{2, 4, 6}, {3, 5, 7}, {3, 4, 7}};
  const int palette = (card_.mode_control(Display::kMain) & 0x04) ? 2 : (select & 0x20) ? 1 : 0;
  return color(kPalettes[palette][value - 1] + bright);
}

}  // namespace pc
