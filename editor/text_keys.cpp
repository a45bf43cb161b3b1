// The key table of Text mode: the cursor in the text area, the current line in EditLine.
#include "editor/cursor_moves.h"
#include "editor/edit_line.h"
#include "editor/find_replace.h"
#include "editor/key_codes.h"
#include "editor/key_dispatch.h"
#include "editor/line_operations.h"
#include "editor/marks.h"

namespace torvik::editor {

Step text_mode_key(Editor& editor, std::uint16_t code) {
  EditorState& state = editor.state();
  switch (code) {
    case key::kUp: line_up(editor); break;
    case key::kDown: line_down(editor); break;
    case key::kPgUp: page_up(editor); break;
    case key::kPgDn: page_down(editor); break;
    case key::kCtrlPgUp: page_top(editor); break;
    case key::kCtrlPgDn: page_bottom(editor); break;
    case key::kCtrlHome: program_start(editor); break;
    case key::kCtrlEnd: program_end(editor); break;
    case key::kRight: cursor_right(editor); break;
    case key::kLeft: cursor_left(editor); break;
    case key::kHome: cursor_home(editor); break;
    case key::kEnd: cursor_end(editor); break;
    case key::kTab: tab_right(editor); break;
    case key::kShiftTab: tab_left(editor); break;
    case key::kCtrlLeft: jump_left(editor); break;
    case key::kCtrlRight: jump_right(editor); break;
    case key::kEnter: next_line_start(editor); break;
    case key::kInsert: state.set_insert_mode(!state.insert_mode()); break;
    case key::kDelete: delete_character(editor); break;
    case key::kBackspace: backspace(editor); break;
    case key::kEsc:
      if (store_before_leaving(editor)) {
        state.set_mode(Mode::kCommand);
        show_text_cursor_marker(editor);
      }
      break;
    case key::kAltE: erase_to_end(editor); break;
    case key::kAltS: split_line(editor); break;
    case key::kAltJ: join_line(editor); break;
    case key::kAltT: restore_line(editor); break;
    case key::kAltI: insert_line(editor, false); break;
    case key::kCtrlI: insert_line(editor, true); break;
    case key::kCtrlBackspace: delete_line(editor); break;
    case key::kAltB:
      begin_or_end_block_mark(editor);
      break;
    case key::kAltL:
      begin_or_end_line_mark(editor);
      break;
    case key::kAltA:
      if (state.mark_kind() != 0 && store_before_leaving(editor)) go_to_mark_start(editor);
      break;
    case key::kAltZ:
      if (state.mark_kind() != 0 && store_before_leaving(editor)) go_to_mark_end(editor);
      break;
    case key::kAltU:
      if (store_before_leaving(editor)) unmark(editor);
      break;
    case key::kAltD:
      if (store_before_leaving(editor)) delete_marked_area(editor);
      break;
    case key::kAltC:
      if (store_before_leaving(editor)) copy_marked_area(editor);
      break;
    case key::kAltO:
      if (store_before_leaving(editor)) overlay_block(editor);
      break;
    case key::kAltP:
      if (store_before_leaving(editor)) print_marked_lines(editor);
      break;
    case key::kAltF:
      if (store_before_leaving(editor)) find_next(editor);
      break;
    case key::kAltR:
      if (store_before_leaving(editor)) replace_next(editor);
      break;
    default:
      if (code >= key::kF1 && code <= key::kF10 && key::character(code) == 0) {
        if (!store_before_leaving(editor)) break;
        return open_menu(editor, (code >> 8) - (key::kF1 >> 8) + 1);
      }
      if (key::is_typed(code)) type_character(editor, key::character(code));
      break;
  }
  return Step::kKeyStep;
}

}  // namespace torvik::editor
