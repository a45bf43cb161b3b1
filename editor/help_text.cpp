#include "editor/help_text.h"

#include <string>

namespace torvik::editor {

std::string_view help_text() {
  static const std::string rule(39, '\xCD');  // double horizontal lines
  static const std::string text =
      "Brief Keyboard Commands Summary:\r\n" + rule +
      "\r\n"
      "Alt-B   Block mark          Alt-I   Insert line\r\n"
      "Alt-L   Line mark           Alt-S   Split line\r\n"
      "Alt-A   Beginning of mark   Alt-J   Join line\r\n"
      "Alt-Z   End of mark         Alt-E   Erase to end of line\r\n"
      "Alt-U   Unmark              Alt-T   Restore line\r\n"
      "Alt-D   Delete mark         Alt-F   Find\r\n"
      "Alt-C   Copy mark           Alt-R   Find + Replace\r\n"
      "Alt-O   Overlay block       Alt-P   Print line mark\r\n"
      "\r\n"
      "Esc     Toggle between Text/Command line\r\n"
      "Ctrl-BS Delete current line\r\n" +
      rule +
      "\r\n"
      "\r\n"
      "Torvik-PC 0.5, 22 December 2026\r\n"
      "16 Bit BINARY+8087 version: 16-bit code, numeric coprocessor\r\n"
      "The Torvik-PC developers\r\n"
      "Torvik, Norway\r\n"
      "Support telephone (555) 010-0150";
  return text;
}

}  // namespace torvik::editor
