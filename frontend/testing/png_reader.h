// Reads back the PNG files torvik writes, for the tests that check them.
#pragma once

#include <filesystem>

#include "platform/devices/video/screen_picture.h"

namespace frontend::testing {

// The picture in an 8-bit RGB PNG file; width 0 when the file is not one.
pc::ScreenPicture read_png(const std::filesystem::path& path);

}  // namespace frontend::testing
