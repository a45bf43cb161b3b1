// The key table of Command mode: the cursor in the command line's first 80 columns.
// The keys that move through the program go back to Text mode, except PgUp and PgDn,
// which scroll the text while the cursor stays in the command line.
#include <algorithm>

#include "editor/cursor_moves.h"
#include "editor/edit_line.h"
#include "editor/find_replace.h"
#include "editor/key_codes.h"
#include "editor/key_dispatch.h"
#include "editor/marks.h"

namespace torvik::editor {

namespace {

constexpr std::int16_t kLastColumn = kScreenColumns - 1;

void set_column(EditorState& state, int column) {
  state.set_command_column(std::int16_t(std::clamp(column, 0, int(kLastColumn))));
}

// Text mode with the current line loaded, for the moves of the text cursor.
void back_to_text(Editor& editor) {
  editor.state().set_mode(Mode::kText);
  load_line(editor);
}

void type_command_character(Editor& editor, std::uint8_t character) {
  EditorState& state = editor.state();
  LineBuffer line = state.command_line();
  const auto column = std::uint16_t(state.command_column());
  if (state.insert_mode()) line.insert_at(column, character, kLastColumn);  // column 79's character is lost
  else line.set(column, character);
  show_command_line(editor);
  set_column(state, column + 1);
}

}  // namespace

Step command_mode_key(Editor& editor, std::uint16_t code) {
  EditorState& state = editor.state();
  LineBuffer line = state.command_line();
  const int column = state.command_column();
  switch (code) {
    case key::kEsc:
      back_to_text(editor);
      show_line(editor);
      break;
    case key::kPgUp:
      load_line(editor);
      page_up(editor);
      break;
    case key::kPgDn:
      load_line(editor);
      page_down(editor);
      break;
    case key::kUp: back_to_text(editor); line_up(editor); break;
    case key::kDown: back_to_text(editor); line_down(editor); break;
    case key::kCtrlPgUp: back_to_text(editor); page_top(editor); break;
    case key::kCtrlPgDn: back_to_text(editor); page_bottom(editor); break;
    case key::kCtrlHome: back_to_text(editor); program_start(editor); break;
    case key::kCtrlEnd: back_to_text(editor); program_end(editor); break;
    case key::kRight: set_column(state, column + 1); break;
    case key::kLeft: set_column(state, column - 1); break;
    case key::kHome: set_column(state, 0); break;
    case key::kEnd: set_column(state, line.text_length(kScreenColumns)); break;
    case key::kTab: set_column(state, (column & ~7) + 8); break;
    case key::kShiftTab: set_column(state, column == 0 ? 0 : (column - 1) & ~7); break;
    case key::kInsert: state.set_insert_mode(!state.insert_mode()); break;
    case key::kDelete:
      line.delete_at(std::uint16_t(column));
      show_command_line(editor);
      break;
    case key::kBackspace:
      set_column(state, column - 1);
      line.delete_at(std::uint16_t(state.command_column()));
      show_command_line(editor);
      break;
    case key::kCtrlBackspace:
      clear_command_line(editor);
      set_column(state, 0);
      break;
    case key::kAltE:
      line.blank_from(std::uint16_t(column));
      show_command_line(editor);
      break;
    case key::kEnter: return execute_command_line(editor);
    case key::kAltU:
      unmark(editor);
      break;
    case key::kAltD:
      delete_marked_area(editor);
      break;
    case key::kAltF:
      find_next(editor);
      break;
    case key::kAltR:
      replace_next(editor);
      break;
    default:
      if (code >= key::kF1 && code <= key::kF10 && key::character(code) == 0)
        return open_menu(editor, (code >> 8) - (key::kF1 >> 8) + 1);
      if (key::is_typed(code)) type_command_character(editor, key::character(code));
      break;
  }
  return Step::kKeyStep;
}

}  // namespace torvik::editor
