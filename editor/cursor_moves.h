// The text cursor's moves: between lines and pages (the line is stored as the cursor
// leaves it), along the line, and the view's shifts by 40 columns. A move that needs a
// redraw uses the deferred Redraw, so a held key draws the text area once the keys
// are used up. Command mode reaches the vertical moves after loading the line.
#pragma once

#include <cstdint>

namespace torvik::editor {

class Editor;

// Up and Down; the last line, once reached, stands on row 20 with the end bar below it.
void line_up(Editor& editor);
void line_down(Editor& editor);
// Enter: the start of the next line, with an empty line appended after the last one.
void next_line_start(Editor& editor);
// PgUp and PgDn by 20 lines, the cursor keeping its row.
void page_up(Editor& editor);
void page_down(Editor& editor);
// Ctrl-PgUp and Ctrl-PgDn: the top and bottom row of the text area.
void page_top(Editor& editor);
void page_bottom(Editor& editor);
// Ctrl-Home and Ctrl-End.
void program_start(Editor& editor);
void program_end(Editor& editor);

// Right; at column 79 the view shifts by 40, and at position 239 the cursor goes on to
// the next line's start unless the move comes from Tab or the line is the last.
void cursor_right(Editor& editor, bool from_tab = false);
void cursor_left(Editor& editor);
void cursor_home(Editor& editor);
void cursor_end(Editor& editor);
void tab_right(Editor& editor);
void tab_left(Editor& editor);
// Ctrl-Left and Ctrl-Right: 40 columns along the line.
void jump_left(Editor& editor);
void jump_right(Editor& editor);
// The cursor at position p of the line, the view in steps of 40 so that it shows it.
void place_text_cursor(Editor& editor, std::int16_t position);

}  // namespace torvik::editor
