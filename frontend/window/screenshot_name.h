// Where the window's screenshot key writes: SCREEN000.PNG, SCREEN001.PNG and so on in
// drive C's folder, the first name not taken.
#pragma once

#include <filesystem>
#include <optional>

namespace frontend {

// The first of SCREEN000.PNG to SCREEN999.PNG that no file in the folder has, in any
// mix of cases; nothing when all are taken.
std::optional<std::filesystem::path> next_screenshot_path(const std::filesystem::path& folder);

}  // namespace frontend
