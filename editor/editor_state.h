// The Editor's state in the Workspace data segment: EditorState (its line indices, mark
// and message number are Workspace variables the file commands keep up to date; the rest
// lies in the Editor's area), the two 256-character buffers EditLine and CommandLine,
// and EditorPalette, the eleven attributes chosen at a fresh start.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/host/guest_layout.h"
#include "workspace/pc/system_options.h"
#include "workspace/pc/workspace_data.h"

namespace torvik::editor {

// Screen geometry and line limits.
inline constexpr std::uint16_t kLineLength = 256;     // EditLine and CommandLine
inline constexpr std::uint16_t kReachable = 240;      // positions the text cursor may reach
inline constexpr std::uint16_t kScreenColumns = 80;
inline constexpr std::uint16_t kTextRows = 21;        // rows 1-21
inline constexpr std::uint16_t kViewStep = 40;
inline constexpr std::uint16_t kMaxViewOffset = 160;
inline constexpr std::uint8_t kMenuRow = 0;
inline constexpr std::uint8_t kFirstTextRow = 1;
inline constexpr std::uint8_t kCommandRow = 22;
inline constexpr std::uint8_t kMessageRow = 23;
inline constexpr std::uint8_t kStatusColumn = 57;
inline constexpr std::uint8_t kFileNameRow = 24;

// The Editor's area of the data segment.
namespace field {
using runtime::ByteField;
using runtime::WordField;
inline constexpr std::uint16_t kPaletteSize = 11;

// The fields in memory order; a new one is a line here and its name below.
struct Area {
  runtime::GuestLayout layout{workspace::var::editorArea, workspace::var::kEditorAreaSize};
  WordField topLine = layout.word();
  WordField cursorColumn = layout.word();
  WordField viewOffset = layout.word();
  WordField commandColumn = layout.word();
  ByteField mode = layout.byte();
  ByteField insertMode = layout.byte();
  ByteField redrawPending = layout.byte();
  WordField blockStartColumn = layout.word();
  WordField blockEndColumn = layout.word();
  WordField menuNumber = layout.word();
  WordField menuItemCount = layout.word();
  WordField menuColumn = layout.word();
  WordField menuSelection = layout.word();
  std::uint16_t palette = layout.bytes(kPaletteSize);
  // A command's argument: count, up to 80 characters, zero (message 254 shows it).
  std::uint16_t argumentBuffer = layout.bytes(workspace::var::kNameBytes);
  std::uint16_t editLine = layout.bytes(kLineLength);
  std::uint16_t commandLine = layout.bytes(kLineLength);
  ByteField found = layout.byte();  // the last search's result
};
inline constexpr Area kArea{};

inline constexpr auto topLine = kArea.topLine;
inline constexpr auto cursorColumn = kArea.cursorColumn;
inline constexpr auto viewOffset = kArea.viewOffset;
inline constexpr auto commandColumn = kArea.commandColumn;
inline constexpr auto mode = kArea.mode;
inline constexpr auto insertMode = kArea.insertMode;
inline constexpr auto redrawPending = kArea.redrawPending;
inline constexpr auto found = kArea.found;
inline constexpr auto blockStartColumn = kArea.blockStartColumn;
inline constexpr auto blockEndColumn = kArea.blockEndColumn;
inline constexpr auto menuNumber = kArea.menuNumber;
inline constexpr auto menuItemCount = kArea.menuItemCount;
inline constexpr auto menuColumn = kArea.menuColumn;
inline constexpr auto menuSelection = kArea.menuSelection;
inline constexpr auto palette = kArea.palette;
inline constexpr auto argumentBuffer = kArea.argumentBuffer;
inline constexpr auto editLine = kArea.editLine;
inline constexpr auto commandLine = kArea.commandLine;
}  // namespace field

enum class Mode : std::uint8_t { kText = 0, kCommand = 1 };

// markKind, and markComplete once the mark is complete (0 while only its first end is set).
inline constexpr std::int8_t kBlockMark = 1;
inline constexpr std::int8_t kLineMark = -1;

// The palette's uses, in EditorPalette's order.
enum class Use : std::uint8_t {
  kStatus,
  kFileName,
  kMessage,
  kCommandLine,
  kText,
  kPullDownItem,
  kSelectedItem,
  kMenuBar,
  kTextCursorMarker,
  kLineMark,
  kInfoBackground,  // the information window's attribute is this times 16 plus 0Fh
};

using EditorPalette = std::array<std::uint8_t, field::kPaletteSize>;
// The colour set from the configuration's colour options, which come in another order.
constexpr EditorPalette colour_palette(const std::array<std::uint8_t, workspace::kColourOptions>& colours) {
  constexpr Use kAsked[workspace::kColourOptions] = {Use::kMenuBar,     Use::kPullDownItem,  Use::kSelectedItem,
                                                     Use::kText,        Use::kLineMark,      Use::kTextCursorMarker,
                                                     Use::kCommandLine, Use::kMessage,       Use::kStatus,
                                                     Use::kFileName,    Use::kInfoBackground};
  EditorPalette palette{};
  for (std::size_t i = 0; i < colours.size(); ++i) palette[std::size_t(kAsked[i])] = colours[i];
  return palette;
}
// The colour set's defaults and the fixed monochrome set of a start in video mode 7.
inline constexpr EditorPalette kColourPalette = colour_palette(workspace::SystemOptions{}.colours);
inline constexpr EditorPalette kMonochromePalette = {0x07, 0x07, 0x0F, 0x70, 0x07, 0x07, 0x70, 0x70, 0x09, 0x70, 0x00};

// The cursor column and view offset that show position p of a line: the offset grows from 0
// in steps of 40 until the column is below 80.
struct ViewPlace {
  std::int16_t column;
  std::int16_t offset;
};
constexpr ViewPlace view_place(std::int16_t position) {
  ViewPlace place{position, 0};
  while (place.column >= std::int16_t(kScreenColumns)) {
    place.column = std::int16_t(place.column - kViewStep);
    place.offset = std::int16_t(place.offset + kViewStep);
  }
  return place;
}

// A 256-character buffer in the data segment, always full length, padded with blanks.
class LineBuffer {
 public:
  LineBuffer(workspace::WorkspaceData data, std::uint16_t offset) : data_(data), offset_(offset) {}

  std::uint8_t at(std::uint16_t position) const { return data_.get(byte(position)); }
  void set(std::uint16_t position, std::uint8_t c) { data_.set(byte(position), c); }
  // `count` characters from `from` (clipped at 256).
  std::string text(std::uint16_t from = 0, std::uint16_t count = kLineLength) const;
  // The text at the start, blanks after it; a longer text is cut at 256.
  void assign(std::string_view text);
  // Blanks from `from` to 255.
  void blank_from(std::uint16_t from);
  // The position after the last non-blank character among the first `limit` (0 when blank).
  std::uint16_t text_length(std::uint16_t limit = kLineLength) const;
  // Positions p+1..255 move one left and 255 becomes a blank.
  void delete_at(std::uint16_t position);
  // Positions p..last-1 move one right (the character at `last` is lost), `c` goes at p.
  void insert_at(std::uint16_t position, std::uint8_t c, std::uint16_t last = kLineLength - 1);

 private:
  runtime::ByteField byte(std::uint16_t position) const { return runtime::ByteField{std::uint16_t(offset_ + position)}; }

  workspace::WorkspaceData data_;
  std::uint16_t offset_;
};

// Typed access to EditorState; the 16-bit fields are signed, as the Editor computes with them.
class EditorState {
 public:
  explicit EditorState(workspace::WorkspaceData data) : data_(data) {}

  std::int16_t last_line() const { return word(workspace::var::lastLine); }
  void set_last_line(std::int16_t v) { set_word(workspace::var::lastLine, v); }
  std::int16_t current_line() const { return word(workspace::var::currentLine); }
  void set_current_line(std::int16_t v) { set_word(workspace::var::currentLine, v); }
  std::int16_t top_line() const { return word(field::topLine); }
  void set_top_line(std::int16_t v) { set_word(field::topLine, v); }
  std::int16_t cursor_column() const { return word(field::cursorColumn); }
  void set_cursor_column(std::int16_t v) { set_word(field::cursorColumn, v); }
  std::int16_t view_offset() const { return word(field::viewOffset); }
  void set_view_offset(std::int16_t v) { set_word(field::viewOffset, v); }
  // The text cursor's position in the line.
  std::int16_t position() const { return std::int16_t(cursor_column() + view_offset()); }
  // The cursor at position p, the view as view_place has it.
  void set_position(std::int16_t p) {
    const ViewPlace place = view_place(p);
    set_cursor_column(place.column);
    set_view_offset(place.offset);
  }
  std::int16_t command_column() const { return word(field::commandColumn); }
  void set_command_column(std::int16_t v) { set_word(field::commandColumn, v); }

  Mode mode() const { return Mode(data_.get(field::mode)); }
  void set_mode(Mode m) { data_.set(field::mode, std::uint8_t(m)); }
  bool insert_mode() const { return data_.get(field::insertMode) != 0; }
  void set_insert_mode(bool on) { data_.set(field::insertMode, std::uint8_t(on)); }
  bool redraw_pending() const { return data_.get(field::redrawPending) != 0; }
  void set_redraw_pending(bool on) { data_.set(field::redrawPending, std::uint8_t(on)); }
  bool found() const { return data_.get(field::found) != 0; }
  void set_found(bool on) { data_.set(field::found, std::uint8_t(on)); }
  bool keep_editor_state() const { return data_.get(workspace::var::keepEditorState) != 0; }
  void set_keep_editor_state(bool on) { data_.set(workspace::var::keepEditorState, std::uint8_t(on)); }
  std::uint16_t message_number() const { return data_.get(workspace::var::messageNumber); }
  void set_message_number(std::uint16_t n) { data_.set(workspace::var::messageNumber, n); }

  // Mark fields: markKind 0 none, 1 block, -1 line; markComplete 0 begun, 1 block, -1 line.
  std::int8_t mark_kind() const { return std::int8_t(data_.get(workspace::var::markKind)); }
  void set_mark_kind(std::int8_t v) { data_.set(workspace::var::markKind, std::uint8_t(v)); }
  std::int8_t mark_complete() const { return std::int8_t(data_.get(workspace::var::markComplete)); }
  void set_mark_complete(std::int8_t v) { data_.set(workspace::var::markComplete, std::uint8_t(v)); }
  std::int16_t mark_start_line() const { return word(workspace::var::markStartLine); }
  void set_mark_start_line(std::int16_t v) { set_word(workspace::var::markStartLine, v); }
  std::int16_t mark_end_line() const { return word(workspace::var::markEndLine); }
  void set_mark_end_line(std::int16_t v) { set_word(workspace::var::markEndLine, v); }
  std::int16_t block_start_column() const { return word(field::blockStartColumn); }
  void set_block_start_column(std::int16_t v) { set_word(field::blockStartColumn, v); }
  std::int16_t block_end_column() const { return word(field::blockEndColumn); }
  void set_block_end_column(std::int16_t v) { set_word(field::blockEndColumn, v); }
  void remove_mark() {
    set_mark_kind(0);
    set_mark_complete(0);
  }

  // Menu fields: menuNumber 1-10, menuSelection 1-based.
  std::int16_t menu_number() const { return word(field::menuNumber); }
  void set_menu_number(std::int16_t v) { set_word(field::menuNumber, v); }
  std::int16_t menu_item_count() const { return word(field::menuItemCount); }
  void set_menu_item_count(std::int16_t v) { set_word(field::menuItemCount, v); }
  std::int16_t menu_column() const { return word(field::menuColumn); }
  void set_menu_column(std::int16_t v) { set_word(field::menuColumn, v); }
  std::int16_t menu_selection() const { return word(field::menuSelection); }
  void set_menu_selection(std::int16_t v) { set_word(field::menuSelection, v); }

  std::uint8_t attribute(Use use) const {
    return data_.get(runtime::ByteField{std::uint16_t(field::palette + std::uint8_t(use))});
  }
  void set_palette(const EditorPalette& palette);

  LineBuffer edit_line() const { return {data_, field::editLine}; }
  LineBuffer command_line() const { return {data_, field::commandLine}; }

  // The fresh start's values: line 0, column 0, view 0, Command mode, replace typing, no
  // mark, no menu, an empty command line; messageNumber stays.
  void reset_for_fresh_start();

  workspace::WorkspaceData data() const { return data_; }

 private:
  std::int16_t word(runtime::WordField f) const { return std::int16_t(data_.get(f)); }
  void set_word(runtime::WordField f, std::int16_t v) { data_.set(f, std::uint16_t(v)); }

  workspace::WorkspaceData data_;
};

}  // namespace torvik::editor
