#include "frontend/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "frontend/testing/png_reader.h"

namespace frontend {
namespace {

TEST(PngFile, KeepsEveryPixelAndRefusesWhatCannotBeWritten) {
  const auto path = std::filesystem::temp_directory_path() / ("torvik-png-" + std::to_string(::getpid()) + ".png");
  pc::ScreenPicture picture;
  picture.width = 3, picture.height = 2;
  picture.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
  ASSERT_EQ(write_png(path, picture), "");
  const pc::ScreenPicture back = testing::read_png(path);
  std::filesystem::remove(path);
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, picture.pixels);
  EXPECT_EQ(write_png("/nonexistent/s.png", picture), "cannot write /nonexistent/s.png");
  EXPECT_NE(write_png(path, pc::ScreenPicture{}), "");
  EXPECT_FALSE(std::filesystem::exists(path)) << "no file for an empty picture";
}

}  // namespace
}  // namespace frontend
