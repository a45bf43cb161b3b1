// ExecuteCommandLine: the command word, its argument, the handler, and what the command
// line and the message area show afterwards.
#include "editor/command_line.h"

#include <algorithm>

#include "editor/key_dispatch.h"
#include "program/source_files.h"

namespace torvik::editor {

namespace {

constexpr std::uint16_t kUnknownCommand = 8;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char capital(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

}  // namespace

std::optional<ParsedCommand> parse_command_line(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const std::size_t length = std::size_t(std::find_if_not(text.begin(), text.end(), is_letter) - text.begin());
  std::string word(text.substr(0, length));
  std::transform(word.begin(), word.end(), word.begin(), capital);
  for (const Command& command : command_table()) {
    if (command.word != word) continue;
    std::string argument(text.substr(length));
    std::erase(argument, ' ');
    return ParsedCommand{&command, std::move(argument)};
  }
  return std::nullopt;
}

std::optional<std::string_view> fetch_file_name(Editor& editor, std::string_view argument) {
  argument.remove_prefix(std::min(argument.find_first_not_of(" *+"), argument.size()));
  if (!argument.empty()) return argument;
  editor.state().set_message_number(workspace::message::kFilenameRequired);
  show_message(editor);
  return std::nullopt;
}

Step execute_command_line(Editor& editor) {
  EditorState& state = editor.state();
  command_text_length(editor);
  const std::int16_t length = state.command_column();
  if (length == 0) return Step::kKeyStep;
  const std::optional<ParsedCommand> parsed = parse_command_line(state.command_line().text(0, std::uint16_t(length)));
  if (!parsed) {
    state.set_message_number(kUnknownCommand);
    show_message(editor);
    return Step::kKeyStep;
  }
  state.set_command_column(0);
  editor.text().number_unnumbered_lines();
  editor.screen().cursor_off();
  state.set_message_number(workspace::message::kNoProblem);
  const Step next = parsed->command->handler(editor, parsed->argument);
  if (next == Step::kReadyLoop || next == Step::kQuit) return next;
  // A command that went well leaves an empty command line; after a failure the command
  // stays, the cursor at its end, ready to be corrected.
  const std::uint16_t message = state.message_number();
  if (message == 0 || message == workspace::message::kNoProblem) clear_command_line(editor);
  command_text_length(editor);
  show_message(editor);
  return next;
}

}  // namespace torvik::editor
