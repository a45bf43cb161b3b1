#include "editor/editor_state.h"

#include <algorithm>

namespace torvik::editor {

std::string LineBuffer::text(std::uint16_t from, std::uint16_t count) const {
  std::string result;
  const std::uint16_t end = std::uint16_t(std::min<unsigned>(kLineLength, unsigned(from) + count));
  for (std::uint16_t i = from; i < end; ++i) result += char(at(i));
  return result;
}

void LineBuffer::assign(std::string_view text) {
  for (std::uint16_t i = 0; i < kLineLength; ++i) set(i, i < text.size() ? std::uint8_t(text[i]) : std::uint8_t(' '));
}

void LineBuffer::blank_from(std::uint16_t from) {
  for (std::uint16_t i = from; i < kLineLength; ++i) set(i, ' ');
}

std::uint16_t LineBuffer::text_length(std::uint16_t limit) const {
  for (std::uint16_t end = std::min(limit, kLineLength); end > 0; --end)
    if (at(std::uint16_t(end - 1)) != ' ') return end;
  return 0;
}

void LineBuffer::delete_at(std::uint16_t position) {
  for (std::uint16_t i = position; i + 1 < kLineLength; ++i) set(i, at(std::uint16_t(i + 1)));
  set(kLineLength - 1, ' ');
}

void LineBuffer::insert_at(std::uint16_t position, std::uint8_t c, std::uint16_t last) {
  for (std::uint16_t i = last; i > position; --i) set(i, at(std::uint16_t(i - 1)));
  set(position, c);
}

void EditorState::set_palette(const EditorPalette& palette) {
  for (std::uint16_t i = 0; i < palette.size(); ++i)
    data_.set(runtime::ByteField{std::uint16_t(field::palette + i)}, palette[i]);
}

void EditorState::reset_for_fresh_start() {
  set_current_line(0);
  set_top_line(0);
  set_cursor_column(0);
  set_view_offset(0);
  set_command_column(0);
  set_mark_kind(0);
  set_mark_complete(0);
  set_mark_start_line(0);
  set_mark_end_line(0);
  set_block_start_column(0);
  set_block_end_column(0);
  set_menu_number(0);
  set_menu_item_count(0);
  set_menu_column(0);
  set_menu_selection(0);
  set_mode(Mode::kCommand);
  set_insert_mode(false);
  set_redraw_pending(false);
  // The settle step blanks the command line only under the resting message; after a
  // start-up message (a file that could not be read) it must be empty all the same.
  command_line().blank_from(0);
}

}  // namespace torvik::editor
