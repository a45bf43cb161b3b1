// The ten pull-down menus of the menu bar (F1-F10): each menu's column, its items as they
// are drawn (with their trailing blanks) and the command word an item writes into the
// command line. OpenMenu itself is in key_dispatch.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace torvik::editor {

inline constexpr int kMenuCount = 10;

struct Menu {
  std::uint8_t column;  // of the left frame: one right of the label's digit in the menu bar
  std::span<const std::string_view> items;
};

// Menu n, 1-10.
const Menu& menu(int number);

// The next menu to the right or left, wrapping around between 10 and 1.
int menu_to_the_right(int number);
int menu_to_the_left(int number);

// The item's first word as the command line gets it: its characters up to and including
// the first blank ("Load ", "Insert*").
std::string_view item_command(std::string_view item);

}  // namespace torvik::editor
