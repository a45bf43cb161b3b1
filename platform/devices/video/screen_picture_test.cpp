// The screen's picture against small reference pictures drawn by hand: each colour
// written as 0xRRGGBB from the adapter's documented palette, each pixel as a letter.
#include "platform/devices/video/screen_picture.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/devices/video/font_data.h"
#include "platform/devices/video/testing/video_rig.h"

namespace pc {
namespace {

// Runs a whole emulated PC for each adapter and checks its picture pixel by pixel. A test builds a
// Rig, sets a mode through interrupt 10h, then changes display memory, ports or BIOS settings, and
// takes a picture with picture_of. The mode comes first because the writes that follow rely on its
// memory layout. A ScreenPicture is a value of its own, so a test takes a new one after a change
// it wants to see. Most comparisons go through expect_region, where a Legend turns letters into
// colours.
constexpr uint32_t kBlack = 0x000000, kBlue = 0x0000AA, kGreen = 0x00AA00, kCyan = 0x00AAAA, kRed = 0xAA0000,
                   kBrown = 0xAA5500, kGrey = 0xAAAAAA, kLightBlue = 0x5555FF, kLightCyan = 0x55FFFF,
                   kLightRed = 0xFF5555, kLightMagenta = 0xFF55FF, kYellow = 0xFFFF55, kWhite = 0xFFFFFF;

using Legend = std::map<char, uint32_t>;

// Compares the picture from (x0, y0) on with `rows`, one letter per pixel.
void expect_region(const ScreenPicture& picture, int x0, int y0, const std::vector<std::string>& rows,
                   const Legend& legend) {
  // Pixels outside the given rows go unchecked, so a caller adds blank letters around a dot to pin
  // down its place. A letter missing from the legend makes legend.at throw instead of passing
  // unnoticed.
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const int px = x0 + int(x), py = y0 + int(y);
      // The bounds are asserted before at(), which checks nothing: x equal to the width would read
      // the first pixel of the next row. A failed ASSERT leaves just this helper, and the calling
      // test goes on; a wrong colour is an EXPECT, so the remaining pixels are still compared.
      ASSERT_LT(px, picture.width);
      ASSERT_LT(py, picture.height);
      EXPECT_EQ(picture.at(px, py), legend.at(rows[y][x])) << std::hex << "pixel " << std::dec << px << "," << py;
    }
}

// Refresh 0 lies in the visible phase of both the cursor and blinking characters, so tests that
// don't care about blinking can leave the frame out.
ScreenPicture picture_of(Rig& rig, uint64_t frame = 0) { return rig.machine().video().picture_at(frame); }

// ---- Sizes ---------------------------------------------------------------------------

struct SizeCase {
  const char* name;
  AdapterKind adapter;
  uint16_t mode;  // 100h and up through the VESA BIOS
  int width, height;
};
// GoogleTest prints a parameter with this operator; without it a failure would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const SizeCase& c) { return out << c.name; }

class PictureSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PictureSize, IsTheDotsTheAdapterSends) {
  const SizeCase& c = GetParam();
  Rig rig(config_for(c.adapter));
  // Function 00h takes the mode in AL, so a VESA number can't go that way: 102h in AX would be
  // function 01h with AL=02h. Such modes go in BX to function 4F02h.
  if (c.mode >= 0x100)
    rig.int10(0x4F02, c.mode);
  else
    rig.int10(c.mode);
  const ScreenPicture picture = picture_of(rig);
  EXPECT_EQ(picture.width, c.width);
  EXPECT_EQ(picture.height, c.height);
  // The buffer has to hold exactly width times height pixels with no padding, as at() finds a
  // pixel at y * width + x.
  EXPECT_EQ(picture.pixels.size(), size_t(c.width) * size_t(c.height));
}

// Text sizes are cells times glyph size: 80 x 9 by 25 x 16 gives 720 x 400 on the VGA, and 80 x 8
// by 25 x 14 gives 640 x 350 on the EGA. Modes of 200 lines stay at 200, with no doubling. The
// names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Video, PictureSize,
                         testing::Values(SizeCase{"vga_80x25_9x16", AdapterKind::kVga, 3, 720, 400},
                                         SizeCase{"vga_40x25", AdapterKind::kVga, 1, 360, 400},
                                         SizeCase{"vga_mode_12h", AdapterKind::kVga, 0x12, 640, 480},
                                         SizeCase{"vga_mode_13h", AdapterKind::kVga, 0x13, 320, 200},
                                         SizeCase{"vesa_800x600x16", AdapterKind::kVga, 0x102, 800, 600},
                                         SizeCase{"ega_80x25_8x14", AdapterKind::kEga, 3, 640, 350},
                                         SizeCase{"ega_mono_9x14", AdapterKind::kEga, 7, 720, 350},
                                         SizeCase{"ega_mode_0dh", AdapterKind::kEga, 0x0D, 320, 200},
                                         SizeCase{"cga_80x25_8x8", AdapterKind::kCga, 3, 640, 200},
                                         SizeCase{"cga_640x200", AdapterKind::kCga, 6, 640, 200},
                                         SizeCase{"mcga_80x25_8x16", AdapterKind::kMcga, 3, 640, 400},
                                         SizeCase{"mcga_mode_11h", AdapterKind::kMcga, 0x11, 640, 480},
                                         SizeCase{"mda_9x14", AdapterKind::kMda, 7, 720, 350},
                                         SizeCase{"hercules_text", AdapterKind::kHercules, 7, 720, 350}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- CGA graphics ------------------------------------------------------------------------

struct CgaPaletteCase {
  AdapterKind adapter;
  uint8_t palette;     // interrupt 10h 0Bh, BH=1
  uint8_t background;  // BH=0: colour 0 and (bit 4) intensity
  std::array<uint32_t, 4> colors;
};
std::ostream& operator<<(std::ostream& out, const CgaPaletteCase& c) {
  return out << int(c.adapter) << "/" << int(c.palette) << "/" << int(c.background);
}

class CgaFourColors : public testing::TestWithParam<CgaPaletteCase> {};

TEST_P(CgaFourColors, FollowThePaletteAndIntensity) {
  const CgaPaletteCase& c = GetParam();
  Rig rig(config_for(c.adapter));
  rig.int10(0x0004);
  // Two bits make a pixel, the highest pair leftmost: 1Bh is 00 01 10 11 and E4h is 11 10 01 00.
  // The fifth letter of each expected row belongs to the next byte, which the mode set left at 0.
  rig.write(0xB8000, 0x1B);  // row 0: colours 0 1 2 3
  rig.write(0xBA000, 0xE4);  // row 1, in the odd bank: 3 2 1 0
  // The colours are chosen after the pixels are written, so the picture has to apply the palette
  // as it stands when drawn. Background 11h is blue (1) for colour 0 plus bit 4, which turns cyan,
  // magenta and grey into their bright forms.
  rig.int10(0x0B00, uint16_t(0x0100 | c.palette));
  rig.int10(0x0B00, c.background);
  const Legend legend = {{'0', c.colors[0]}, {'1', c.colors[1]}, {'2', c.colors[2]}, {'3', c.colors[3]}};
  expect_region(picture_of(rig), 0, 0, {"01230", "32100"}, legend);
}

constexpr std::array<uint32_t, 4> kBrightPalette1OnBlue = {kBlue, kLightCyan, kLightMagenta, kWhite};
constexpr std::array<uint32_t, 4> kPalette0OnBlack = {kBlack, kGreen, kRed, kBrown};
// The same two expectations hold for four adapters, though the EGA and VGA reach these colours
// through their palette registers and the CGA through its colour select register.
INSTANTIATE_TEST_SUITE_P(Video, CgaFourColors,
                         testing::Values(CgaPaletteCase{AdapterKind::kCga, 1, 0x11, kBrightPalette1OnBlue},
                                         CgaPaletteCase{AdapterKind::kCga, 0, 0x00, kPalette0OnBlack},
                                         CgaPaletteCase{AdapterKind::kMcga, 1, 0x11, kBrightPalette1OnBlue},
                                         CgaPaletteCase{AdapterKind::kMcga, 0, 0x00, kPalette0OnBlack},
                                         CgaPaletteCase{AdapterKind::kEga, 1, 0x11, kBrightPalette1OnBlue},
                                         CgaPaletteCase{AdapterKind::kEga, 0, 0x00, kPalette0OnBlack},
                                         CgaPaletteCase{AdapterKind::kVga, 1, 0x11, kBrightPalette1OnBlue},
                                         CgaPaletteCase{AdapterKind::kVga, 0, 0x00, kPalette0OnBlack}));

TEST(ScreenPicture, CgaBlackAndWhiteBitGivesCyanRedWhite) {
  Rig rig(config_for(AdapterKind::kCga));
  rig.int10(0x0005);  // mode 5 sets the mode control register's black-and-white bit
  rig.write(0xB8000, 0x1B);
  // Zero selects a black background, normal intensity and palette 0, which would otherwise give
  // green, red and brown. The black-and-white bit overrides that choice with cyan, red and grey.
  rig.out(0x3D9, 0x00);
  expect_region(picture_of(rig), 0, 0, {"0123"}, {{'0', kBlack}, {'1', kCyan}, {'2', kRed}, {'3', kGrey}});
}

TEST(ScreenPicture, Cga640x200InTheColourSelectColour) {
  Rig rig(config_for(AdapterKind::kCga));
  rig.int10(0x0006);
  // One bit is one pixel here: A0h is 1010 0000, so x 0 and 2 light up, and 01h in the odd bank
  // lights x 7 of row 1. The low four bits of the colour select register, 0Eh, give the lit dots
  // yellow while the background stays black.
  rig.write(0xB8000, 0xA0);
  rig.write(0xBA000, 0x01);
  rig.out(0x3D9, 0x0E);
  expect_region(picture_of(rig), 0, 0, {"#.#.....", ".......#"}, {{'#', kYellow}, {'.', kBlack}});
}

TEST(ScreenPicture, CgaGraphicsSwitchedOnWithoutTheBios) {
  Rig rig(config_for(AdapterKind::kCga));
  // The text mode set is the last BIOS call, so the size and colours that follow must come from
  // the ports alone and not from the mode the BIOS remembers.
  rig.int10(0x0003);
  rig.out(0x3D8, 0x0A);  // graphics, video on: 320 x 200
  rig.out(0x3D9, 0x30);  // palette 1, bright, black
  rig.write(0xB8000, 0x1B);
  ScreenPicture picture = picture_of(rig);
  ASSERT_EQ(picture.width, 320);
  // The expected row covers just the byte written, as the memory after it still holds what the
  // text mode left there.
  expect_region(picture, 0, 0, {"0123"}, {{'0', kBlack}, {'1', kLightCyan}, {'2', kLightMagenta}, {'3', kWhite}});
  // 1Ah adds bit 4, 640 dots, to the 0Ah from before. The same byte 1Bh now reads as eight single
  // bits, 0001 1011, instead of four pairs.
  rig.out(0x3D8, 0x1A);  // and 640 x 200, in white
  rig.out(0x3D9, 0x0F);
  picture = picture_of(rig);
  ASSERT_EQ(picture.width, 640);
  expect_region(picture, 0, 0, {"...##.##"}, {{'#', kWhite}, {'.', kBlack}});
}

class Mode6OnEgaVga : public testing::TestWithParam<AdapterKind> {};

TEST_P(Mode6OnEgaVga, ShowsPlaneZeroInWhite) {
  Rig rig(config_for(GetParam()));
  rig.int10(0x0006);
  rig.write(0xB8000, 0xA0);
  // The odd bank holds rows 1, 3, 5 and so on at 80 bytes each, so its second row is screen row 3.
  // Rows 1 and 2 are expected blank, which would catch banks shown one after the other.
  rig.write(0xBA000 + 80, 0x01);  // row 3
  expect_region(picture_of(rig), 0, 0, {"#.#.....", "........", "........", ".......#"},
                {{'#', kWhite}, {'.', kBlack}});
}

INSTANTIATE_TEST_SUITE_P(Video, Mode6OnEgaVga, testing::Values(AdapterKind::kEga, AdapterKind::kVga));

// ---- EGA and VGA palettes ----------------------------------------------------------------

struct PaletteCase {
  const char* name;
  AdapterKind adapter;
  uint8_t mode;
  uint32_t color;  // of pixel colour 1 after the palette register holds 2Ah
};
std::ostream& operator<<(std::ostream& out, const PaletteCase& c) { return out << c.name; }

class AttributePalette : public testing::TestWithParam<PaletteCase> {};

TEST_P(AttributePalette, MapsPixelsToTheMonitorsColours) {
  const PaletteCase& c = GetParam();
  Rig rig(config_for(c.adapter));
  rig.int10(c.mode);
  // BL names palette register 1 and BH holds its new value. 2Ah has bits 1, 3 and 5 set: AAh of
  // green, 55h of blue and 55h of red, which gives 55AA55h. With 200 lines, bits 3 and 5 drop out
  // and bit 4 is clear, so plain green is left.
  rig.int10(0x1000, 0x2A01);
  rig.int10(0x0C01, 0, 0, 0);  // colour 1 at (0,0)
  rig.int10(0x0C01, 0, 2, 0);
  expect_region(picture_of(rig), 0, 0, {"1.1"}, {{'1', c.color}, {'.', kBlack}});
}

// 2Ah is green at 2/3 with red and blue at 1/3 among the 64 colours; a 200-line display
// reads only bits 0-2 and bit 4 of it: green. The VGA's DAC follows the same rules.
INSTANTIATE_TEST_SUITE_P(Video, AttributePalette,
                         testing::Values(PaletteCase{"ega_350_lines", AdapterKind::kEga, 0x10, 0x55AA55},
                                         PaletteCase{"ega_200_lines", AdapterKind::kEga, 0x0D, kGreen},
                                         PaletteCase{"vga_through_the_dac", AdapterKind::kVga, 0x12, 0x55AA55},
                                         PaletteCase{"vga_200_lines", AdapterKind::kVga, 0x0D, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenPicture, PagesAndTheOffsetRegisterMoveThePlanarPicture) {
  Rig rig(config_for(AdapterKind::kEga));
  rig.int10(0x000D);                // 320 x 200, 16 colours, 8 pages of 2000h bytes
  rig.int10(0x0C0C, 0x0100, 0, 0);  // colour 12 at (0,0) of page 1
  EXPECT_EQ(picture_of(rig).at(0, 0), kBlack);
  rig.int10(0x0501);
  EXPECT_EQ(picture_of(rig).at(0, 0), kLightRed);
  rig.int10(0x0500);
  rig.int10(0x0C0E, 0, 0, 1);                // yellow at (0,1): 40 bytes on
  // The offset register counts in units of two bytes, so 40 means 80 bytes and 10 means 20.
  rig.out(0x3D4, 0x13), rig.out(0x3D5, 40);  // rows 80 bytes apart: byte 40 leaves the screen's left edge
  EXPECT_EQ(picture_of(rig).at(0, 1), kBlack);
  // A row still shows 40 bytes while the next starts only 20 further on, so neighbouring rows
  // overlap; byte 40 is the left edge of row 2 because 2 x 20 = 40.
  rig.out(0x3D4, 0x13), rig.out(0x3D5, 10);  // 20 bytes apart: byte 40 starts row 2
  EXPECT_EQ(picture_of(rig).at(0, 2), kYellow);
}

TEST(ScreenPicture, EgaMonochromeGraphics) {
  Rig rig(config_for(AdapterKind::kEga));
  rig.int10(0x000F);
  rig.int10(0x0C01, 0, 0, 0);  // plane 0: video
  // Colour 4 sets plane 2 without plane 0 and still has to light the dot, in white.
  rig.int10(0x0C04, 0, 1, 0);  // plane 2: bright
  expect_region(picture_of(rig), 0, 0, {"#+."}, {{'#', kGrey}, {'+', kWhite}, {'.', kBlack}});
}

TEST(ScreenPicture, VgaDacPelMaskAndColourSelect) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0012);
  rig.int10(0x0C01, 0, 3, 2);
  // The call takes red in DH, green in CH and blue in CL, each from 0 to 63. Going to eight bits
  // repeats the top bits at the bottom: 63 becomes FFh, and 32 becomes 32 x 4 + 2 = 130, or 82h.
  rig.int10(0x1010, 0x0001, 0x2000, 0x3F00);  // DAC 1: red 63, green 32, blue 0
  EXPECT_EQ(picture_of(rig).at(3, 2), 0xFF8200u);
  rig.int10(0x1018, 0x00FE);  // the pel mask hides bit 0: DAC 0
  EXPECT_EQ(picture_of(rig).at(3, 2), kBlack);
  // The full mask has to come back before the colour pages are tried; with FEh still in place, DAC
  // 21h would be read as 20h.
  rig.int10(0x1018, 0x00FF);
  rig.int10(0x1013, 0x0100);  // 16 pages of 16 colours
  // The page supplies the upper four bits of the DAC index: 2 x 16 + 1 = 33, or 21h. The pixel in
  // memory never changes in this test, just the way its colour is looked up.
  rig.int10(0x1013, 0x0201);  // page 2: colour 1 is DAC 21h
  rig.int10(0x1010, 0x0021, 0x3F00, 0x0000);
  EXPECT_EQ(picture_of(rig).at(3, 2), 0x00FF00u);
  EXPECT_EQ(picture_of(rig).at(4, 2), 0x550000u) << "colour 0 of page 2 is DAC 20h: red at 1/3 of the 64 colours";
}

TEST(ScreenPicture, Mode13hBytesIndexTheDac) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0013);
  rig.write(0xA0000 + 320 + 5, 0x20);
  rig.int10(0x1010, 0x0020, 0x0203, 0x0100);  // DAC 20h: 1, 2, 3 of 63
  expect_region(picture_of(rig), 4, 1, {".#."}, {{'#', 0x04080C}, {'.', kBlack}});
}

TEST(ScreenPicture, Mode13hWithChain4OffShowsFourPlanes) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0013);
  // With chain 4 off, one address reaches four planes and plane p of byte n is pixel n x 4 + p. A
  // row is then 80 bytes, so byte 81 in plane 3 is x 1 x 4 + 3 = 7 of row 1.
  rig.out(0x3C4, 4), rig.out(0x3C5, 0x06);  // chain 4 off
  // The map mask decides which planes a write reaches, so it must be set before each write meant
  // for another plane.
  auto planes = [&](uint8_t mask) { rig.out(0x3C4, 2), rig.out(0x3C5, mask); };
  planes(0x02);
  rig.write(0xA0000, 0x0E);  // plane 1: pixel (1,0)
  planes(0x08);
  rig.write(0xA0000 + 80 + 1, 0x04);  // plane 3 of byte 81: pixel (7,1)
  planes(0x01);
  // One picture takes 80 x 200 = 16,000 bytes of each plane, so 4000h (16,384) lies past it and
  // stays out of sight until the start address moves.
  rig.write(0xA0000 + 0x4000, 0x0F);  // a second page
  const Legend legend = {{'y', kYellow}, {'r', kRed}, {'w', kWhite}, {'.', kBlack}};
  expect_region(picture_of(rig), 0, 0, {".y......", ".......r"}, legend);
  // Register 0Ch is the high byte of the start address, so 40h alone gives 4000h while the low
  // byte stays 0.
  rig.out(0x3D4, 0x0C), rig.out(0x3D5, 0x40);  // start address 4000h
  expect_region(picture_of(rig), 0, 0, {"w.."}, legend);
}

TEST(ScreenPicture, McgaMode13hAndTwoColourMode) {
  Rig rig(config_for(AdapterKind::kMcga));
  rig.int10(0x0013);
  rig.write(0xA0000 + 2, 0x0E);
  expect_region(picture_of(rig), 0, 0, {"..#"}, {{'#', kYellow}, {'.', kBlack}});
  rig.int10(0x0011);
  // Mode 11h packs eight pixels to a byte and 80 bytes to a row: byte 80 starts row 1, and 40h is
  // its second dot.
  rig.write(0xA0000 + 80, 0x40);
  expect_region(picture_of(rig), 0, 1, {".#."}, {{'#', kWhite}, {'.', kBlack}});
}

// ---- VESA ------------------------------------------------------------------------------

TEST(ScreenPicture, VesaPackedPixelsAcrossBanks) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x4F02, 0x0101);        // 640 x 480, 256 colours
  rig.int10(0x4F05, 0x0000, 0, 1);  // window A at 64 KB
  // The window shows bank 1, so the byte is 65,536 + 16 = 65,552. Row 102 starts at 102 x 640 =
  // 65,280, which leaves x 272.
  rig.write(0xA0010, 0x07);         // byte 65,552: x 272, y 102
  // The window goes back to bank 0 before the picture is taken, so the dot can appear only if
  // drawing reads the card's memory and not what the window shows.
  rig.int10(0x4F05, 0x0000, 0, 0);
  expect_region(picture_of(rig), 271, 102, {".#."}, {{'#', kGrey}, {'.', kBlack}});
}

TEST(ScreenPicture, VesaScanLineLengthAndDisplayStart) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x4F02, 0x0101);
  Registers& r = rig.int10(0x4F06, 0x0000, 1000);  // 1000 pixels: 1000 bytes, a whole number of double words
  EXPECT_EQ(r[AX], 0x004F);
  EXPECT_EQ(r[BX], 1000);
  EXPECT_EQ(r[CX], 1000);
  EXPECT_EQ(r[DX], 1048);      // lines in 1 MB
  rig.int10(0x0C0E, 0, 3, 1);  // interrupt 10h follows the wider rows: byte 1003
  EXPECT_EQ(rig.read(0xA0000 + 1003), 0x0E);
  EXPECT_EQ(picture_of(rig).at(3, 1), kYellow);
  // The display now starts at byte 1 x 1000 + 2 = 1002, so the yellow byte 1003 moves to x 1 of
  // the top row.
  rig.int10(0x4F07, 0x0000, 2, 1);  // the picture starts at pixel 2 of line 1
  EXPECT_EQ(picture_of(rig).at(1, 0), kYellow);
  r = rig.int10(0x4F07, 0x0001);
  EXPECT_EQ(r[CX], 2);
  EXPECT_EQ(r[DX], 1);
  EXPECT_EQ(rig.int10(0x4F06, 0x0000, 100)[CX], 640) << "never narrower than the screen";
  rig.int10(0x0003);
  // AL=4Fh says the function exists and AH=01h that it failed.
  EXPECT_EQ(rig.int10(0x4F07, 0x0001)[AX], 0x014F) << "only in a VESA mode";
}

struct DirectCase {
  uint16_t mode;
  std::vector<uint8_t> bytes;  // the first pixels as they lie in memory
  std::vector<uint32_t> colors;
};
std::ostream& operator<<(std::ostream& out, const DirectCase& c) { return out << std::hex << c.mode; }

class VesaDirectColour : public testing::TestWithParam<DirectCase> {};

TEST_P(VesaDirectColour, DecodesEachField) {
  const DirectCase& c = GetParam();
  Rig rig(config_for(AdapterKind::kVga));
  // A refused mode ends the test here, before its bytes land in some other mode's memory.
  ASSERT_EQ(rig.int10(0x4F02, c.mode)[AX], 0x004F);
  for (size_t i = 0; i < c.bytes.size(); ++i) rig.write(0xA0000 + uint32_t(i), c.bytes[i]);
  const ScreenPicture picture = picture_of(rig);
  for (size_t x = 0; x < c.colors.size(); ++x) EXPECT_EQ(picture.at(int(x), 0), c.colors[x]) << x;
}

// Pixels lie low byte first: 00h 7Ch is 7C00h, full red in five bits. Narrow fields are widened by
// repeating their top bits, so 16 of 31 becomes 84h. In 0820h red is 1 of 31 and green 1 of 63,
// which gives 08h and 04h. Mode 10Fh takes three bytes to a pixel: blue, green, red.
INSTANTIATE_TEST_SUITE_P(
    Video, VesaDirectColour,
    testing::Values(
        DirectCase{0x10D, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x10, 0x42}, {0xFF0000, 0x00FF00, 0x0000FF, 0x848484}},
        DirectCase{0x10E, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x20, 0x08}, {0xFF0000, 0x00FF00, 0x0000FF, 0x080400}},
        DirectCase{0x10F, {0x12, 0x34, 0x56, 0xFF, 0x00, 0x00}, {0x563412, 0x0000FF}}));

// ---- Hercules --------------------------------------------------------------------------

TEST(ScreenPicture, HerculesGraphicsPageOne) {
  Rig rig(config_for(AdapterKind::kHercules));
  rig.out(0x3BF, 0x03);               // allow graphics and the second page
  rig.out(0x3B8, 0x8A);               // graphics, video on, page 1 at B8000h
  // Row y lies in bank y mod 4, 2000h bytes apart, at 90 bytes a row: row 4 is back in bank 0 at
  // byte 90. In the byte after that, 40h is x 8 + 1 = 9.
  rig.write(0xB8000 + 0x2000, 0x80);  // row 1 lies in the second bank
  rig.write(0xB8000 + 90 + 1, 0x40);  // row 4: the first bank's second row, x 9
  rig.write(0xB0000, 0xFF);           // page 0 is not shown
  const ScreenPicture picture = picture_of(rig);
  ASSERT_EQ(picture.width, 720);
  ASSERT_EQ(picture.height, 348);
  expect_region(picture, 0, 0, {"..........", "#.........", "..........", "..........", ".........#"},
                {{'#', kGrey}, {'.', kBlack}});
}

// ---- Text --------------------------------------------------------------------------------

// A glyph of 16 lines, and where it lies in a 9-dot cell: the ninth dot repeats the
// eighth only for the line-drawing characters C0h-DFh.
const uint8_t kGlyph[16] = {0x81, 0x42, 0x24, 0x18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF};

// Writes kGlyph to a buffer in ordinary memory and has the BIOS copy it into the font block:
// BH=10h lines, CX=1 character, DX=the first character. ES:BP must point at the buffer before the
// call. The glyph has 16 lines, so the tests use it in a mode with 16-line cells.
void load_glyph(Rig& rig, uint8_t ch, uint8_t block) {
  for (int i = 0; i < 16; ++i) rig.write((uint32_t(kBuffer) << 4) + uint32_t(i), kGlyph[i]);
  rig.regs()[ES] = kBuffer, rig.regs()[BP] = 0;
  rig.int10(0x1100, uint16_t(0x1000 | block), 1, ch);
}

std::vector<std::string> glyph_cell(bool ninth_copies) {
  std::vector<std::string> rows;
  for (uint8_t bits : kGlyph) {
    std::string row;
    for (int x = 0; x < 8; ++x) row += (bits & (0x80 >> x)) ? '#' : '.';
    row += ninth_copies && (bits & 1) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(ScreenPicture, TextCellsThroughTheLoadedFont) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0003);
  // Row 24, column 80 is cell 24 x 80 + 80 = 2000, the first one past the 2000 cells shown.
  rig.int10(0x0200, 0, 0, 0x1850);  // the cursor out of the way
  load_glyph(rig, 0x80, 0);
  load_glyph(rig, 0xC4, 0);
  // A cell is a character byte followed by its attribute; 1Eh is yellow (Eh) on blue (1). 80h lies
  // outside C0h-DFh and C4h inside, so the pair covers both rules for the ninth dot.
  for (uint32_t cell : {0u, 1u}) rig.write(0xB8000 + cell * 2, cell ? 0xC4 : 0x80), rig.write(0xB8001 + cell * 2, 0x1E);
  const Legend legend = {{'#', kYellow}, {'.', kBlue}};
  const ScreenPicture picture = picture_of(rig);
  expect_region(picture, 0, 0, glyph_cell(false), legend);
  expect_region(picture, 9, 0, glyph_cell(true), legend);
}

TEST(ScreenPicture, AttributeBit3SelectsTheSecondFont) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0003);
  rig.int10(0x0200, 0, 0, 0x1850);
  load_glyph(rig, 'A', 1);
  rig.out(0x3C4, 3), rig.out(0x3C5, 0x01);  // block B (bit 3 clear) is block 1, block A is 0
  rig.write(0xB8000, 'A'), rig.write(0xB8001, 0x07);
  rig.write(0xB8002, 'A'), rig.write(0xB8003, 0x0F);
  const ScreenPicture picture = picture_of(rig);
  expect_region(picture, 0, 0, glyph_cell(false), {{'#', kGrey}, {'.', kBlack}});
  // The two cells differ in colour anyway, grey against white, so each dot is reduced to lit or
  // unlit before comparing. Any difference in shape is enough, which keeps the test free of the
  // ROM font's exact design.
  int differing = 0;
  for (int line = 0; line < 16; ++line)
    for (int x = 0; x < 8; ++x) differing += (picture.at(9 + x, line) != kBlack) != (picture.at(x, line) != kBlack);
  EXPECT_GT(differing, 0) << "the bright A comes from the ROM font in block 0";
}

TEST(ScreenPicture, BlinkingCharactersAndBrightBackgrounds) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0003);
  rig.int10(0x0200, 0, 0, 0x1850);
  load_glyph(rig, 0x80, 0);
  rig.write(0xB8000, 0x80), rig.write(0xB8001, 0x9E);
  const Legend legend = {{'#', kYellow}, {'.', kBlue}};
  expect_region(picture_of(rig, 0), 0, 0, glyph_cell(false), legend);
  // In the hidden phase the glyph takes the background colour and the background itself stays. The
  // cursor has to be elsewhere, because refresh 16 is in one of its visible phases: 16 / 8 = 2, an
  // even number.
  expect_region(picture_of(rig, kCharacterBlinkFrames), 0, 0, glyph_cell(false), {{'#', kBlue}, {'.', kBlue}});
  rig.int10(0x1003, 0x0000);  // bit 7 brightens the background instead
  const Legend bright = {{'#', kYellow}, {'.', kLightBlue}};
  // The refresh is again one that hid the glyph before, so seeing it now shows that blinking is
  // off. Bit 7 of 9Eh then joins the background: colour 9, light blue.
  expect_region(picture_of(rig, kCharacterBlinkFrames), 0, 0, glyph_cell(false), bright);
}

TEST(ScreenPicture, CursorLinesBlinkInTheCellsForeground) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0003);
  rig.int10(0x0200, 0, 0, 0x0001);
  // The cursor's start and end lines both count, so 2 and 4 give three lines: 2, 3 and 4. It fills
  // all nine dots of the cell, in the grey of the cell's attribute.
  rig.out(0x3D4, 0x0A), rig.out(0x3D5, 2);
  rig.out(0x3D4, 0x0B), rig.out(0x3D5, 4);
  const std::vector<std::string> cursor = {".........", ".........", "#########",
                                           "#########", "#########", "........."};
  const Legend legend = {{'#', kGrey}, {'.', kBlack}};
  expect_region(picture_of(rig, 0), 9, 0, cursor, legend);
  expect_region(picture_of(rig, kCursorBlinkFrames), 9, 0, {".........", ".........", ".........", "........."},
                legend);
  expect_region(picture_of(rig, 0), 0, 2, {"........."}, legend);  // only the cursor's cell
}

TEST(ScreenPicture, FontWrittenStraightIntoPlane2) {
  // The way programs load a font without the BIOS: plane 2 alone, sequential, at A0000h.
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0003);
  rig.int10(0x0200, 0, 0, 0x1850);
  auto sequencer = [&](uint8_t i, uint8_t v) { rig.out(0x3C4, i), rig.out(0x3C5, v); };
  auto graphics = [&](uint8_t i, uint8_t v) { rig.out(0x3CE, i), rig.out(0x3CF, v); };
  sequencer(2, 0x04), sequencer(4, 0x07), graphics(4, 0x02), graphics(5, 0x00), graphics(6, 0x04);
  // A character has 32 bytes in the font block whatever its height, so 'Z' (90) starts at 2880.
  for (int line = 0; line < 16; ++line) rig.write(0xA0000 + 'Z' * 32 + uint32_t(line), kGlyph[line]);
  // Puts back the text layout: planes 0 and 1, odd and even addressing and the window at B8000h.
  // Until then the card answers at A0000h, and the character written next would not reach the
  // text.
  sequencer(2, 0x03), sequencer(4, 0x03), graphics(4, 0x00), graphics(5, 0x10), graphics(6, 0x0E);
  rig.write(0xB8000, 'Z'), rig.write(0xB8001, 0x07);
  expect_region(picture_of(rig), 0, 0, glyph_cell(false), {{'#', kGrey}, {'.', kBlack}});
  EXPECT_EQ(rig.read(0xB8000), 'Z') << "the text survives the detour";
}

TEST(ScreenPicture, FontLoadsInAGraphicsModeLeaveThePictureAlone) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0012);
  // Colour 4 sets plane 2 alone, the plane that holds fonts in text modes. Character 0 of block 0
  // starts at byte 0, the very byte of this pixel, so a font load reaching the plane directly
  // would overwrite it.
  rig.int10(0x0C04, 0, 0, 0);  // red: plane 2
  rig.regs()[ES] = kBuffer, rig.regs()[BP] = 0;
  rig.int10(0x1100, 0x1000, 1, 0);  // character 0 into block 0
  rig.int10(0x1104, 0x0000);        // the 8x16 ROM font into block 0
  EXPECT_EQ(picture_of(rig).at(0, 0), kRed);
}

struct BlankCellCase {
  const char* name;
  AdapterKind adapter;
  uint8_t mode;
  uint8_t attribute;
  uint64_t frame;
  uint32_t background;
  int underline_line;  // -1 for none
  uint32_t underline;
};
std::ostream& operator<<(std::ostream& out, const BlankCellCase& c) { return out << c.name; }

class BlankCell : public testing::TestWithParam<BlankCellCase> {};

// A space in the top left cell shows only the attribute's background and underline.
TEST_P(BlankCell, ShowsTheAttribute) {
  const BlankCellCase& c = GetParam();
  Rig rig(config_for(c.adapter));
  rig.int10(c.mode);
  rig.int10(0x0200, 0, 0, 0x1000);  // the cursor out of the cell
  const uint32_t window = c.mode == 7 ? 0xB0000 : 0xB8000;
  rig.write(window, ' '), rig.write(window + 1, c.attribute);
  const ScreenPicture picture = picture_of(rig, c.frame);
  const TextScreen text = rig.screen();
  // The cell size is worked out from the picture, so one test serves 40 and 80 columns and all
  // glyph sizes: 720 / 80 = 9 by 350 / 25 = 14 for the monochrome displays.
  const int width = picture.width / text.columns, height = picture.height / text.rows;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      EXPECT_EQ(picture.at(x, y), y == c.underline_line ? c.underline : c.background) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Video, BlankCell,
    testing::Values(BlankCellCase{"cga_red", AdapterKind::kCga, 1, 0x4E, 0, kRed, -1, 0},
                    BlankCellCase{"cga_blinking_keeps_background", AdapterKind::kCga, 3, 0xCE, 16, kRed, -1, 0},
                    BlankCellCase{"ega_brown_64", AdapterKind::kEga, 3, 0x60, 0, kBrown, -1, 0},
                    BlankCellCase{"mcga_cyan", AdapterKind::kMcga, 3, 0x30, 0, kCyan, -1, 0},
                    BlankCellCase{"mda_normal", AdapterKind::kMda, 7, 0x07, 0, kBlack, -1, 0},
                    BlankCellCase{"mda_reverse", AdapterKind::kMda, 7, 0x70, 0, kGrey, -1, 0},
                    BlankCellCase{"mda_underline", AdapterKind::kMda, 7, 0x01, 0, kBlack, 12, kGrey},
                    BlankCellCase{"mda_bright_underline", AdapterKind::kMda, 7, 0x09, 0, kBlack, 12, kWhite},
                    BlankCellCase{"hercules_invisible", AdapterKind::kHercules, 7, 0x00, 0, kBlack, -1, 0},
                    BlankCellCase{"ega_mono_underline", AdapterKind::kEga, 7, 0x01, 0, kBlack, 12, kGrey}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenPicture, MonochromeDisplayBesideAVgaDrawsFromItsOwnRom) {
  Rig rig(config_for(AdapterKind::kVga, SecondDisplay::kMda));
  rig.int10(0x0007);  // to the monochrome display
  rig.int10(0x0200, 0, 0, 0x1000);
  rig.write(0xB0000, 'A'), rig.write(0xB0001, 0x0F);
  const ScreenPicture picture = picture_of(rig);
  // The size tells which display was drawn: 350 lines are the monochrome one, where the VGA's own
  // text would have 400.
  ASSERT_EQ(picture.width, 720);
  ASSERT_EQ(picture.height, 350);
  // The font holds 14 bytes per character, so 'A' (65) starts at byte 910. The ninth dot is not in
  // the font and is left out.
  for (int line = 0; line < 14; ++line)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(picture.at(x, line), (kFont8x14['A' * 14 + line] & (0x80 >> x)) ? kWhite : kBlack) << x << "," << line;
}

TEST(ScreenPicture, LightRedBackgroundWithoutBlinkOnTheCga) {
  Rig rig(config_for(AdapterKind::kCga));
  rig.int10(0x0003);
  rig.out(0x3D8, 0x09);  // 80 columns, video on, bit 5 clear: no blinking
  // With blinking on, C0h would be a blinking red background; with bit 5 clear its upper half is
  // colour 12, light red.
  rig.write(0xB8000, ' '), rig.write(0xB8001, 0xC0);
  EXPECT_EQ(picture_of(rig, 16).at(0, 0), kLightRed);
}

TEST(ScreenPicture, ScreenOffIsBlack) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0003);
  // A grey background in the first cell makes the picture visibly not black beforehand, so the
  // black afterwards is due to the video switch and not to an empty screen.
  rig.write(0xB8001, 0x70);
  EXPECT_EQ(picture_of(rig).at(0, 0), kGrey);
  rig.int10(0x1201, 0x0036);  // 12h BL=36h AL=1: video off
  const ScreenPicture picture = picture_of(rig);
  for (uint32_t pixel : picture.pixels) ASSERT_EQ(pixel, kBlack);
}

}  // namespace
}  // namespace pc
