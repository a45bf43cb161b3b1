// Alt-D, Alt-C, Alt-O and Alt-P: what the mark keys do with the marked text.
#include <algorithm>
#include <string>
#include <vector>

#include "editor/edit_line.h"
#include "editor/editor.h"
#include "editor/marks.h"
#include "editor/require_mark.h"
#include "program/lister.h"

namespace torvik::editor {

namespace {

using Result = program::ProgramText::Result;
namespace rt = runtime::field;
constexpr std::uint8_t kPrinter = 0x80;
constexpr std::uint8_t kScreen = 0;

// Line `index` as LoadLine gives it, 256 characters; currentLine keeps its value.
std::string listed_line(Editor& editor, std::int16_t index) {
  EditorState& state = editor.state();
  const std::int16_t current = state.current_line();
  state.set_current_line(index);
  load_line(editor);
  const std::string line = state.edit_line().text();
  state.set_current_line(current);
  load_line(editor);
  return line;
}

// The block's columns leave its line: the rest moves left, blanks fill the end.
void delete_block(Editor& editor) {
  EditorState& state = editor.state();
  const std::int16_t current = state.current_line();
  state.set_current_line(state.mark_start_line());
  load_line(editor);
  std::string line = state.edit_line().text();
  line.erase(std::size_t(state.block_start_column()),
             std::size_t(state.block_end_column() - state.block_start_column() + 1));
  state.edit_line().assign(line);
  store_line(editor);
  state.set_current_line(current);
}

// The marked lines leave in one move; an emptied program gets its one empty line again.
void delete_lines(Editor& editor) {
  EditorState& state = editor.state();
  editor.text().remove_range(record_at(editor, state.mark_start_line()),
                             record_at(editor, std::int16_t(state.mark_end_line() + 1)));
  count_lines(editor);
  if (state.current_line() > state.last_line()) state.set_current_line(state.last_line());
}

// The block's characters into (copy) or over (overlay) the current line at the cursor;
// none lands at position 240 or beyond. A copy makes room first, pushing the text right
// (what passes position 255 is lost); the room it makes past position 239 stays blank.
// A copy before the block on its own line moves the mark with the marked text.
void copy_block(Editor& editor, bool overlay) {
  EditorState& state = editor.state();
  const std::string source = listed_line(editor, state.mark_start_line());
  const std::int16_t first = state.block_start_column(), last = state.block_end_column();
  const std::size_t count = std::size_t(last - first + 1);
  const auto position = std::size_t(state.position());
  LineBuffer edit = state.edit_line();
  std::string line = edit.text();
  if (!overlay) line.insert(position, count, ' ');
  const std::size_t written = std::min(count, kReachable - position);
  line.replace(position, written, source, std::size_t(first), written);
  edit.assign(line);
  if (!store_line(editor)) return show_line(editor);  // the refused line keeps the copy to mend
  if (!overlay && state.current_line() == state.mark_start_line() && std::int16_t(position) <= first &&
      last + std::int16_t(count) < std::int16_t(kReachable)) {
    state.set_block_start_column(std::int16_t(first + count));
    state.set_block_end_column(std::int16_t(last + count));
  }
  redraw(editor);
}

// The marked lines as copies after the current line, in order; the mark stays on its
// text, which moves down when the copies go above it. A full text stops the copying.
void copy_lines(Editor& editor) {
  EditorState& state = editor.state();
  editor.screen().cursor_off();
  const std::int16_t target = state.current_line();
  std::int16_t start = state.mark_start_line(), end = state.mark_end_line();
  if (start <= target && target < end) return show_message(editor, message::kSourceTargetConflict);
  std::int16_t at = target;
  for (std::int16_t k = start; k <= end; ++k) {
    const std::vector<std::uint8_t> record = editor.text().record(record_at(editor, k));
    ++at;
    if (editor.text().insert(record_at(editor, at), record) != Result::kDone) {
      show_message(editor);  // the text is full
      break;
    }
    state.set_last_line(std::int16_t(state.last_line() + 1));
    if (target < start) {
      ++start;
      ++end;
      ++k;
    }
  }
  state.set_mark_start_line(start);
  state.set_mark_end_line(end);
  redraw(editor);
}

}  // namespace

void delete_marked_area(Editor& editor) {
  EditorState& state = editor.state();
  if (require_mark(editor)) {
    if (state.mark_kind() == kBlockMark)
      delete_block(editor);
    else
      delete_lines(editor);
    state.remove_mark();
  }
  redraw_screen(editor);
}

void copy_marked_area(Editor& editor) {
  if (!require_mark(editor)) return;
  if (editor.state().mark_kind() == kBlockMark)
    copy_block(editor, false);
  else
    copy_lines(editor);
}

void overlay_block(Editor& editor) {
  if (editor.state().mark_kind() != kBlockMark) return show_message(editor, message::kBlockMarkRequired);
  require_mark(editor);
  copy_block(editor, true);
}

// Each line up to its last non-blank character (an empty line as one blank), then CR LF.
void print_marked_lines(Editor& editor) {
  EditorState& state = editor.state();
  if (state.mark_kind() == 0) {
    show_message(editor, message::kNoMarkedArea);
    return redraw(editor);
  }
  workspace::WorkspaceData data = editor.pc().data();
  const std::int16_t last = std::min(state.mark_end_line(), state.last_line());
  for (std::int16_t index = state.mark_start_line(); index <= last; ++index) {
    const std::string line = program::list_line(editor.text().record(record_at(editor, index))).text;
    const std::size_t end = line.find_last_not_of(' ');
    data.set(rt::outputDevice, kPrinter);
    editor.pc().print_line(end == std::string::npos ? " " : line.substr(0, end + 1));
    data.set(rt::outputDevice, kScreen);
  }
  redraw(editor);
}

}  // namespace torvik::editor
