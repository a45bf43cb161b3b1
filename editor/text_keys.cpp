// The key table of Text mode.
#include "editor/edit_line.h"
#include "editor/key_dispatch.h"

namespace torvik::editor {

Step text_mode_key(Editor& editor, std::uint16_t key) {
  if (key == key::kEsc) {
    store_line(editor);
    editor.state().set_mode(Mode::kCommand);
    show_text_cursor_marker(editor);
  }
  return Step::kKeyStep;
}

}  // namespace torvik::editor
