#include "frontend/window/screenshot_name.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>

namespace frontend {

std::optional<std::filesystem::path> next_screenshot_path(const std::filesystem::path& folder) {
  std::set<std::string> taken;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    taken.insert(name);
  }
  for (int number = 0; number < 1000; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "SCREEN%03d.PNG", number);
    if (!taken.contains(name)) return folder / name;
  }
  return std::nullopt;
}

}  // namespace frontend
