/*
 * Sets the mark in two steps, jumps to its ends and removes it. The first press records the kind
 * with both ends at the cursor; the second moves the end there, sets completion and puts the ends
 * in ascending order. A press that isn't refused ends by storing the current line and drawing.
 */
#include "editor/marks.h"

#include "editor/edit_line.h"
#include "editor/editor.h"
#include "editor/line_operations.h"

namespace torvik::editor {

namespace {

// Step 1 and 2 of both keys: a complete mark, or a begun one of the other kind, stays.
bool refused_by_the_mark(Editor& editor, std::int8_t kind) {
  const EditorState& state = editor.state();
  // Checked before the kind, so a third press of the same key is refused too instead of moving the
  // end.
  if (state.mark_complete() != 0) {
    show_message(editor, message::kMarkExists);
    return true;
  }
  if (state.mark_kind() != 0 && state.mark_kind() != kind) {
    show_message(editor, message::kMarkConflict);
    return true;
  }
  return false;
}

// The new mark is drawn with the stored line; a line the text refused keeps its typing,
// and only its row is drawn again.
void store_and_show(Editor& editor) {
  if (store_before_leaving(editor))
    redraw(editor);
  else
    show_line(editor);
}

// Doesn't check that a mark exists; that is left to the caller. A line mark leaves the cursor's
// column alone.
void go_to_mark(Editor& editor, std::int16_t line, std::int16_t column) {
  EditorState& state = editor.state();
  state.set_current_line(line);
  if (state.mark_kind() == kBlockMark) state.set_position(column);
  keep_current_line_visible(editor);
  redraw(editor);
}

}  // namespace

void begin_or_end_block_mark(Editor& editor) {
  if (refused_by_the_mark(editor, kBlockMark)) return;
  EditorState& state = editor.state();
  if (state.mark_kind() == 0) {
    state.set_mark_kind(kBlockMark);
    state.set_block_start_column(state.position());
    state.set_block_end_column(state.position());
    state.set_mark_start_line(state.current_line());
    state.set_mark_end_line(state.current_line());
  } else if (state.current_line() != state.mark_start_line()) {
    // A block lies within one line. Returning here skips the store and leaves the mark begun, so
    // it can still be completed on its own line.
    return show_message(editor, message::kMarkConflict);
  } else {
    state.set_block_end_column(state.position());
    state.set_mark_complete(kBlockMark);
    // Marked from column 5 back to column 1, the block becomes 1 to 5; equal ends mark one
    // character.
    if (state.block_end_column() < state.block_start_column()) {
      const std::int16_t first = state.block_end_column();
      state.set_block_end_column(state.block_start_column());
      state.set_block_start_column(first);
    }
  }
  store_and_show(editor);
}

void begin_or_end_line_mark(Editor& editor) {
  if (refused_by_the_mark(editor, kLineMark)) return;
  EditorState& state = editor.state();
  if (state.mark_kind() == 0) {
    state.set_mark_kind(kLineMark);
    // A line mark spans the whole reachable width, so the column fields keep nothing from an
    // earlier block.
    state.set_block_start_column(0);
    state.set_block_end_column(kReachable - 1);
    state.set_mark_start_line(state.current_line());
    state.set_mark_end_line(state.current_line());
  } else {
    state.set_mark_end_line(state.current_line());
    state.set_mark_complete(kLineMark);
    if (state.mark_end_line() < state.mark_start_line()) {
      const std::int16_t first = state.mark_end_line();
      state.set_mark_end_line(state.mark_start_line());
      state.set_mark_start_line(first);
    }
  }
  store_and_show(editor);
}

void go_to_mark_start(Editor& editor) {
  const EditorState& state = editor.state();
  go_to_mark(editor, state.mark_start_line(), state.block_start_column());
}

void go_to_mark_end(Editor& editor) {
  const EditorState& state = editor.state();
  go_to_mark(editor, state.mark_end_line(), state.block_end_column());
}

// Drops a begun mark as well as a complete one, without storing the current line here.
void unmark(Editor& editor) {
  editor.state().remove_mark();
  redraw_screen(editor);
}

}  // namespace torvik::editor
