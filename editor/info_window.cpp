#include "editor/info_window.h"

#include "editor/editor.h"
#include "runtime/runtime_symbols.h"

namespace torvik::editor {
namespace rt = runtime::field;

namespace {

constexpr std::uint16_t kPressAnyKey = 9;
constexpr WindowRect kWholeScreen = {0, 0, 24, kScreenColumns - 1};
constexpr WindowRect kTextArea = {kFirstTextRow, 0, kFirstTextRow + kTextRows - 1, kScreenColumns - 1};

}  // namespace

void set_console_window(Editor& editor, WindowRect rect) {
  workspace::WorkspaceData data = editor.pc().data();
  data.set(rt::windowTop, rect.top);
  data.set(rt::windowLeft, rect.left);
  data.set(rt::windowBottom, rect.bottom);
  data.set(rt::windowRight, rect.right);
  editor.pc().call(runtime::code::HomeConsoleCursor);
}

void clear_info_area(Editor& editor, WindowRect rect) {
  set_console_window(editor, rect);
  editor.screen().cursor_off();
  const std::uint8_t background = editor.state().attribute(Use::kInfoBackground);
  editor.pc().data().set(rt::textAttribute, std::uint8_t(background * 16 + 0x0F));
  editor.pc().call(runtime::code::ClearScreen);
  editor.screen().cursor_on();
}

void open_info_window(Editor& editor) { clear_info_area(editor, kTextArea); }

void close_info_window(Editor& editor) {
  set_console_window(editor, kWholeScreen);
  EditorState& state = editor.state();
  state.set_message_number(kPressAnyKey);
  show_message(editor);
  editor.wait_key();
  state.set_message_number(0);
  show_message(editor);
  redraw_screen(editor);
}

}  // namespace torvik::editor
