// Turns the PC's screen into what the terminal must be sent to show it, sending only
// what changed since the last frame: the cells drawn last are kept, and a frame moves
// the cursor to changed runs only. Text modes are shown as text, graphics modes as
// half blocks in colour (half_blocks.h) where the terminal has colours and UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/terminal/cell_look.h"
#include "frontend/terminal/terminfo.h"
#include "platform/devices/video/screen_picture.h"
#include "platform/devices/video/text_screen.h"

namespace frontend {

class ScreenRenderer {
 public:
  ScreenRenderer(TerminalStrings strings, ColourDepth depth, bool utf8);

  // The bytes that take a terminal of this size from the last frame to this one; empty
  // when nothing changed. The PC's screen lies at the top left. A terminal too small
  // for it gets a centred message instead, and a graphics mode a notice of the mode.
  std::string render(const pc::TextScreen& screen, int terminal_columns, int terminal_rows);
  // Whether this terminal can show graphics modes as pictures (render_picture).
  bool shows_pictures() const;
  // The same for the picture of a graphics mode, scaled to the terminal, at its top left.
  std::string render_picture(const pc::ScreenPicture& picture, int terminal_columns, int terminal_rows);
  // The cells the last frame filled with the PC's screen or its picture.
  int shown_columns() const { return layout_ ? layout_->columns : 0; }
  int shown_rows() const { return layout_ ? layout_->rows : 0; }
  // The terminal may show anything now (after a resize or a suspension): the next frame
  // draws everything.
  void invalidate();

 private:
  struct Cell {
    char32_t glyph = 0;  // 0: not known to be on the terminal
    CellLook look;
    bool operator==(const Cell&) const = default;
  };
  // What the terminal shows as a whole; a change of it clears the terminal.
  struct Layout {
    std::string message;  // empty while the PC's screen is shown
    bool picture = false;       // half blocks rather than text
    int columns = 0, rows = 0;  // of the PC's screen, or of its picture in cells
    int terminal_columns = 0, terminal_rows = 0;
    bool operator==(const Layout&) const = default;
  };
  // Clears the terminal and forgets what it showed when the layout changed.
  void start_layout(std::string& out, const Layout& layout, size_t cells);
  void move_to(std::string& out, int row, int column);
  void set_look(std::string& out, const CellLook& look);
  std::string colours(const CellLook& look) const;
  // Colours as near to these as the terminal has.
  std::string colours(Rgb foreground, Rgb background) const;
  void set_attributes(std::string& out, const std::string& attributes);
  void hide_cursor(std::string& out);
  void show_cursor(std::string& out, bool block);

  TerminalStrings strings_;
  ColourDepth depth_;
  bool utf8_;
  std::optional<Layout> layout_;
  std::vector<Cell> cells_;
  // The colours of the two halves of each cell drawn as a picture; kUnknownBlock where
  // not known to be on the terminal.
  static constexpr uint64_t kUnknownBlock = ~uint64_t(0);
  std::vector<uint64_t> blocks_;
  std::optional<std::string> attributes_;  // what set the terminal's current attributes
  int row_ = -1, column_ = -1;    // the terminal's cursor; -1 where not known
  std::optional<bool> cursor_visible_;
  std::optional<bool> cursor_block_;
};

}  // namespace frontend
