#include "editor/find_replace.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "editor/edit_line.h"
#include "editor/editor.h"
#include "program/lister.h"

namespace torvik::editor {

namespace {

constexpr std::uint16_t kLastSlack = kLineLength - 2;       // position 254, the last a replacement may push into
constexpr std::uint16_t kYes[] = {0x1559, 0x1579, 0x1500};  // Y, y, Alt-Y

std::uint8_t capital(char c) { return std::uint8_t(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c); }

bool matches_at(std::string_view line, std::size_t start, std::string_view wanted) {
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (capital(line[start + i]) != capital(wanted[i])) return false;
  return true;
}

// The replace command's search text and replacement, or none when it is incomplete.
struct ReplaceCommand {
  std::string search, replacement;
};
std::optional<ReplaceCommand> parse_replace_command(std::string_view command) {
  if (command.size() < 4) return std::nullopt;
  const char delimiter = command[0];
  const std::size_t first = command.find(delimiter, 1);
  const std::size_t second = first == std::string_view::npos ? first : command.find(delimiter, first + 1);
  if (second == std::string_view::npos || first == 1) return std::nullopt;
  return ReplaceCommand{std::string(command.substr(1, first - 1)),
                        std::string(command.substr(first + 1, second - first - 1))};
}

// The text at the cursor is replaced in EditLine: the rest of the line closes up, then each
// new character goes in, pushing the text right up to position 254; what is pushed past it,
// and the replacement's characters that would go beyond it, are lost with "Line truncated".
void replace_at_cursor(Editor& editor, const ReplaceCommand& command) {
  EditorState& state = editor.state();
  LineBuffer edit = state.edit_line();
  const auto position = std::uint16_t(state.position());
  for (std::size_t i = 0; i < command.search.size(); ++i) edit.delete_at(position);
  for (std::size_t i = 0; i < command.replacement.size(); ++i) {
    const auto at = std::uint16_t(position + i);
    if (at > kLastSlack) {
      show_message(editor, message::kLineTruncated);
      break;
    }
    edit.set(kLineLength - 1, ' ');
    if (edit.at(kLastSlack) != ' ') show_message(editor, message::kLineTruncated);
    edit.insert_at(at, std::uint8_t(command.replacement[i]), kLastSlack);
  }
  if (store_line(editor))
    redraw(editor);
  else
    show_line(editor);  // the line the text refused keeps the replacement to mend
}

// SearchForward: the found flag set, the cursor on the first match and the Editor in Text
// mode; or "Not found" with the cursor where it was. An empty text is never found.
void search_forward(Editor& editor, std::string_view wanted) {
  EditorState& state = editor.state();
  program::ProgramText& text = editor.text();
  state.set_found(false);
  editor.screen().cursor_off();
  const std::size_t n = wanted.size();
  std::size_t from = std::size_t(state.position()) + 1;
  std::optional<std::uint16_t> record = text.find_by_index(std::uint16_t(state.current_line()));
  for (std::int16_t index = state.current_line();
       n > 0 && index <= state.last_line() && record && !text.is_end(*record);
       ++index, from = 0, record = text.next(*record)) {
    std::string line = program::list_line(text.record(*record)).text;
    line.resize(kLineLength, ' ');
    for (std::size_t start = from; start + n <= kReachable; ++start) {
      if (!matches_at(line, start, wanted)) continue;
      state.set_current_line(index);
      state.set_position(std::int16_t(start));
      state.set_found(true);
      state.set_mode(Mode::kText);
      keep_current_line_visible(editor);
      redraw(editor);
      return;
    }
  }
  show_message(editor, message::kNotFound);
  redraw(editor);
}

}  // namespace

void find_next(Editor& editor) {
  command_text_length(editor);
  const EditorState& state = editor.state();
  search_forward(editor, state.command_line().text(0, std::uint16_t(state.command_column())));
}

void replace_next(Editor& editor) {
  EditorState& state = editor.state();
  command_text_length(editor);
  const auto command = parse_replace_command(state.command_line().text(0, std::uint16_t(state.command_column())));
  if (!command) return show_message(editor, message::kIncompleteCommand);
  state.set_command_column(std::int16_t(command->search.size()));
  search_forward(editor, command->search);
  if (!state.found()) return;
  show_message(editor, message::kConfirmReplace);
  redraw_screen(editor);
  Screen& screen = editor.screen();
  screen.place_cursor(std::uint8_t(state.current_line() - state.top_line() + kFirstTextRow),
                      std::uint8_t(state.cursor_column()));
  screen.cursor_on();
  const std::uint16_t answer = editor.wait_key();
  state.set_message_number(0);
  clear_message_area(editor);
  if (std::find(std::begin(kYes), std::end(kYes), answer) != std::end(kYes)) replace_at_cursor(editor, *command);
}

}  // namespace torvik::editor
