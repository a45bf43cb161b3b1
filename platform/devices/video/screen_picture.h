// The PC's screen as its monitor shows it, in true colours: one pixel per dot the adapter
// sends out. Text modes are drawn through the card's own character generator (8x8, 8x14,
// 8x16 or a loaded font; 9 dots wide where the card makes them so) with the cursor and
// blinking; graphics modes through the card's palette registers and DAC. The front ends
// show it (scaled as they please) and --screenshot saves it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

class Memory;
class VideoBios;
class VideoCard;
struct TextScreen;

struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row from the top left

  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The blink phases, in refreshes of the display: the cursor shows for 8 and hides for 8,
// blinking characters for 16 each.
constexpr uint64_t kCursorBlinkFrames = 8, kCharacterBlinkFrames = 16;

// The active display's picture at refresh number `frame`; `text` is what
// Video::text_screen() reads from the same state.
ScreenPicture render_screen(const VideoCard& card, const VideoBios& bios, const Memory& memory, const TextScreen& text,
                            uint64_t frame);

}  // namespace pc
