// LOAD, INSERT, NAME, NEW, SAVE and LSAVE: the Workspace's source-file operations with
// the Editor's argument rules and screen work around them.
#include "editor/command_handlers.h"
#include "editor/command_line.h"
#include "editor/require_mark.h"
#include "program/source_files.h"

namespace torvik::editor::handler {

namespace {

program::SourceFiles source_files(Editor& editor) { return {editor.pc(), editor.text()}; }

// A leading "*" of LOAD and INSERT: blanks and comments are dropped from text lines.
bool strip_flag(std::string_view argument) { return argument.starts_with('*'); }

}  // namespace

Step load(Editor& editor, std::string_view argument) {
  const auto name = fetch_file_name(editor, argument);
  if (!name) return Step::kSettle;
  program::SourceFiles files = source_files(editor);
  const std::uint16_t message = files.load_program(*name, strip_flag(argument));
  // The old text is gone, and the mark with it, once the file could be read.
  if (!files.open_failed() && message != workspace::message::kFileEmpty) editor.state().remove_mark();
  editor.state().set_current_line(0);
  return Step::kResume;
}

Step insert(Editor& editor, std::string_view argument) {
  const auto name = fetch_file_name(editor, argument);
  if (!name) return Step::kSettle;
  const std::int16_t current = editor.state().current_line();
  source_files(editor).insert_program(*name, strip_flag(argument));
  editor.state().set_current_line(current);
  redraw_screen(editor);
  return Step::kSettle;
}

Step name(Editor& editor, std::string_view argument) {
  const auto name = fetch_file_name(editor, argument);
  if (!name) return Step::kSettle;
  source_files(editor).set_file_name(*name);
  redraw_screen(editor);
  return Step::kSettle;
}

Step new_program(Editor& editor, std::string_view) {
  editor.pc().data().set_name(workspace::var::fileName, "");
  editor.text().new_program();
  editor.state().remove_mark();
  return Step::kFreshStart;
}

Step save(Editor& editor, std::string_view argument) {
  source_files(editor).save_program(argument);
  redraw_screen(editor);
  return Step::kSettle;
}

Step lsave(Editor& editor, std::string_view argument) {
  if (!require_mark(editor)) return Step::kSettle;
  const auto name = fetch_file_name(editor, argument);
  if (!name) return Step::kSettle;
  source_files(editor).save_marked_lines(*name);
  return Step::kSettle;
}

}  // namespace torvik::editor::handler
