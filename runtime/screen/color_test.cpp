// COLOR in its three forms: the text attribute and drawing colours it keeps, and what
// each screen mode shows of the background and the border.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/devices/video/video.h"
#include "platform/devices/video/video_card.h"
#include "runtime/testing/modes_test_program.h"

namespace torvik::runtime::modes_test {
namespace {

constexpr std::uint32_t kCgaPalette = 0x466;  // BIOS data: the CGA colour-select value

TEST(Color, AttributeFromForegroundAndBackground) {
  const struct {
    std::uint16_t routine;
    std::uint8_t colour, attribute, graphics_colour, background_colour;
  } steps[] = {
      {code::ColorForeground, 14, 0x0E, 14, 0x00},    // the foreground nibble
      {code::ColorBackground, 1, 0x1E, 14, 0x01},     // the background nibble
      {code::ColorForeground, 0x20, 0x20, 0x20, 0x01},  // 16 and above: the whole attribute
      {code::ColorBackground, 0x45, 0x45, 0x20, 0x45},
      {code::ColorForeground, 3, 0x43, 3, 0x45},
      {code::ColorBackground, 2, 0x23, 3, 0x02},
  };
  ScreenProgram program;
  std::uint16_t slot = 0;
  for (const auto& s : steps) {
    program.call_with_ax(s.routine, s.colour);
    program.keep_state_byte(state::textAttribute, slot).keep_state_byte(state::graphicsColour, slot + 1);
    program.keep_state_byte(state::backgroundColour, slot + 2);
    slot = std::uint16_t(slot + 3);
  }
  ImageRun run(program.image(), options_for(kVga));
  ASSERT_TRUE(run.exited()) << run.result().message;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_EQ(ScreenProgram::byte(run, std::uint16_t(3 * i)), steps[i].attribute);
    EXPECT_EQ(ScreenProgram::byte(run, std::uint16_t(3 * i + 1)), steps[i].graphics_colour);
    EXPECT_EQ(ScreenProgram::byte(run, std::uint16_t(3 * i + 2)), steps[i].background_colour);
  }
}

// What the display hardware shows of the background and the border.
struct Shown {
  std::uint8_t cga_palette;        // BIOS data 466h: background colour, palette bit 5
  std::uint8_t palette_register0;  // EGA/VGA attribute controller
  std::uint8_t overscan;           // attribute controller 11h
  bool blinking;                   // attribute controller 10h, bit 3
  std::array<std::uint8_t, 3> colour0;  // VGA colour register 0
  bool operator==(const Shown&) const = default;
};

Shown shown(ImageRun& run) {
  pc::VideoCard& card = run.machine().video().card();
  return {run.machine().memory().read8(kCgaPalette), card.attribute(0), card.attribute(0x11),
          (card.attribute(0x10) & 0x08) != 0, card.dac(0)};
}

TEST(Color, BackgroundAndBorderByMode) {
  enum class Shows { kCgaPalette, kBackgroundColour, kPaletteRegister0, kColourRegister0, kOverscan, kNothing };
  struct {
    const char* what;
    const Adapter& adapter;
    std::uint16_t mode, routine;
    std::uint8_t colour;
    Shows shows;
    bool blinking_first = false;  // BIOS 1003h: blinking on before COLOR
  } const cases[] = {
      {"CGA four colours: the palette", kCga, 5, code::ColorBackground, 0, Shows::kCgaPalette},
      {"CGA four colours on a VGA", kVga, 13, code::ColorBackground, 0, Shows::kCgaPalette},
      {"CGA two colours: the background", kVga, 7, code::ColorBackground, 4, Shows::kBackgroundColour},
      {"EGA 320 x 200: the background", kVga, 16, code::ColorBackground, 9, Shows::kBackgroundColour},
      {"EGA 640 x 350: palette register 0", kVga, 19, code::ColorBackground, 5, Shows::kPaletteRegister0},
      {"VGA 640 x 480: palette register 0", kVga, 22, code::ColorBackground, 6, Shows::kPaletteRegister0},
      {"256 colours: colour 9 in register 0", kVga, 23, code::ColorBackground, 9, Shows::kColourRegister0},
      {"text: the attribute only", kVga, 3, code::ColorBackground, 4, Shows::kNothing},
      {"text: the border", kVga, 3, code::ColorBorder, 4, Shows::kBackgroundColour},
      {"EGA 640 x 200: the border", kEga, 17, code::ColorBorder, 2, Shows::kBackgroundColour},
      {"VGA 640 x 480: overscan, blinking off", kVga, 22, code::ColorBorder, 9, Shows::kOverscan, true},
      {"monochrome graphics: no border", kVga, 18, code::ColorBorder, 3, Shows::kNothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenProgram plain;
    plain.mode(c.mode);
    if (c.blinking_first) plain.bios(0x1003, 0x0001);
    ImageRun before(plain.image(), options_for(c.adapter));
    ASSERT_TRUE(before.exited()) << before.result().message;
    const Shown was = shown(before);

    ScreenProgram program;
    program.mode(c.mode);
    if (c.blinking_first) program.bios(0x1003, 0x0001);
    program.call_with_ax(c.routine, c.colour);
    ImageRun run(program.image(), options_for(c.adapter));
    ASSERT_TRUE(run.exited()) << run.result().message;
    const Shown now = shown(run);
    switch (c.shows) {
      case Shows::kCgaPalette:
        EXPECT_NE(was.cga_palette & 0x20, 0);  // palette 1 after the mode switch
        EXPECT_EQ(now.cga_palette & 0x20, (c.colour & 1) << 5);
        break;
      case Shows::kBackgroundColour: EXPECT_EQ(now.cga_palette & 0x1F, c.colour); break;
      case Shows::kPaletteRegister0: EXPECT_EQ(now.palette_register0, c.colour); break;
      case Shows::kColourRegister0:
        EXPECT_EQ(now.colour0, run.machine().video().card().dac(c.colour));
        EXPECT_NE(now.colour0, was.colour0);
        break;
      case Shows::kOverscan:
        EXPECT_EQ(now.overscan, c.colour);
        EXPECT_TRUE(was.blinking);
        EXPECT_FALSE(now.blinking);
        break;
      case Shows::kNothing: EXPECT_EQ(now, was); break;
    }
  }
}

TEST(Color, ForegroundIn640By480TwoColours) {
  ScreenProgram program;
  program.mode(21).call_with_ax(code::ColorForeground, 0x0F);
  ImageRun run(program.image(), options_for(kMcga));
  ASSERT_TRUE(run.exited()) << run.result().message;
  pc::VideoCard& card = run.machine().video().card();
  EXPECT_EQ(card.mode_control(pc::Display::kMain), 0x1C);
  EXPECT_EQ(card.color_select(), 0x0C);  // 1Ch AND the colour
  EXPECT_EQ(run.state().get(field::graphicsColour), 0x0F);
}

}  // namespace
}  // namespace torvik::runtime::modes_test
