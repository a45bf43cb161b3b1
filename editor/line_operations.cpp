#include "editor/line_operations.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/cursor_moves.h"
#include "editor/edit_line.h"
#include "editor/editor.h"
#include "editor/mark_moves.h"
#include "program/lister.h"
#include "program/source_files.h"

namespace torvik::editor {

namespace {

using Result = program::ProgramText::Result;

// Whether EditLine holds what LoadLine would put there.
bool line_unchanged(Editor& editor) {
  const EditorState& state = editor.state();
  program::ProgramText& text = editor.text();
  std::string listed;
  if (state.current_line() >= 0 && state.current_line() <= state.last_line()) {
    const std::uint16_t record = text.find_by_index(std::uint16_t(state.current_line()));
    if (!text.is_end(record)) listed = program::list_line(text.record(record)).text;
  }
  listed.resize(kLineLength, ' ');
  return state.edit_line().text() == listed;
}

void add_to_last_line(EditorState& state, std::int16_t lines) {
  state.set_last_line(std::int16_t(state.last_line() + lines));
}

}  // namespace

bool store_before_leaving(Editor& editor) {
  if (line_unchanged(editor) || store_line(editor)) return true;
  return editor.state().message_number() == workspace::message::kTextFull;
}

void type_character(Editor& editor, std::uint8_t character) {
  EditorState& state = editor.state();
  LineBuffer line = state.edit_line();
  const auto position = std::uint16_t(state.position());
  if (state.insert_mode()) line.insert_at(position, character);
  else line.set(position, character);
  show_line(editor);
  cursor_right(editor);
}

void delete_character(Editor& editor) {
  editor.state().edit_line().delete_at(std::uint16_t(editor.state().position()));
  show_line(editor);
}

void backspace(Editor& editor) {
  EditorState& state = editor.state();
  if (state.cursor_column() == 0 && state.view_offset() > 0) {
    if (!store_before_leaving(editor)) return;
    state.set_cursor_column(kViewStep);
    state.set_view_offset(std::int16_t(state.view_offset() - kViewStep));
    redraw(editor);
  }
  if (state.cursor_column() > 0) state.set_cursor_column(std::int16_t(state.cursor_column() - 1));
  delete_character(editor);
}

void erase_to_end(Editor& editor) {
  editor.state().edit_line().blank_from(std::uint16_t(editor.state().position()));
  show_line(editor);
}

void split_line(Editor& editor) {
  if (!store_before_leaving(editor)) return;
  EditorState& state = editor.state();
  program::ProgramText& text = editor.text();
  const std::int16_t line = state.current_line();
  if (text.insert_empty_line(record_at(editor, std::int16_t(line + 1))) != Result::kDone) {
    show_message(editor);  // the text is full: no line is added
    return redraw(editor);
  }
  add_to_last_line(state, 1);
  const auto position = std::uint16_t(state.position());
  LineBuffer edit = state.edit_line();
  load_line(editor);
  // The new next line: the text from the cursor up to position 254; if it begins with
  // digits, they become its number.
  const std::string tail = edit.text(position, std::uint16_t(kLineLength - 1 - position));
  state.set_current_line(std::int16_t(line + 1));
  edit.assign(tail);
  bool stored = store_line(editor);
  state.set_current_line(line);
  if (stored) {
    load_line(editor);
    edit.blank_from(position);
    stored = store_line(editor);
  }
  if (!stored) {
    // A half the text refused (its message shows): the line stays whole, the new one goes.
    text.remove(record_at(editor, std::int16_t(line + 1)));
    add_to_last_line(state, -1);
    return redraw(editor);
  }
  move_mark_for_inserted_line(state, std::int16_t(line + 1));
  redraw(editor);
}

void join_line(Editor& editor) {
  EditorState& state = editor.state();
  if (state.current_line() >= state.last_line() || !store_before_leaving(editor)) return;
  program::ProgramText& text = editor.text();
  const std::int16_t line = state.current_line();
  LineBuffer edit = state.edit_line();
  state.set_current_line(std::int16_t(line + 1));
  load_line(editor);
  const std::string lower = edit.text(0, edit.text_length());
  const std::uint16_t lower_at = record_at(editor, std::int16_t(line + 1));
  const std::vector<std::uint8_t> lower_record = text.record(lower_at);
  text.remove(lower_at);
  add_to_last_line(state, -1);
  state.set_current_line(line);
  load_line(editor);
  // Straight after the last non-blank character, as far as position 239.
  const std::uint16_t start = edit.text_length();
  const std::size_t room = start < kReachable ? kReachable - start : 0;
  const std::size_t fitting = std::min(room, lower.size());
  for (std::size_t i = 0; i < fitting; ++i) edit.set(std::uint16_t(start + i), std::uint8_t(lower[i]));
  edit.blank_from(kReachable);
  if (fitting < lower.size()) {  // the lower text ends in a non-blank, so that one was lost
    show_message(editor, message::kLineTruncated);
  }
  if (store_line(editor)) {
    move_mark_for_join(state, std::int16_t(line + 1));
  } else {
    // The text refused the joined line (its message shows): the lower line comes back
    // into the room it left.
    text.insert(record_at(editor, std::int16_t(line + 1)), lower_record);
    add_to_last_line(state, 1);
  }
  redraw(editor);
}

void restore_line(Editor& editor) {
  load_line(editor);
  redraw_screen(editor);
}

void insert_line(Editor& editor, bool after) {
  if (!store_before_leaving(editor)) return;
  EditorState& state = editor.state();
  const auto at = std::int16_t(state.current_line() + (after ? 1 : 0));
  if (editor.text().insert_empty_line(record_at(editor, at)) == Result::kDone) {
    add_to_last_line(state, 1);
    move_mark_for_inserted_line(state, at);
  } else {
    show_message(editor);  // the text is full
  }
  redraw(editor);
}

void delete_line(Editor& editor) {
  EditorState& state = editor.state();
  if (state.last_line() <= 0) return;
  move_mark_for_deleted_line(state, state.current_line());
  editor.text().remove(record_at(editor, state.current_line()));
  add_to_last_line(state, -1);
  if (state.current_line() > state.last_line()) state.set_current_line(state.last_line());
  if (state.current_line() < state.top_line()) state.set_top_line(std::int16_t(state.top_line() - 1));
  redraw(editor);
}

}  // namespace torvik::editor
