// The information window of HELP, DIR and MEMORY: a console window over the text area in
// the information attribute, printed into through the library's console, and closed
// after "Press any key" and a key.
#pragma once

#include <cstdint>

namespace torvik::editor {

class Editor;

struct WindowRect {
  std::uint8_t top, left, bottom, right;
};

// The console's window (its printing and scrolling stay inside), the cursor at its
// top-left corner.
void set_console_window(Editor& editor, WindowRect rect);
// Clears `rect` in the information attribute with the cursor off, makes the attribute the
// current one, and leaves the console's window on `rect` and the cursor on.
void clear_info_area(Editor& editor, WindowRect rect);

// OpenInfoWindow: rows 1-21, all columns, cleared in the information attribute.
void open_info_window(Editor& editor);
// CloseInfoWindow: the whole screen is the console's window again; "Press any key", a
// key, the message cleared and the screen redrawn.
void close_info_window(Editor& editor);

}  // namespace torvik::editor
