#include "editor/cursor_moves.h"

#include <algorithm>

#include "editor/edit_line.h"
#include "editor/editor.h"
#include "editor/line_operations.h"

namespace torvik::editor {

namespace {

constexpr std::int16_t kLastRow = kTextRows - 1;   // rows below topLine of the bottom text row
constexpr std::int16_t kPage = kTextRows - 1;      // lines PgUp and PgDn move
constexpr std::int16_t kLastColumn = kScreenColumns - 1;
constexpr std::int16_t kLastPosition = kReachable - 1;
constexpr std::int16_t kTabLimit = 231;            // Tab only from positions below it
constexpr std::int16_t kJumpRightLimit = 200;      // Ctrl-Right only from positions below it

// A new view offset with the line stored first (the redraw lists it again); false, and
// nothing changed, when the line was refused.
bool shift_view(Editor& editor, std::int16_t view_offset) {
  if (!store_before_leaving(editor)) return false;
  editor.state().set_view_offset(view_offset);
  return true;
}

}  // namespace

void line_up(Editor& editor) {
  if (!store_before_leaving(editor)) return;
  EditorState& state = editor.state();
  if (state.current_line() > 0) {
    load_line(editor);
    show_line(editor);  // the line as it was stored
    state.set_current_line(std::int16_t(state.current_line() - 1));
    if (state.current_line() < state.top_line()) state.set_top_line(state.current_line());
  }
  redraw(editor);
}

void line_down(Editor& editor) {
  if (!store_before_leaving(editor)) return;
  EditorState& state = editor.state();
  if (state.current_line() < state.last_line()) {
    load_line(editor);
    show_line(editor);
    state.set_current_line(std::int16_t(state.current_line() + 1));
    const bool last = state.current_line() == state.last_line();
    const std::int16_t below_top = std::int16_t(state.current_line() - state.top_line());
    // The last line settles on row 20, so that the end bar shows on row 21.
    if (below_top > kLastRow) state.set_top_line(std::int16_t(state.top_line() + (last ? 2 : 1)));
    else if (last && below_top == kLastRow) state.set_top_line(std::int16_t(state.top_line() + 1));
  }
  redraw(editor);
}

void next_line_start(Editor& editor) {
  if (!store_before_leaving(editor)) return;
  EditorState& state = editor.state();
  if (state.current_line() == state.last_line()) {
    program::ProgramText& text = editor.text();
    const std::uint16_t after = text.find_by_index(std::uint16_t(state.last_line() + 1));
    if (text.insert_empty_line(after) == program::ProgramText::Result::kDone)
      state.set_last_line(std::int16_t(state.last_line() + 1));
    else
      show_message(editor);  // the text is full: message 11
  }
  // Home on the next line: the one redraw of the move shows it from column 0.
  state.set_cursor_column(0);
  state.set_view_offset(0);
  line_down(editor);
}

void page_up(Editor& editor) {
  EditorState& state = editor.state();
  if (state.top_line() <= 0 || !store_before_leaving(editor)) return;
  const std::int16_t row = std::int16_t(state.current_line() - state.top_line());
  state.set_top_line(std::max<std::int16_t>(0, std::int16_t(state.top_line() - kPage)));
  state.set_current_line(std::int16_t(state.top_line() + row));
  redraw(editor);
}

void page_down(Editor& editor) {
  EditorState& state = editor.state();
  if (state.top_line() >= state.last_line() - (kPage - 1) || !store_before_leaving(editor)) return;
  const std::int16_t row = std::int16_t(state.current_line() - state.top_line());
  state.set_top_line(std::int16_t(state.top_line() + kPage));
  if (state.last_line() - state.top_line() < kPage) state.set_top_line(std::int16_t(state.last_line() - (kPage - 1)));
  state.set_current_line(std::min(std::int16_t(state.top_line() + row), state.last_line()));
  redraw(editor);
}

void page_top(Editor& editor) {
  if (!store_before_leaving(editor)) return;
  EditorState& state = editor.state();
  state.set_current_line(state.top_line());
  redraw(editor);
}

void page_bottom(Editor& editor) {
  if (!store_before_leaving(editor)) return;
  EditorState& state = editor.state();
  const std::int16_t bottom = std::int16_t(state.top_line() + kLastRow);
  state.set_current_line(std::min(bottom, state.last_line()));
  if (bottom == state.last_line()) state.set_top_line(std::int16_t(state.top_line() + 1));
  redraw(editor);
}

void program_start(Editor& editor) {
  if (!store_before_leaving(editor)) return;
  EditorState& state = editor.state();
  state.set_top_line(0);
  state.set_current_line(0);
  redraw(editor);
}

void program_end(Editor& editor) {
  if (!store_before_leaving(editor)) return;
  EditorState& state = editor.state();
  state.set_current_line(state.last_line());
  if (state.current_line() - state.top_line() > kLastRow) state.set_top_line(std::int16_t(state.current_line() - kLastRow));
  if (state.top_line() + kLastRow == state.last_line()) state.set_top_line(std::int16_t(state.top_line() + 1));
  redraw(editor);
}

void cursor_right(Editor& editor, bool from_tab) {
  EditorState& state = editor.state();
  std::int16_t column = std::int16_t(state.cursor_column() + 1);
  if (column > kLastColumn) {
    column = kLastColumn;
    if (state.view_offset() < std::int16_t(kMaxViewOffset) &&
        shift_view(editor, std::int16_t(state.view_offset() + kViewStep))) {
      column = kViewStep;
      state.set_cursor_column(column);
      redraw_screen(editor);
    }
  }
  state.set_cursor_column(column);
  if (state.position() == kLastPosition && state.current_line() != state.last_line() && !from_tab)
    next_line_start(editor);
}

void cursor_left(Editor& editor) {
  EditorState& state = editor.state();
  if (state.cursor_column() > 0) return state.set_cursor_column(std::int16_t(state.cursor_column() - 1));
  if (state.view_offset() == 0 || !shift_view(editor, std::int16_t(state.view_offset() - kViewStep))) return;
  state.set_cursor_column(kViewStep - 1);
  redraw(editor);
}

void cursor_home(Editor& editor) {
  EditorState& state = editor.state();
  const bool shifted = state.view_offset() > 0;
  if (shifted && !shift_view(editor, 0)) return;
  state.set_cursor_column(0);
  if (shifted) redraw(editor);
}

void cursor_end(Editor& editor) {
  const std::uint16_t end = editor.state().edit_line().text_length(kReachable);
  place_text_cursor(editor, std::min<std::int16_t>(std::int16_t(end), kLastPosition));
}

void tab_right(Editor& editor) {
  EditorState& state = editor.state();
  if (state.position() >= kTabLimit) return;
  state.set_cursor_column(std::int16_t((state.cursor_column() & ~7) + 7));
  cursor_right(editor, true);
}

void tab_left(Editor& editor) {
  const std::int16_t position = editor.state().position();
  place_text_cursor(editor, position == 0 ? 0 : std::int16_t((position - 1) & ~7));
}

void jump_left(Editor& editor) {
  EditorState& state = editor.state();
  if (state.position() <= kLastColumn - kViewStep) return;
  if (state.cursor_column() >= std::int16_t(kViewStep)) {
    state.set_cursor_column(std::int16_t(state.cursor_column() - kViewStep));
  } else if (shift_view(editor, std::int16_t(state.view_offset() - kViewStep))) {
    redraw(editor);  // the cursor keeps its column, the line moves under it
  }
}

void jump_right(Editor& editor) {
  EditorState& state = editor.state();
  if (state.position() >= kJumpRightLimit) return;
  place_text_cursor(editor, std::int16_t(state.position() + kViewStep));
}

void place_text_cursor(Editor& editor, std::int16_t position) {
  EditorState& state = editor.state();
  const ViewPlace place = view_place(position);
  const bool shifted = place.offset != state.view_offset();
  if (shifted && !shift_view(editor, place.offset)) return;
  state.set_cursor_column(place.column);
  if (shifted) redraw(editor);
}

}  // namespace torvik::editor
