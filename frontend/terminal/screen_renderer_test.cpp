#include "frontend/terminal/screen_renderer.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

// xterm's strings, written out so that the test needs no terminfo database.
TerminalStrings xterm_strings() {
  TerminalStrings s;
  s.clear = "<clear>";
  s.move_cursor = "\x1B[%i%p1%d;%p2%dH";
  s.reset_attributes = "<sgr0>";
  s.blink = "<blink>";
  s.underline = "<smul>";
  s.bold = "<bold>";
  s.foreground_colour = "<fg%p1%d>";
  s.background_colour = "<bg%p1%d>";
  s.hide_cursor = "<civis>";
  s.show_cursor = "<cnorm>";
  s.cursor_style = "<Ss%p1%d>";
  return s;
}

pc::TextScreen blank_screen(int columns = 80, int rows = 25) {
  pc::TextScreen screen;
  screen.columns = columns;
  screen.rows = rows;
  screen.characters.assign(size_t(columns) * rows, ' ');
  screen.attributes.assign(size_t(columns) * rows, 0x07);
  return screen;
}

TEST(ScreenRenderer, SendsOnlyWhatChanged) {
  ScreenRenderer renderer(xterm_strings(), ColourDepth::k16, true);
  pc::TextScreen screen = blank_screen();
  screen.characters[0] = 0xC9;  // ╔
  screen.attributes[0] = 0x1E;  // yellow on blue
  const std::string first = renderer.render(screen, 80, 25);
  EXPECT_EQ(first.rfind("<sgr0><clear>\x1B[1;1H<sgr0><fg11><bg4>╔<sgr0><fg7><bg0> ", 0), 0u) << first;
  EXPECT_EQ(renderer.render(screen, 80, 25), "");

  // One cell, then the cursor back where the PC has it.
  screen.characters[2 * 80 + 5] = 'B';
  screen.cursor_row = 24;
  screen.cursor_column = 79;
  EXPECT_EQ(renderer.render(screen, 80, 25), "\x1B[3;6HB\x1B[25;80H");
  screen.attributes[2 * 80 + 6] = 0x8F;  // blinking bright white
  screen.attributes[2 * 80 + 7] = 0x8F;
  EXPECT_EQ(renderer.render(screen, 80, 25), "\x1B[3;7H<sgr0><blink><fg15><bg0>  \x1B[25;80H");
  // Without blinking, bit 7 brightens the background.
  screen.blink_enabled = false;
  EXPECT_EQ(renderer.render(screen, 80, 25), "\x1B[3;7H<sgr0><fg15><bg8>  \x1B[25;80H");
  // A cell in its background's colour is a blank.
  screen.characters[2 * 80 + 5] = 'X';
  screen.attributes[2 * 80 + 5] = 0x77;
  EXPECT_EQ(renderer.render(screen, 80, 25), "\x1B[3;6H<sgr0><fg7><bg7> \x1B[25;80H");
}

TEST(ScreenRenderer, CursorShapeAndVisibility) {
  ScreenRenderer renderer(xterm_strings(), ColourDepth::k16, true);
  pc::TextScreen screen = blank_screen(40, 25);
  renderer.render(screen, 80, 25);
  screen.cursor_row = 3;
  screen.cursor_column = 4;
  screen.cursor_start = 0;
  screen.cursor_end = 7;
  EXPECT_EQ(renderer.render(screen, 80, 25), "\x1B[4;5H<Ss1>");
  screen.cursor_visible = false;
  EXPECT_EQ(renderer.render(screen, 80, 25), "<civis>");
  screen.cursor_visible = true;
  screen.cursor_start = 13;
  screen.cursor_end = 14;
  EXPECT_EQ(renderer.render(screen, 80, 25), "<cnorm><Ss3>");
}

TEST(ScreenRenderer, MessagesForSmallTerminalsAndGraphicsModes) {
  ScreenRenderer renderer(xterm_strings(), ColourDepth::kTrueColour, true);
  pc::TextScreen screen = blank_screen();
  const std::string small = renderer.render(screen, 70, 20);
  EXPECT_NE(small.find("The PC's screen is 80 x 25: make this 70 x 20 terminal larger"), std::string::npos) << small;
  EXPECT_NE(small.find("<civis>"), std::string::npos);
  EXPECT_EQ(renderer.render(screen, 70, 20), "");
  // A message that does not fit a line takes more, centred.
  const std::string narrow = renderer.render(screen, 30, 10);
  EXPECT_EQ(narrow, "<sgr0><clear>\x1B[4;2HThe PC's screen is 80 x 25:\x1B[5;3Hmake this 30 x 10 terminal\x1B[6;13Hlarger");
  // Grown large enough: all of the screen, in true colour.
  const std::string grown = renderer.render(screen, 100, 30);
  EXPECT_EQ(grown.rfind("<sgr0><clear>\x1B[1;1H<sgr0>\x1B[38;2;170;170;170m\x1B[48;2;0;0;0m" + std::string(80, ' '), 0),
            0u);
  screen.text_mode = false;
  screen.bios_mode = 0x13;
  const std::string graphics = renderer.render(screen, 100, 30);
  EXPECT_NE(graphics.find("The PC is in graphics mode 13h; the terminal shows only text modes"), std::string::npos);
  EXPECT_EQ(graphics.rfind("<sgr0><clear>", 0), 0u);
  // After a resize or a suspension everything is drawn again.
  renderer.invalidate();
  EXPECT_EQ(renderer.render(screen, 100, 30).rfind("<sgr0><clear>", 0), 0u);
}

TEST(ScreenRenderer, MonochromeAndAsciiTerminals) {
  ScreenRenderer renderer(xterm_strings(), ColourDepth::k8, false);
  pc::TextScreen screen = blank_screen();
  screen.monochrome = true;
  screen.characters[0] = 0xC9;
  screen.attributes[0] = 0x09;  // bright underline
  screen.characters[1] = 'i';
  screen.attributes[1] = 0x70;  // reverse
  const std::string frame = renderer.render(screen, 80, 25);
  EXPECT_EQ(frame.rfind("<sgr0><clear>\x1B[1;1H<sgr0><smul><bold><fg7><bg0>+<sgr0><fg0><bg7>i<sgr0><fg7><bg0> ", 0), 0u)
      << frame;
}

TEST(ScreenRenderer, GraphicsModesAsHalfBlocksInTheTerminalsColours) {
  // 4 x 3 pixels fill 4 x 2 cells (the last one's lower half black).
  pc::ScreenPicture picture{4, 3, std::vector<uint32_t>(12, 0x0000AA)};
  picture.pixels[0] = 0xFF5555;
  picture.pixels[4] = 0x102030;
  ScreenRenderer truecolour(xterm_strings(), ColourDepth::kTrueColour, true);
  ASSERT_TRUE(truecolour.shows_pictures());
  const std::string first = truecolour.render_picture(picture, 4, 10);
  EXPECT_EQ(
      first.rfind("<sgr0><clear><civis>\x1B[1;1H<sgr0>\x1B[38;2;255;85;85m\x1B[48;2;16;32;48m▀"
                  "<sgr0>\x1B[38;2;0;0;170m\x1B[48;2;0;0;170m▀▀▀\x1B[2;1H<sgr0>\x1B[38;2;0;0;170m\x1B[48;2;0;0;0m▀▀▀▀",
                  0),
      0u)
      << first;
  EXPECT_EQ(truecolour.render_picture(picture, 4, 10), "");
  picture.pixels[11] = 0xFFFFFF;
  EXPECT_EQ(truecolour.render_picture(picture, 4, 10), "\x1B[2;4H<sgr0>\x1B[38;2;255;255;255m\x1B[48;2;0;0;0m▀");

  // The nearest of the PC's sixteen colours, as text in them shows.
  ScreenRenderer sixteen(xterm_strings(), ColourDepth::k16, true);
  EXPECT_EQ(
      sixteen.render_picture(picture, 4, 10).rfind("<sgr0><clear><civis>\x1B[1;1H<sgr0><fg9><bg0>▀<sgr0><fg4><bg4>", 0),
      0u);
  ScreenRenderer eight(xterm_strings(), ColourDepth::k8, true);
  picture.pixels[4] = 0xFFFF55;  // yellow, brown without bright backgrounds
  const std::string in_eight = eight.render_picture(picture, 4, 10);
  EXPECT_EQ(in_eight.rfind("<sgr0><clear><civis>\x1B[1;1H<sgr0><bold><fg1><bg3>▀", 0), 0u) << in_eight;
  // Graphics modes stay a notice where half blocks or colours are missing.
  EXPECT_FALSE(ScreenRenderer(xterm_strings(), ColourDepth::kNone, true).shows_pictures());
  EXPECT_FALSE(ScreenRenderer(xterm_strings(), ColourDepth::kTrueColour, false).shows_pictures());
}

}  // namespace
}  // namespace frontend
