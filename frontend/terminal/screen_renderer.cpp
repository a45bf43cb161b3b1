#include "frontend/terminal/screen_renderer.h"

#include <algorithm>
#include <cstdio>

#include "frontend/codepage437.h"
#include "frontend/terminal/half_blocks.h"

namespace frontend {

namespace {

std::string layout_message(const pc::TextScreen& screen, int terminal_columns, int terminal_rows) {
  if (!screen.text_mode) {
    if (screen.bios_mode == 0xFF) return "The PC is in a VESA graphics mode; the terminal shows only text modes";
    char text[96];
    std::snprintf(text, sizeof text, "The PC is in graphics mode %02Xh; the terminal shows only text modes",
                  screen.bios_mode);
    return text;
  }
  if (terminal_columns < screen.columns || terminal_rows < screen.rows) {
    char text[96];
    std::snprintf(text, sizeof text, "The PC's screen is %d x %d: make this %d x %d terminal larger",
                  screen.columns, screen.rows, terminal_columns, terminal_rows);
    return text;
  }
  return "";
}

// The words of a message in lines that fit the width (a longer word is cut).
std::vector<std::string> wrap(const std::string& message, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < message.size()) {
    size_t end = message.find(' ', start);
    if (end == std::string::npos) end = message.size();
    const std::string word = message.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && int(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  for (std::string& text : lines) text.resize(std::min(text.size(), size_t(std::max(width, 0))));
  return lines;
}

int luminance(uint8_t colour) {
  const Rgb rgb = pc_colour_rgb(colour);
  return 3 * rgb.red + 6 * rgb.green + rgb.blue;
}

Rgb rgb_of(uint32_t pixel) { return Rgb{uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)}; }

constexpr char32_t kUpperHalfBlock = U'\u2580';

}  // namespace

ScreenRenderer::ScreenRenderer(TerminalStrings strings, ColourDepth depth, bool utf8)
    : strings_(std::move(strings)), depth_(depth), utf8_(utf8) {}

void ScreenRenderer::invalidate() {
  layout_.reset();
  attributes_.reset();
  row_ = column_ = -1;
  cursor_visible_.reset();
  cursor_block_.reset();
}

std::string ScreenRenderer::render(const pc::TextScreen& screen, int terminal_columns, int terminal_rows) {
  std::string out;
  const Layout layout{layout_message(screen, terminal_columns, terminal_rows),
                      false,
                      screen.columns,
                      screen.rows,
                      terminal_columns,
                      terminal_rows};
  if (layout_ != layout) {
    start_layout(out, layout, size_t(screen.columns) * size_t(screen.rows));
    if (!layout.message.empty()) {
      hide_cursor(out);
      const std::vector<std::string> lines = wrap(layout.message, terminal_columns);
      const int top = std::max(0, (terminal_rows - int(lines.size())) / 2);
      for (size_t i = 0; i < lines.size() && top + int(i) < terminal_rows; ++i) {
        move_to(out, top + int(i), std::max(0, (terminal_columns - int(lines[i].size())) / 2));
        out += lines[i];
        column_ = -1;
      }
    }
  }
  if (!layout.message.empty()) return out;

  for (int row = 0; row < screen.rows; ++row) {
    for (int column = 0; column < screen.columns; ++column) {
      const size_t i = size_t(row) * size_t(screen.columns) + size_t(column);
      Cell cell{cell_glyph(screen.characters[i], utf8_),
                cell_look(screen.attributes[i], screen.monochrome, screen.blink_enabled)};
      // Nothing shows of a character in its background's colour: a blank says the same.
      if (cell.look.foreground == cell.look.background && !cell.look.underline) {
        cell.glyph = U' ';
        cell.look.blink = false;
      }
      if (cells_[i] == cell) continue;
      move_to(out, row, column);
      set_look(out, cell.look);
      append_utf8(out, cell.glyph);
      cells_[i] = cell;
      // At the right margin the terminal's cursor waits to wrap: where it is is unclear.
      column_ = column + 1 < terminal_columns ? column + 1 : -1;
    }
  }

  if (screen.cursor_visible && screen.cursor_row < screen.rows && screen.cursor_column < screen.columns) {
    move_to(out, screen.cursor_row, screen.cursor_column);
    // An underline covers two scan lines; more is a block (or a half block, shown as one).
    show_cursor(out, screen.cursor_end - screen.cursor_start >= 2);
  } else {
    hide_cursor(out);
  }
  return out;
}

bool ScreenRenderer::shows_pictures() const { return utf8_ && depth_ != ColourDepth::kNone; }

std::string ScreenRenderer::render_picture(const pc::ScreenPicture& picture, int terminal_columns, int terminal_rows) {
  std::string out;
  const HalfBlocks blocks = half_blocks(picture, terminal_columns, terminal_rows);
  const Layout layout{"", true, blocks.columns, blocks.rows, terminal_columns, terminal_rows};
  if (layout_ != layout) start_layout(out, layout, blocks.top.size());
  hide_cursor(out);
  for (int row = 0; row < blocks.rows; ++row) {
    for (int column = 0; column < blocks.columns; ++column) {
      const size_t i = size_t(row) * size_t(blocks.columns) + size_t(column);
      const uint64_t block = uint64_t(blocks.top[i]) << 32 | blocks.bottom[i];
      if (blocks_[i] == block) continue;
      move_to(out, row, column);
      set_attributes(out, strings_.reset_attributes + colours(rgb_of(blocks.top[i]), rgb_of(blocks.bottom[i])));
      append_utf8(out, kUpperHalfBlock);
      blocks_[i] = block;
      column_ = column + 1 < terminal_columns ? column + 1 : -1;
    }
  }
  return out;
}

void ScreenRenderer::start_layout(std::string& out, const Layout& layout, size_t cells) {
  layout_ = layout;
  out += strings_.reset_attributes;
  out += strings_.clear;
  attributes_.reset();
  row_ = column_ = -1;
  cells_.assign(layout.picture ? 0 : cells, Cell{});
  blocks_.assign(layout.picture ? cells : 0, kUnknownBlock);
}

void ScreenRenderer::move_to(std::string& out, int row, int column) {
  if (row == row_ && column == column_) return;
  out += format_terminfo(strings_.move_cursor, row, column);
  row_ = row;
  column_ = column;
}

void ScreenRenderer::set_look(std::string& out, const CellLook& look) {
  set_attributes(out, strings_.reset_attributes + (look.blink ? strings_.blink : "") +
                          (look.underline ? strings_.underline : "") + colours(look));
}

void ScreenRenderer::set_attributes(std::string& out, const std::string& attributes) {
  if (attributes_ == attributes) return;
  out += attributes;
  attributes_ = attributes;
}

std::string ScreenRenderer::colours(const CellLook& look) const {
  switch (depth_) {
    case ColourDepth::kTrueColour:
    case ColourDepth::k256:
      return colours(pc_colour_rgb(look.foreground), pc_colour_rgb(look.background));
    case ColourDepth::k16:
      return format_terminfo(strings_.foreground_colour, ansi_colour(look.foreground)) +
             format_terminfo(strings_.background_colour, ansi_colour(look.background));
    case ColourDepth::k8:
      // Bright foregrounds as bold; bright backgrounds are lost.
      return ((look.foreground & 8) ? strings_.bold : "") +
             format_terminfo(strings_.foreground_colour, ansi_colour(look.foreground) & 7) +
             format_terminfo(strings_.background_colour, ansi_colour(look.background) & 7);
    case ColourDepth::kNone:
      return ((look.foreground & 8) ? strings_.bold : "") +
             (luminance(look.background) > luminance(look.foreground) ? strings_.reverse : "");
  }
  return "";
}

std::string ScreenRenderer::colours(Rgb foreground, Rgb background) const {
  switch (depth_) {
    case ColourDepth::kTrueColour: {
      char text[64];
      std::snprintf(text, sizeof text, "\x1B[38;2;%d;%d;%dm\x1B[48;2;%d;%d;%dm", foreground.red, foreground.green,
                    foreground.blue, background.red, background.green, background.blue);
      return text;
    }
    case ColourDepth::k256:
      return format_terminfo(strings_.foreground_colour, xterm256_colour(foreground)) +
             format_terminfo(strings_.background_colour, xterm256_colour(background));
    case ColourDepth::k16:
    case ColourDepth::k8:
    case ColourDepth::kNone:
      // The nearest PC colours, shown as text in them would be.
      return colours(CellLook{nearest_pc_colour(foreground), nearest_pc_colour(background)});
  }
  return "";
}

void ScreenRenderer::hide_cursor(std::string& out) {
  if (cursor_visible_ == false) return;
  out += strings_.hide_cursor;
  cursor_visible_ = false;
}

void ScreenRenderer::show_cursor(std::string& out, bool block) {
  if (cursor_visible_ != true) {
    out += strings_.show_cursor;
    cursor_visible_ = true;
    // cnorm undoes cvvis.
    if (strings_.cursor_style.empty()) cursor_block_ = false;
  }
  if (cursor_block_ == block) return;
  if (!strings_.cursor_style.empty()) {
    out += format_terminfo(strings_.cursor_style, block ? 1 : 3);  // blinking, as a PC's cursor
  } else {
    out += block ? strings_.very_visible_cursor : strings_.show_cursor;
  }
  cursor_block_ = block;
}

}  // namespace frontend
