// What runs leave behind: the visible text screen as UTF-8 lines, the visible page's
// bytes as they lie in video memory, and the screen's picture as a PNG file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/devices/video/text_screen.h"

namespace pc {
class Machine;
}

namespace frontend {

// One line per row, trailing blanks removed, each ending in a line feed; nothing in a
// graphics mode.
std::string screen_text(const pc::TextScreen& screen);

struct ScreenFiles {
  std::optional<std::filesystem::path> text;
  std::optional<std::filesystem::path> raw;
  std::optional<std::filesystem::path> picture;
};
// Writes the files asked for; returns an error message for the user, or "".
std::string write_screen_files(pc::Machine& machine, const ScreenFiles& files);

}  // namespace frontend
