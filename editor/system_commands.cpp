// CONFIG and CSAVE: the configuration screen in the information window, and a copy of
// the development system with the options as they are now.
#include "editor/command_handlers.h"
#include "editor/command_line.h"
#include "editor/info_window.h"
#include "workspace/pc/configure_screen.h"
#include "workspace/pc/save_system.h"

namespace torvik::editor::handler {

namespace {
constexpr WindowRect kWholeScreen = {0, 0, 24, kScreenColumns - 1};
}  // namespace

// The Editor starts afresh afterwards, in the colours just chosen; the console's window
// is the whole screen again, for the ready prompt and the programs run.
Step config(Editor& editor, std::string_view) {
  open_info_window(editor);
  editor.pc().data().set(workspace::var::compileMode, std::uint8_t(0));
  workspace::configure_screen(editor.pc());
  set_console_window(editor, kWholeScreen);
  return Step::kFreshStart;
}

Step csave(Editor& editor, std::string_view argument) {
  const auto name = fetch_file_name(editor, argument);
  if (!name) return Step::kSettle;
  if (const auto failure = workspace::save_system(editor.pc(), *name)) show_dos_error(editor, *failure);
  editor.pc().data().set(workspace::var::compileMode, std::uint8_t(0));
  return Step::kSettle;
}

}  // namespace torvik::editor::handler
