// How a cell of the PC's text screen looks in a terminal: colours and attributes from
// the attribute byte as the adapter shows them, the terminal's colour numbers for the
// PC's sixteen colours, and the glyph a character code shows.
#pragma once

#include <cstdint>
#include <string_view>

namespace frontend {

struct CellLook {
  uint8_t foreground = 7;  // PC colours 0-15
  uint8_t background = 0;  // 8-15 only when the attribute's bit 7 selects bright backgrounds
  bool blink = false;
  bool underline = false;
  bool operator==(const CellLook&) const = default;
};

// Colour text modes: four bits of foreground, three of background and blink, or four of
// background when blinking is off. Monochrome (mode 7): 00h, 08h, 80h and 88h are
// invisible, 70h is reverse video, the others light on dark with bit 3 for intensity and
// underlined where the low three bits are 001b.
CellLook cell_look(uint8_t attribute, bool monochrome, bool blink_enabled);

enum class ColourDepth { kNone, k8, k16, k256, kTrueColour };

// What the terminal offers: true colour when terminfo says RGB or COLORTERM says
// truecolor or 24bit, else the palette terminfo counts.
ColourDepth choose_colour_depth(int terminfo_colours, bool terminfo_rgb, std::string_view colorterm);

struct Rgb {
  uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};
// The colours of an IBM colour display (brown rather than dark yellow).
Rgb pc_colour_rgb(uint8_t colour);
// The ANSI colour number (0-15) of a PC colour: ANSI counts red before blue.
int ansi_colour(uint8_t colour);
// The nearest of xterm's 256 colours, from its colour cube and grey ramp, which unlike
// the first sixteen do not change with the terminal's theme.
int xterm256_colour(uint8_t colour);
int xterm256_colour(Rgb rgb);
// The PC colour (0-15) nearest to a colour.
uint8_t nearest_pc_colour(Rgb rgb);

// The character a code shows: its Unicode glyph, or in a terminal that is not UTF-8 an
// ASCII stand-in (box drawing as + - | =, shades and blocks as #, letters without accents).
char32_t cell_glyph(uint8_t code, bool utf8);

}  // namespace frontend
