#include "editor/edit_line.h"

#include "editor/editor.h"
#include "editor/editor_screen.h"
#include "program/configured_tokenizer_options.h"
#include "program/lister.h"
#include "program/source_files.h"
#include "program/tokenizer.h"

namespace torvik::editor {

void load_line(Editor& editor) {
  EditorState& state = editor.state();
  LineBuffer line = state.edit_line();
  if (state.current_line() > state.last_line() || state.current_line() < 0) return line.assign({});
  const std::uint16_t record = editor.text().find_by_index(std::uint16_t(state.current_line()));
  if (editor.text().is_end(record)) return line.assign({});
  line.assign(program::list_line(editor.text().record(record)).text);
}

bool store_line(Editor& editor) {
  EditorState& state = editor.state();
  program::ProgramText& text = editor.text();
  const LineBuffer line = state.edit_line();
  const std::string whole = line.text(0, line.text_length());
  const std::uint16_t record = text.find_by_index(std::uint16_t(std::max<std::int16_t>(state.current_line(), 0)));
  if (text.is_end(record)) return false;
  const auto split = program::split_line_number(whole);
  if (!split) {
    state.set_message_number(workspace::message::kIllegalLineNumber);
    show_message(editor);
    return false;
  }
  const bool numbered = split->number.has_value();
  const program::TokenizedLine tokenized =
      program::tokenize_line(numbered ? split->body : std::string_view(whole), numbered ? *split->number : 0,
                             numbered ? program::text::kNumbered : program::text::kUnnumbered,
                             program::configured_tokenizer_options(editor.pc()));
  if (!tokenized.ok()) {
    state.data().set_counted_string(runtime::state::secondStringBuffer, tokenized.error);
    state.set_message_number(workspace::message::kShowText);
    show_message(editor);
    return false;
  }
  if (text.replace(record, tokenized.record) != program::ProgramText::Result::kDone) {
    // The text keeps the old record; the program text has rung the bell and set message 11.
    show_message(editor);
    return false;
  }
  return true;
}

std::uint16_t record_at(Editor& editor, std::int16_t index) {
  return editor.text().find_by_index(std::uint16_t(index));
}

void count_lines(Editor& editor) {
  program::ProgramText& text = editor.text();
  std::int32_t lines = 0;
  for (std::optional<std::uint16_t> at = text.first(); at && !text.is_end(*at); at = text.next(*at)) ++lines;
  if (lines == 0 && text.insert_empty_line(text.first()) == program::ProgramText::Result::kDone) lines = 1;
  editor.state().set_last_line(std::int16_t(std::max<std::int32_t>(lines - 1, 0)));
}

void keep_current_line_visible(Editor& editor) {
  EditorState& state = editor.state();
  if (state.current_line() < state.top_line()) state.set_top_line(state.current_line());
  if (state.current_line() - state.top_line() > std::int16_t(kTextRows - 1))
    state.set_top_line(std::int16_t(state.current_line() - (kTextRows - 1)));
}

}  // namespace torvik::editor
