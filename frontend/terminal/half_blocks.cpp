#include "frontend/terminal/half_blocks.h"

#include <algorithm>

namespace frontend {

namespace {

// The picture's pixels [first, last) along one side that a pixel of the result covers.
struct Span {
  int first, last;
};
Span span(int index, int picture_size, int result_size) {
  const int first = int(int64_t(index) * picture_size / result_size);
  const int last = int(int64_t(index + 1) * picture_size / result_size);
  return {first, std::max(last, first + 1)};
}

uint32_t average(const pc::ScreenPicture& picture, Span across, Span down) {
  uint64_t red = 0, green = 0, blue = 0;
  for (int y = down.first; y < down.last; ++y)
    for (int x = across.first; x < across.last; ++x) {
      const uint32_t pixel = picture.at(x, y);
      red += pixel >> 16;
      green += (pixel >> 8) & 0xFF;
      blue += pixel & 0xFF;
    }
  const uint64_t count = uint64_t(across.last - across.first) * uint64_t(down.last - down.first);
  const auto mean = [count](uint64_t sum) { return uint32_t((sum + count / 2) / count); };
  return mean(red) << 16 | mean(green) << 8 | mean(blue);
}

}  // namespace

HalfBlocks half_blocks(const pc::ScreenPicture& picture, int terminal_columns, int terminal_rows) {
  HalfBlocks blocks;
  if (picture.width <= 0 || picture.height <= 0 || terminal_columns <= 0 || terminal_rows <= 0) return blocks;
  // Pixels of the result are square: 4 across for every 3 down.
  int width = (2 * terminal_rows * 4 + 1) / 3, height = 2 * terminal_rows;
  if (width > terminal_columns) {
    width = terminal_columns;
    height = std::max(1, (terminal_columns * 3 + 2) / 4);
  }
  blocks.columns = width;
  blocks.rows = (height + 1) / 2;
  blocks.top.assign(size_t(blocks.columns) * size_t(blocks.rows), 0);
  blocks.bottom.assign(blocks.top.size(), 0);
  for (int y = 0; y < height; ++y) {
    const Span down = span(y, picture.height, height);
    std::vector<uint32_t>& half = y % 2 == 0 ? blocks.top : blocks.bottom;
    for (int x = 0; x < width; ++x)
      half[size_t(y / 2) * size_t(width) + size_t(x)] = average(picture, span(x, picture.width, width), down);
  }
  return blocks;
}

}  // namespace frontend
