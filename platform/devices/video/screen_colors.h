// How a display adapter turns the colour numbers in its memory into the colours on the
// monitor: the CGA's fixed RGBI colours and its graphics palettes, the EGA's attribute
// palette (64 colours, or RGBI on a 200-line display), the VGA's attribute palette and
// DAC, the MCGA's DAC, and the monochrome display's shades.
#pragma once

#include <cstdint>

#include "platform/devices/video/video_card.h"
#include "platform/devices/video/video_modes.h"

namespace pc {

// The 16 colours of a CGA display (brown for 6) as 0xRRGGBB.
uint32_t rgbi_color(int number);
// The monochrome display's black, normal and bright shades.
constexpr uint32_t kMonoOff = 0x000000, kMonoNormal = 0xAAAAAA, kMonoBright = 0xFFFFFF;

class ScreenColors {
 public:
  ScreenColors(const VideoCard& card, const VideoMode& mode) : card_(card), mode_(mode) {}

  // A 4-bit colour number (an attribute's foreground or background, a planar pixel)
  // through the palette.
  uint32_t color(int number) const;
  // A byte that indexes the DAC directly (256-colour modes), through the pel mask.
  uint32_t dac_color(int index) const;
  // A pixel of the CGA graphics modes (2 or 1 bits), which the CGA and MCGA colour
  // through the colour select and mode control registers, the EGA/VGA through the palette.
  uint32_t cga_pixel(int value, int bits) const;

 private:
  uint32_t attribute_color(int number) const;

  const VideoCard& card_;
  const VideoMode& mode_;
};

}  // namespace pc
