#include "frontend/terminal/cell_look.h"

#include <array>
#include <cstdlib>

#include "frontend/codepage437.h"

namespace frontend {

namespace {

constexpr std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// ASCII stand-ins for codes 00h-1Fh and 7Fh-FFh.
constexpr std::string_view kAsciiLow = " oo****.#o#mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kAsciiHigh =
    "^"
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--%%!<>###|++++++|+++++"
    "++++-++++++++=+++++++++++++#####"
    "aBGpSsutPTOd8pen=+><()/~o..vn2# ";

int squared_distance(Rgb rgb, int red, int green, int blue) {
  return (red - rgb.red) * (red - rgb.red) + (green - rgb.green) * (green - rgb.green) +
         (blue - rgb.blue) * (blue - rgb.blue);
}

}  // namespace

CellLook cell_look(uint8_t attribute, bool monochrome, bool blink_enabled) {
  CellLook look;
  look.blink = blink_enabled && (attribute & 0x80);
  const uint8_t bright_background = (!blink_enabled && (attribute & 0x80)) ? 8 : 0;
  if (!monochrome) {
    look.foreground = attribute & 0x0F;
    look.background = uint8_t(((attribute >> 4) & 7) | bright_background);
    return look;
  }
  switch (attribute & 0x77) {
    case 0x00:  // invisible
      look.foreground = look.background = 0;
      look.blink = false;
      break;
    case 0x70:  // reverse video
      look.foreground = 0;
      look.background = uint8_t(7 | bright_background);
      break;
    default:
      look.foreground = (attribute & 0x08) ? 15 : 7;
      look.background = 0;
      look.underline = (attribute & 0x07) == 0x01;
      break;
  }
  return look;
}

ColourDepth choose_colour_depth(int terminfo_colours, bool terminfo_rgb, std::string_view colorterm) {
  if (terminfo_rgb || colorterm == "truecolor" || colorterm == "24bit") return ColourDepth::kTrueColour;
  if (terminfo_colours >= 256) return ColourDepth::k256;
  if (terminfo_colours >= 16) return ColourDepth::k16;
  if (terminfo_colours >= 8) return ColourDepth::k8;
  return ColourDepth::kNone;
}

Rgb pc_colour_rgb(uint8_t colour) { return kPalette[colour & 15]; }

int ansi_colour(uint8_t colour) {
  static constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[colour & 7] + (colour & 8);
}

int xterm256_colour(uint8_t colour) { return xterm256_colour(pc_colour_rgb(colour)); }

int xterm256_colour(Rgb rgb) {
  const auto distance = [&rgb](int r, int g, int b) { return squared_distance(rgb, r, g, b); };
  // The cube's levels are 0, 95, 135, 175, 215, 255; the ramp's greys 8, 18, ... 238.
  const auto level = [](int i) { return i == 0 ? 0 : 55 + 40 * i; };
  const auto nearest_level = [&level](int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(level(i) - value) < std::abs(level(best) - value)) best = i;
    return best;
  };
  const int r = nearest_level(rgb.red), g = nearest_level(rgb.green), b = nearest_level(rgb.blue);
  int best = 16 + 36 * r + 6 * g + b;
  int best_distance = distance(level(r), level(g), level(b));
  for (int i = 0; i < 24; ++i) {
    const int grey = 8 + 10 * i;
    if (const int d = distance(grey, grey, grey); d < best_distance) {
      best = 232 + i;
      best_distance = d;
    }
  }
  return best;
}

uint8_t nearest_pc_colour(Rgb rgb) {
  uint8_t best = 0;
  for (int colour = 1; colour < 16; ++colour) {
    const Rgb other = kPalette[size_t(colour)];
    const Rgb current = kPalette[best];
    if (squared_distance(rgb, other.red, other.green, other.blue) <
        squared_distance(rgb, current.red, current.green, current.blue))
      best = uint8_t(colour);
  }
  return best;
}

char32_t cell_glyph(uint8_t code, bool utf8) {
  // NUL and FFh (a no-break space) show as blanks.
  if (code == 0x00 || code == 0xFF) return U' ';
  if (utf8) return cp437_to_unicode(code);
  if (code < 0x20) return char32_t(kAsciiLow[code]);
  if (code < 0x7F) return code;
  return char32_t(kAsciiHigh[code - 0x7F]);
}

}  // namespace frontend
