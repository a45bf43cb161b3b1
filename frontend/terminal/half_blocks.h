// A picture of the PC's screen as a terminal can show it: cells that each show two
// pixels, one above the other, as an upper half block in the top one's colour on the
// bottom one's. The picture keeps the 4:3 shape of a monitor, taking a cell to be twice
// as high as it is wide, and is as large as the terminal allows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/devices/video/screen_picture.h"

namespace frontend {

struct HalfBlocks {
  int columns = 0;
  int rows = 0;
  std::vector<uint32_t> top;     // 0xRRGGBB, columns * rows, row by row
  std::vector<uint32_t> bottom;  // the same; black below a picture of an odd number of pixel rows
};

// Each pixel of the result is the average of the picture's pixels it covers (the
// nearest pixel where the picture is the smaller).
HalfBlocks half_blocks(const pc::ScreenPicture& picture, int terminal_columns, int terminal_rows);

}  // namespace frontend
