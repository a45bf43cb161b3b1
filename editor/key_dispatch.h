// The key tables of the two modes and the command entries that keys lead to. Each returns
// where the command loop goes next: a key handler Step::kKeyStep, a command (Enter in
// the command line, a menu choice) Step::kSettle or the Step that leaves the Editor.
#pragma once

#include <cstdint>

#include "editor/editor.h"

namespace torvik::editor {

// The key codes of the keyboard service (scan code times 256 plus character).
namespace key {
inline constexpr std::uint16_t kEsc = 0x011B;
inline constexpr std::uint16_t kEnter = 0x1C0D;
inline constexpr std::uint16_t kF1 = 0x3B00;
inline constexpr std::uint16_t kF10 = 0x4400;
}  // namespace key

// text_keys.cpp: a key in Text mode.
Step text_mode_key(Editor& editor, std::uint16_t key);
// command_keys.cpp: a key in Command mode.
Step command_mode_key(Editor& editor, std::uint16_t key);
// menus.cpp: F1-F10 open pull-down menu 1-10; a chosen item writes its command word into
// the command line and hands the key on to the command-line dispatch.
Step open_menu(Editor& editor, int menu);
// command_line.cpp: ExecuteCommandLine, Enter in Command mode.
Step execute_command_line(Editor& editor);

}  // namespace torvik::editor
