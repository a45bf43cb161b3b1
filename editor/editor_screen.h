// The Editor's screen: row 0 the menu bar, rows 1-21 the text area, row 22 the command
// line, row 23 the message area (columns 0-56) and the status (57-79), row 24 the file
// name. Everything is written through the video BIOS and the library's cursor routines
// inside the emulated PC: a whole row is one BIOS string write of character and attribute
// cells, which never moves the cursor and never scrolls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "workspace/pc/workspace_pc.h"

namespace torvik::editor {

class Editor;

// The row and cursor primitives.
class Screen {
 public:
  explicit Screen(workspace::WorkspacePc& pc) : pc_(&pc) {}

  // `text` at row, column in one attribute, cut at column 79.
  void write(std::uint8_t row, std::uint8_t column, std::string_view text, std::uint8_t attribute);
  // Character and attribute pairs (character first), cut at column 79.
  void write_cells(std::uint8_t row, std::uint8_t column, std::string_view cells);
  // Blanks in `attribute` from `column` to the end of the row.
  void clear_to_end(std::uint8_t row, std::uint8_t column, std::uint8_t attribute);

  void place_cursor(std::uint8_t row, std::uint8_t column);
  void cursor_on();
  void cursor_off();
  // The cursor's first scan line; the last stays as the mode set it.
  void set_cursor_start(std::uint8_t first_line);
  std::uint8_t cursor_end_line();
  // The console's bell.
  void bell();

 private:
  workspace::WorkspacePc* pc_;
};

// The menu bar (row 0) and the end bar below the last line.
inline constexpr std::string_view kMenuBar =
    "1.LOAD  2.SAVE  3.RUN   4.QUIT  5.NUMB 6.CONFIG 7.LLIST 8.MEMORY 9.DOS   0.HELP ";
std::string end_bar();
// Message texts 1-18. Beyond them: 253 clears the area only, 254 shows the counted string
// in the argument buffer, 255 (workspace::message::kShowText) the one in the run-time's
// second string buffer.
std::string_view message_text(std::uint16_t number);
inline constexpr std::uint16_t kMessageClearOnly = 253;
inline constexpr std::uint16_t kMessageArgument = 254;
// The messages of the marks and of find and replace.
namespace message {
inline constexpr std::uint16_t kMarkExists = 1;            // "Marked block already exists"
inline constexpr std::uint16_t kMarkConflict = 2;          // "Conflict with existing mark"
inline constexpr std::uint16_t kSourceTargetConflict = 3;  // "Source/target conflict"
inline constexpr std::uint16_t kNoMarkedArea = 4;          // "No marked area"
inline constexpr std::uint16_t kBlockMarkRequired = 5;     // "Block mark required"
inline constexpr std::uint16_t kNotFound = 6;              // "Not found"
inline constexpr std::uint16_t kConfirmReplace = 7;        // "Confirm to replace (y/n)"
inline constexpr std::uint16_t kLineTruncated = 14;        // "Line truncated"
inline constexpr std::uint16_t kIncompleteCommand = 15;    // "Incomplete command"
}  // namespace message

// The Editor's screen operations.
void show_line(Editor& editor);
void redraw(Editor& editor);         // deferred while a key waits
void redraw_screen(Editor& editor);  // rows 0, 24 and the text area at once
void show_message(Editor& editor);
void show_message(Editor& editor, std::uint16_t number);  // messageNumber := number, then shown
void clear_message_area(Editor& editor);
void show_status(Editor& editor);
void show_command_line(Editor& editor);
void clear_command_line(Editor& editor);
// commandColumn := the position after the last non-blank of the first 80 characters.
void command_text_length(Editor& editor);
void show_text_cursor_marker(Editor& editor);

}  // namespace torvik::editor
