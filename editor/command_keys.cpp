// The key table of Command mode.
#include "editor/edit_line.h"
#include "editor/key_dispatch.h"

namespace torvik::editor {

Step command_mode_key(Editor& editor, std::uint16_t key) {
  EditorState& state = editor.state();
  if (key == key::kEsc) {
    state.set_mode(Mode::kText);
    load_line(editor);
    show_line(editor);
  } else if (key == key::kEnter) {
    return execute_command_line(editor);
  } else if (key >= key::kF1 && key <= key::kF10 && (key & 0xFF) == 0) {
    return open_menu(editor, (key >> 8) - (key::kF1 >> 8) + 1);
  } else if ((key & 0xFF) >= 0x20) {
    const auto column = std::uint16_t(state.command_column());
    state.command_line().set(column, std::uint8_t(key));
    show_command_line(editor);
    state.set_command_column(std::int16_t(std::min<std::uint16_t>(column + 1, kScreenColumns - 1)));
  }
  return Step::kKeyStep;
}

}  // namespace torvik::editor
