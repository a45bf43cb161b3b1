#include "frontend/terminal/half_blocks.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

pc::ScreenPicture picture_of(int width, int height, std::vector<uint32_t> pixels) {
  return pc::ScreenPicture{width, height, std::move(pixels)};
}

TEST(HalfBlocks, TwoPixelRowsPerCellWhereThePictureFitsExactly) {
  // 8 x 6 pixels are 8 x 3 cells of square pixels, 4:3.
  std::vector<uint32_t> pixels;
  for (int i = 0; i < 48; ++i) pixels.push_back(uint32_t(i) * 0x010203);
  const pc::ScreenPicture picture = picture_of(8, 6, pixels);
  const HalfBlocks blocks = half_blocks(picture, 8, 3);
  ASSERT_EQ(blocks.columns, 8);
  ASSERT_EQ(blocks.rows, 3);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 8; ++column) {
      EXPECT_EQ(blocks.top[size_t(row * 8 + column)], picture.at(column, 2 * row)) << row << "," << column;
      EXPECT_EQ(blocks.bottom[size_t(row * 8 + column)], picture.at(column, 2 * row + 1)) << row << "," << column;
    }
}

TEST(HalfBlocks, ShrinkingAveragesThePixelsACellHalfCovers) {
  // 4 x 3 pixels into 2 columns: 2 x 2 pixels (1.5 rows of the picture each half).
  const pc::ScreenPicture picture = picture_of(4, 3,
                                               {0x000000, 0xFFFFFF, 0xFF0000, 0xFF0000,  //
                                                0x0000FE, 0x000000, 0x00FF00, 0x0000FF,  //
                                                0x101010, 0x303030, 0x00FF00, 0x00FF00});
  const HalfBlocks blocks = half_blocks(picture, 2, 10);
  ASSERT_EQ(blocks.columns, 2);
  ASSERT_EQ(blocks.rows, 1);
  // The top half covers the first row, the bottom half the two below it.
  EXPECT_EQ(blocks.top[0], 0x808080u);
  EXPECT_EQ(blocks.top[1], 0xFF0000u);
  EXPECT_EQ(blocks.bottom[0], 0x101050u);  // (0+0+10h+30h)/4 red and green, (FEh+0+10h+30h)/4 blue
  EXPECT_EQ(blocks.bottom[1], 0x00BF40u);
}

TEST(HalfBlocks, GrowingTakesTheNearestPixelAndAnOddLastRowHasABlackBottom) {
  const pc::ScreenPicture picture = picture_of(2, 1, {0xAA0000, 0x0000AA});
  // 4 columns give 4 x 3 pixels: two cells high, the last one's bottom half empty.
  const HalfBlocks blocks = half_blocks(picture, 4, 10);
  ASSERT_EQ(blocks.columns, 4);
  ASSERT_EQ(blocks.rows, 2);
  EXPECT_EQ(blocks.top, (std::vector<uint32_t>{0xAA0000, 0xAA0000, 0x0000AA, 0x0000AA,  //
                                               0xAA0000, 0xAA0000, 0x0000AA, 0x0000AA}));
  EXPECT_EQ(blocks.bottom, (std::vector<uint32_t>{0xAA0000, 0xAA0000, 0x0000AA, 0x0000AA, 0, 0, 0, 0}));
}

TEST(HalfBlocks, TheShapeOfAMonitorInAnyTerminal) {
  const pc::ScreenPicture picture = picture_of(320, 200, std::vector<uint32_t>(320 * 200, 0x123456));
  struct Case {
    int terminal_columns, terminal_rows, columns, rows;
  };
  for (const Case c : {Case{80, 24, 64, 24}, Case{200, 24, 64, 24}, Case{40, 50, 40, 15}, Case{1, 1, 1, 1}}) {
    const HalfBlocks blocks = half_blocks(picture, c.terminal_columns, c.terminal_rows);
    EXPECT_EQ(blocks.columns, c.columns) << c.terminal_columns << "x" << c.terminal_rows;
    EXPECT_EQ(blocks.rows, c.rows) << c.terminal_columns << "x" << c.terminal_rows;
    EXPECT_EQ(blocks.top.size(), size_t(c.columns * c.rows));
  }
  EXPECT_EQ(half_blocks(picture, 0, 25).columns, 0);
}

}  // namespace
}  // namespace frontend
