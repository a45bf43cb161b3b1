#include "editor/editor_screen.h"

#include <algorithm>
#include <array>

#include "editor/edit_line.h"
#include "editor/editor.h"
#include "program/lister.h"
#include "program/source_files.h"
#include "runtime/runtime_symbols.h"

namespace torvik::editor {
namespace code = runtime::code;
namespace rt = runtime::field;

namespace {

constexpr std::uint8_t kLastColumn = kScreenColumns - 1;
constexpr std::uint8_t kBlockMarkAttribute = 0x70;
constexpr std::uint16_t kMessageColumns = kStatusColumn;

// Characters the BIOS string write would act on instead of showing, and the bottom-right
// cell, after which the string write would scroll the screen: these go one at a time.
bool write_alone(char c, std::uint8_t row, unsigned column) {
  return c == 7 || c == 8 || c == 10 || c == 13 || (row == kFileNameRow && column == kLastColumn);
}

constexpr std::array<std::string_view, 18> kMessages = {
    "Marked block already exists",
    "Conflict with existing mark",
    "Source/target conflict",
    "No marked area",
    "Block mark required",
    "Not found",
    "Confirm to replace (y/n)",
    "Unknown command",
    "Press any key",
    "Torvik-PC Ready",
    "Text buffer FULL! Characters lost",
    "Illegal line number",
    "Cannot find file",
    "Line truncated",
    "Incomplete command",
    "File not found",
    "File empty, no effect",
    "Filename required",
};

// The attribute of position q of line `index`, as the mark has it.
class MarkColours {
 public:
  explicit MarkColours(const EditorState& state)
      : kind_(state.mark_kind()),
        complete_(state.mark_complete()),
        start_(state.mark_start_line()),
        end_(state.mark_end_line()),
        first_column_(state.block_start_column()),
        last_column_(state.block_end_column()),
        text_(state.attribute(Use::kText)),
        line_mark_(state.attribute(Use::kLineMark)) {}

  // The row's attribute, or none when it varies along a block-marked line.
  std::optional<std::uint8_t> row_attribute(std::int16_t index) const {
    if (kind_ == 1 && index == start_) return std::nullopt;
    if (kind_ == -1 && (complete_ == 0 ? index == start_ : index >= start_ && index <= end_)) return line_mark_;
    return text_;
  }
  std::uint8_t at(std::int16_t q) const { return q >= first_column_ && q <= last_column_ ? kBlockMarkAttribute : text_; }

 private:
  std::int8_t kind_, complete_;
  std::int16_t start_, end_, first_column_, last_column_;
  std::uint8_t text_, line_mark_;
};

// The 80 visible characters of a line's text (from viewOffset) on text row `row`.
void draw_text_row(Editor& editor, std::uint8_t row, std::int16_t index, std::string_view line) {
  const EditorState& state = editor.state();
  const MarkColours colours(state);
  const std::int16_t offset = state.view_offset();
  const auto row_attribute = colours.row_attribute(index);
  std::string cells;
  cells.reserve(2 * kScreenColumns);
  for (std::int16_t column = 0; column < std::int16_t(kScreenColumns); ++column) {
    const std::size_t position = std::size_t(offset + column);
    cells += position < line.size() ? line[position] : ' ';
    cells += char(row_attribute ? *row_attribute : colours.at(std::int16_t(offset + column)));
  }
  editor.screen().write_cells(row, 0, cells);
}

std::string padded(std::string text) {
  text.resize(kLineLength, ' ');
  return text;
}

std::optional<std::uint8_t> row_of_current_line(const EditorState& state) {
  const int row = state.current_line() - state.top_line() + kFirstTextRow;
  if (row < kFirstTextRow || row >= kFirstTextRow + int(kTextRows)) return std::nullopt;
  return std::uint8_t(row);
}

// A signed integer as the console prints one: sign character, digits, one blank.
std::string signed_number(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

}  // namespace

void Screen::write(std::uint8_t row, std::uint8_t column, std::string_view text, std::uint8_t attribute) {
  std::string cells;
  cells.reserve(2 * text.size());
  for (char c : text) {
    cells += c;
    cells += char(attribute);
  }
  write_cells(row, column, cells);
}

void Screen::write_cells(std::uint8_t row, std::uint8_t column, std::string_view cells) {
  if (column > kLastColumn) return;
  const unsigned count = std::min<unsigned>(unsigned(cells.size() / 2), kScreenColumns - column);
  workspace::WorkspaceData data = pc_->data();
  pc::Registers& r = pc_->regs();
  const std::uint8_t page = data.get(rt::activePage);
  unsigned i = 0;
  while (i < count) {
    unsigned run_end = i;
    while (run_end < count && !write_alone(cells[2 * run_end], row, column + run_end)) ++run_end;
    if (run_end > i) {
      // One BIOS string write of character and attribute pairs from the print buffer.
      const std::string_view run = cells.substr(2 * i, 2 * (run_end - i));
      for (std::size_t b = 0; b < run.size(); ++b)
        data.set(runtime::ByteField{std::uint16_t(workspace::var::printBuffer + b)}, std::uint8_t(run[b]));
      r.w[pc::AX] = 0x1302;
      r.w[pc::BX] = std::uint16_t(page << 8);
      r.w[pc::CX] = std::uint16_t(run_end - i);
      r.w[pc::DX] = std::uint16_t(row << 8 | (column + i));
      r.w[pc::BP] = workspace::var::printBuffer;
      pc_->interrupt(0x10);
    }
    if (run_end < count) {
      // One cell where it stands: the character is shown, the cursor comes back.
      r.w[pc::AX] = 0x0300;
      r.w[pc::BX] = std::uint16_t(page << 8);
      pc_->interrupt(0x10);
      const std::uint16_t saved = r.w[pc::DX];
      place_cursor(row, std::uint8_t(column + run_end));
      r.w[pc::AX] = std::uint16_t(0x0900 | std::uint8_t(cells[2 * run_end]));
      r.w[pc::BX] = std::uint16_t(page << 8 | std::uint8_t(cells[2 * run_end + 1]));
      r.w[pc::CX] = 1;
      pc_->interrupt(0x10);
      place_cursor(std::uint8_t(saved >> 8), std::uint8_t(saved));
      ++run_end;
    }
    i = run_end;
  }
}

void Screen::clear_to_end(std::uint8_t row, std::uint8_t column, std::uint8_t attribute) {
  if (column > kLastColumn) return;
  pc::Registers& r = pc_->regs();
  r.w[pc::AX] = 0x0600;
  r.w[pc::BX] = std::uint16_t(attribute << 8);
  r.w[pc::CX] = std::uint16_t(row << 8 | column);
  r.w[pc::DX] = std::uint16_t(row << 8 | kLastColumn);
  pc_->interrupt(0x10);
}

void Screen::place_cursor(std::uint8_t row, std::uint8_t column) {
  pc::Registers& r = pc_->regs();
  r.w[pc::AX] = 0x0200;
  r.w[pc::BX] = std::uint16_t(pc_->data().get(rt::activePage) << 8);
  r.w[pc::DX] = std::uint16_t(row << 8 | column);
  pc_->interrupt(0x10);
}

void Screen::cursor_on() {
  pc_->regs().w[pc::AX] = 1;
  pc_->call(code::CursorOnOff);
}

void Screen::cursor_off() {
  pc_->regs().w[pc::AX] = 0;
  pc_->call(code::CursorOnOff);
}

void Screen::set_cursor_start(std::uint8_t first_line) {
  pc_->regs().w[pc::AX] = first_line;
  pc_->call(code::CursorStartLine);
}

std::uint8_t Screen::cursor_end_line() { return pc_->data().get(rt::cursorEnd); }

void Screen::bell() { pc_->print("\a"); }

std::string end_bar() { return "\xCD\xCD\xCD Bottom of Program \xCD\xCD\xCD"; }

std::string_view message_text(std::uint16_t number) {
  if (number >= 1 && number <= kMessages.size()) return kMessages[number - 1];
  return {};
}

void show_line(Editor& editor) {
  editor.screen().cursor_off();
  const EditorState& state = editor.state();
  if (const auto row = row_of_current_line(state))
    draw_text_row(editor, *row, state.current_line(), state.edit_line().text());
}

void redraw(Editor& editor) {
  if (editor.key_waiting()) {
    editor.state().set_redraw_pending(true);
    load_line(editor);
    show_text_cursor_marker(editor);
    return;
  }
  redraw_screen(editor);
}

void redraw_screen(Editor& editor) {
  EditorState& state = editor.state();
  Screen& screen = editor.screen();
  program::ProgramText& text = editor.text();
  editor.count_redraw();
  state.set_redraw_pending(false);
  screen.cursor_off();
  screen.write(kMenuRow, 0, kMenuBar, state.attribute(Use::kMenuBar));
  std::string name = state.data().name(workspace::var::fileName);
  name.resize(kScreenColumns, ' ');
  screen.write(kFileNameRow, 0, name, state.attribute(Use::kFileName));

  if (state.top_line() > state.last_line()) state.set_top_line(state.last_line());
  const std::uint8_t text_attribute = state.attribute(Use::kText);
  std::optional<std::uint16_t> record = text.find_by_index(std::uint16_t(state.top_line()));
  for (std::uint8_t row = 0; row < kTextRows; ++row) {
    const std::int16_t index = std::int16_t(state.top_line() + row);
    const std::uint8_t screen_row = std::uint8_t(kFirstTextRow + row);
    if (index <= state.last_line() && record && !text.is_end(*record)) {
      draw_text_row(editor, screen_row, index, padded(program::list_line(text.record(*record)).text));
      record = text.next(*record);
    } else if (index == state.last_line() + 1) {
      const std::string bar = end_bar();
      screen.write(screen_row, 0, bar, text_attribute);
      screen.clear_to_end(screen_row, std::uint8_t(bar.size()), text_attribute);
    } else {
      screen.clear_to_end(screen_row, 0, text_attribute);
    }
  }
  load_line(editor);
  show_text_cursor_marker(editor);
}

void clear_message_area(Editor& editor) {
  editor.screen().cursor_off();
  editor.screen().write(kMessageRow, 0, std::string(kMessageColumns, ' '), editor.state().attribute(Use::kMessage));
}

void show_message(Editor& editor) {
  clear_message_area(editor);
  const EditorState& state = editor.state();
  const std::uint16_t number = state.message_number();
  std::string text;
  if (number == kMessageArgument) text = state.data().counted_string(field::argumentBuffer);
  else if (number == workspace::message::kShowText) text = state.data().counted_string(runtime::state::secondStringBuffer);
  else if (number != kMessageClearOnly) text = std::string(message_text(number));
  if (text.size() > kMessageColumns) text.resize(kMessageColumns);
  editor.screen().write(kMessageRow, 0, text, state.attribute(Use::kMessage));
}

void show_message(Editor& editor, std::uint16_t number) {
  editor.state().set_message_number(number);
  show_message(editor);
}

void show_status(Editor& editor) {
  Screen& screen = editor.screen();
  const EditorState& state = editor.state();
  screen.cursor_off();
  const std::uint8_t attribute = state.attribute(Use::kStatus);
  const std::string numbers = signed_number(state.position() + 1) + signed_number(state.current_line() + 1);
  const std::uint8_t last_line = screen.cursor_end_line();
  screen.set_cursor_start(state.insert_mode() ? 2 : std::uint8_t(last_line - 1));
  std::string status = numbers + (state.insert_mode() ? "Insert     " : "Replace    ");
  status.resize(kScreenColumns - kStatusColumn, ' ');
  screen.write(kMessageRow, kStatusColumn, status, attribute);
}

void show_command_line(Editor& editor) {
  const EditorState& state = editor.state();
  editor.screen().write(kCommandRow, 0, state.command_line().text(0, kScreenColumns), state.attribute(Use::kCommandLine));
}

void clear_command_line(Editor& editor) {
  editor.state().command_line().blank_from(0);
  show_command_line(editor);
}

void command_text_length(Editor& editor) {
  EditorState& state = editor.state();
  state.set_command_column(std::int16_t(state.command_line().text_length(kScreenColumns)));
}

void show_text_cursor_marker(Editor& editor) {
  const EditorState& state = editor.state();
  if (state.mode() != Mode::kCommand) return;
  const auto row = row_of_current_line(state);
  const std::int16_t column = state.cursor_column();
  if (!row || column < 0 || column > kLastColumn) return;
  const std::uint8_t c = state.edit_line().at(std::uint16_t(state.position()));
  editor.screen().write(*row, std::uint8_t(column), std::string(1, char(c)), state.attribute(Use::kTextCursorMarker));
}

}  // namespace torvik::editor
