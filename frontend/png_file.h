// The PC's screen picture as a PNG file (8-bit RGB, one pixel per dot the adapter sends),
// written with libpng: what --screenshot leaves when a run ends.
#pragma once

#include <filesystem>
#include <string>

#include "platform/devices/video/screen_picture.h"

namespace frontend {

// Writes `picture` to `path`, replacing it; returns an error message for the user, or "".
std::string write_png(const std::filesystem::path& path, const pc::ScreenPicture& picture);

}  // namespace frontend
