#include "editor/require_mark.h"

#include "editor/editor.h"

namespace torvik::editor {

bool require_mark(Editor& editor) {
  EditorState& state = editor.state();
  if (state.mark_kind() == 0) {
    show_message(editor, message::kNoMarkedArea);
    return false;
  }
  if (state.mark_complete() == 0) {
    state.set_mark_end_line(state.mark_start_line());
    if (state.mark_kind() == kBlockMark) state.set_block_end_column(state.block_start_column());
    state.set_mark_complete(state.mark_kind() == kBlockMark ? kBlockMark : kLineMark);
  }
  return true;
}

}  // namespace torvik::editor
