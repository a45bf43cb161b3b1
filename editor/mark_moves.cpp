#include "editor/mark_moves.h"

namespace torvik::editor {

namespace {
void shift_mark(EditorState& state, std::int16_t by) {
  state.set_mark_start_line(std::int16_t(state.mark_start_line() + by));
  state.set_mark_end_line(std::int16_t(state.mark_end_line() + by));
}
}  // namespace

void move_mark_for_inserted_line(EditorState& state, std::int16_t p) {
  if (state.mark_kind() == 0) return;
  if (p <= state.mark_start_line()) return shift_mark(state, 1);
  if (state.mark_complete() == kLineMark && p <= state.mark_end_line())
    state.set_mark_end_line(std::int16_t(state.mark_end_line() + 1));
}

void move_mark_for_deleted_line(EditorState& state, std::int16_t d) {
  const std::int16_t start = state.mark_start_line(), end = state.mark_end_line();
  if (state.mark_kind() == kBlockMark) {
    if (d == start)
      state.remove_mark();
    else if (d < start) shift_mark(state, -1);
  } else if (state.mark_kind() == kLineMark) {
    if (d < start) shift_mark(state, -1);
    else if (state.mark_complete() == 0) {
      if (d == start) state.remove_mark();
    } else if (d == start && start == end) {
      state.remove_mark();
    } else if (d >= start && d <= end) {
      state.set_mark_end_line(std::int16_t(end - 1));
    }
  }
}

void move_mark_for_join(EditorState& state, std::int16_t d) {
  if (state.mark_kind() == 0 || d > state.mark_end_line()) return;
  if (d <= state.mark_start_line()) state.set_mark_start_line(std::int16_t(state.mark_start_line() - 1));
  state.set_mark_end_line(std::int16_t(state.mark_end_line() - 1));
}

}  // namespace torvik::editor
