#include "frontend/window/screenshot_name.h"

#include <gtest/gtest.h>

#include <fstream>

namespace frontend {
namespace {

TEST(ScreenshotName, TheFirstNameNoFileHasInAnyCase) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "screenshot_name_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  EXPECT_EQ(next_screenshot_path(folder), folder / "SCREEN000.PNG");
  for (const char* name : {"SCREEN000.PNG", "screen001.png", "Screen002.Png", "SCREEN004.PNG"})
    std::ofstream(folder / name) << "x";
  EXPECT_EQ(next_screenshot_path(folder), folder / "SCREEN003.PNG");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace frontend
