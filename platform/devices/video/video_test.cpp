#include "platform/devices/video/video.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "platform/devices/video/font_data.h"
#include "platform/devices/video/testing/video_rig.h"
#include "platform/devices/video/video_bios.h"
#include "platform/devices/video/video_card.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {

// ---- The probes that tell adapters apart ------------------------------------------

struct ProbeCase {
  const char* name;
  MachineConfig config;
  uint16_t vesa_ax;      // AX after 4F00h
  uint8_t rom_first;     // C000:0000h
  const char* rom_name;  // text in the option ROM, or nullptr
  uint8_t ega_bl;        // BL after 12h BL=10h
  uint8_t dcc_al, dcc_bl, dcc_bh;  // after 1A00h
  bool mono_ports, color_ports;    // 3BAh / 3DAh answer
  uint8_t initial_mode;
  uint16_t equipment_video;  // equipment word bits 4-5
};
std::ostream& operator<<(std::ostream& out, const ProbeCase& c) { return out << c.name; }

class AdapterProbes : public testing::TestWithParam<ProbeCase> {};

TEST_P(AdapterProbes, AnswerAsTheRealCard) {
  const ProbeCase& p = GetParam();
  Rig rig(p.config);
  rig.regs()[ES] = kBuffer, rig.regs()[DI] = 0;
  EXPECT_EQ(rig.int10(0x4F00)[AX], p.vesa_ax);
  if (p.vesa_ax == 0x004F) {
    EXPECT_EQ(rig.read_string(kBuffer << 4, 4), "VESA");
  }
  EXPECT_EQ(rig.read(0xC0000), p.rom_first);
  const std::string rom = rig.read_string(0xC0000, 0x100);
  if (p.rom_name) {
    EXPECT_EQ(rig.read(0xC0001), 0xAA);
    EXPECT_EQ(rom.substr(0x1E, 3), "IBM");
    EXPECT_NE(rom.find(p.rom_name), std::string::npos);
    uint8_t sum = 0;
    for (uint32_t a = 0xC0000; a < 0xC8000; ++a) sum = uint8_t(sum + rig.read(a));
    EXPECT_EQ(sum, 0) << "option ROM checksum";
  } else {
    EXPECT_EQ(rom, std::string(0x100, '\xFF'));
  }
  EXPECT_EQ(rig.int10(0x1200, 0x0010)[BL], p.ega_bl);
  Registers& dcc = rig.int10(0x1A00, 0x0000);
  EXPECT_EQ(dcc[AL], p.dcc_al);
  if (p.dcc_al == 0x1A) {
    EXPECT_EQ(dcc[BL], p.dcc_bl);
    EXPECT_EQ(dcc[BH], p.dcc_bh);
  }
  EXPECT_EQ(rig.in(0x3BA) != 0xFF, p.mono_ports);
  EXPECT_EQ(rig.in(0x3DA) != 0xFF, p.color_ports);
  EXPECT_EQ(rig.bda8(0x49), p.initial_mode);
  EXPECT_EQ(rig.bda16(0x10) & 0x30, p.equipment_video);
  EXPECT_EQ(rig.screen().bios_mode, p.initial_mode);
  EXPECT_EQ(rig.screen().characters, std::vector<uint8_t>(80 * 25, ' ')) << "the screen starts clear";
}

INSTANTIATE_TEST_SUITE_P(
    Video, AdapterProbes,
    testing::Values(
        ProbeCase{"vga", config_for(AdapterKind::kVga), 0x004F, 0x55, "VGA", 3, 0x1A, 0x08, 0x00, false, true, 3, 0x20},
        ProbeCase{"vga_no_vesa", config_for(AdapterKind::kVga, SecondDisplay::kNone, false), 0x4F00, 0x55, "VGA", 3,
                  0x1A, 0x08, 0x00, false, true, 3, 0x20},
        ProbeCase{"ega", config_for(AdapterKind::kEga), 0x4F00, 0x55, "EGA", 3, 0x00, 0, 0, false, true, 3, 0x20},
        ProbeCase{"cga", config_for(AdapterKind::kCga), 0x4F00, 0xFF, nullptr, 0x10, 0x00, 0, 0, false, true, 3, 0x20},
        ProbeCase{"mcga", config_for(AdapterKind::kMcga), 0x4F00, 0xFF, nullptr, 0x10, 0x1A, 0x0C, 0x00, false, true, 3,
                  0x20},
        ProbeCase{"mda", config_for(AdapterKind::kMda), 0x4F00, 0xFF, nullptr, 0x10, 0x00, 0, 0, true, false, 7, 0x30},
        ProbeCase{"hercules", config_for(AdapterKind::kHercules), 0x4F00, 0xFF, nullptr, 0x10, 0x00, 0, 0, true, false,
                  7, 0x30},
        ProbeCase{"vga_mda", config_for(AdapterKind::kVga, SecondDisplay::kMda), 0x004F, 0x55, "VGA", 3, 0x1A, 0x08,
                  0x01, true, true, 3, 0x20},
        ProbeCase{"vga_hercules", config_for(AdapterKind::kVga, SecondDisplay::kHercules), 0x004F, 0x55, "VGA", 3,
                  0x1A, 0x08, 0x01, true, true, 3, 0x20}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

// The retrace bits over one frame and a little more, with a clock the test moves.
struct RetraceCase {
  const char* name;
  AdapterKind adapter;
  uint16_t port;
  uint8_t toggling;  // bits that must take both values
  uint8_t steady;    // bits that must never change
};
std::ostream& operator<<(std::ostream& out, const RetraceCase& c) { return out << c.name; }

class RetraceBits : public testing::TestWithParam<RetraceCase> {};

TEST_P(RetraceBits, ToggleOverTime) {
  const RetraceCase& c = GetParam();
  Memory memory;
  uint64_t now = 0;
  VideoCard card(config_for(c.adapter), memory, [&] { return now; });
  uint8_t seen_set = 0, seen_clear = 0;
  const uint8_t first = card.in(c.port);
  for (now = 0; now < 60000; now += 7) {
    const uint8_t v = card.in(c.port);
    seen_set |= v;
    seen_clear |= uint8_t(~v);
    EXPECT_EQ(v & c.steady, first & c.steady) << "at tick " << now;
  }
  EXPECT_EQ(seen_set & seen_clear & c.toggling, c.toggling);
}

INSTANTIATE_TEST_SUITE_P(
    Video, RetraceBits,
    testing::Values(RetraceCase{"cga_3da", AdapterKind::kCga, 0x3DA, 0x09, 0xF0},
                    RetraceCase{"vga_3da", AdapterKind::kVga, 0x3DA, 0x09, 0xF0},
                    RetraceCase{"hercules_3ba", AdapterKind::kHercules, 0x3BA, 0x81, 0x70},
                    RetraceCase{"mda_3ba", AdapterKind::kMda, 0x3BA, 0x01, 0xF0}),
    [](const testing::TestParamInfo<RetraceCase>& info) { return std::string(info.param.name); });

// However fast the processor polls, 65,536 status reads see a Hercules frame pass (the
// card-detection probe), while endless polling does not make frames fly by.
TEST(Video, StatusReadsTakeBusTime) {
  Memory memory;
  const uint64_t now = 0;  // a host so fast that the clock does not move while it polls
  VideoCard card(config_for(AdapterKind::kHercules), memory, [&] { return now; });
  int changes = 0;
  uint8_t previous = card.in(0x3BA) & 0x80;
  for (int i = 0; i < 65536; ++i) {
    const uint8_t bit = card.in(0x3BA) & 0x80;
    changes += bit != previous;
    previous = bit;
  }
  EXPECT_GE(changes, 1);
  for (int i = 0; i < 1'000'000; ++i) {
    const uint8_t bit = card.in(0x3BA) & 0x80;
    changes += bit != previous;
    previous = bit;
  }
  EXPECT_LE(changes, 20);  // unlimited, a tick a read would give about 84
}

// ---- Mode set and the BIOS data area ------------------------------------------------

struct ModeCase {
  const char* name;
  MachineConfig config;
  uint8_t request;
  uint8_t mode, columns;
  uint16_t page_size, crtc_port;
  uint8_t rows_minus_1, char_height;  // BDA 84h/85h (0 where the BIOS has none)
  bool text;
  uint32_t window;              // where the mode's memory answers
  Memory::PageKind window_kind;
};
std::ostream& operator<<(std::ostream& out, const ModeCase& c) { return out << c.name; }

class ModeSet : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeSet, FillsTheDataAreaAndMapsMemory) {
  const ModeCase& c = GetParam();
  Rig rig(c.config);
  rig.int10(c.request);
  EXPECT_EQ(rig.bda8(0x49), c.mode);
  EXPECT_EQ(rig.bda16(0x4A), c.columns);
  EXPECT_EQ(rig.bda16(0x4C), c.page_size);
  EXPECT_EQ(rig.bda16(0x4E), 0);
  EXPECT_EQ(rig.bda16(0x63), c.crtc_port);
  EXPECT_EQ(rig.bda8(0x84), c.rows_minus_1);
  EXPECT_EQ(rig.bda8(0x85), c.char_height);
  EXPECT_EQ(rig.bda8(0x62), 0);
  EXPECT_EQ(rig.screen().text_mode, c.text);
  EXPECT_EQ(rig.machine().memory().kind_at(c.window), c.window_kind);
  Registers& r = rig.int10(0x0F00);
  EXPECT_EQ(r[AL], c.mode);
  EXPECT_EQ(r[AH], c.columns);
  EXPECT_EQ(r[BH], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Video, ModeSet,
    testing::Values(
        ModeCase{"vga_3", config_for(AdapterKind::kVga), 3, 3, 80, 0x1000, 0x3D4, 24, 16, true, 0xB8000,
                 Memory::PageKind::kRam},
        ModeCase{"vga_1", config_for(AdapterKind::kVga), 1, 1, 40, 0x800, 0x3D4, 24, 16, true, 0xB8000,
                 Memory::PageKind::kRam},
        ModeCase{"vga_7", config_for(AdapterKind::kVga), 7, 7, 80, 0x1000, 0x3B4, 24, 16, true, 0xB0000,
                 Memory::PageKind::kRam},
        ModeCase{"vga_4", config_for(AdapterKind::kVga), 4, 4, 40, 0x4000, 0x3D4, 24, 8, false, 0xB8000,
                 Memory::PageKind::kRam},
        ModeCase{"vga_12", config_for(AdapterKind::kVga), 0x12, 0x12, 80, 0xA000, 0x3D4, 29, 16, false, 0xA0000,
                 Memory::PageKind::kDevice},
        ModeCase{"vga_13", config_for(AdapterKind::kVga), 0x13, 0x13, 40, 0xFA00, 0x3D4, 24, 8, false, 0xA0000,
                 Memory::PageKind::kRam},
        ModeCase{"ega_3", config_for(AdapterKind::kEga), 3, 3, 80, 0x1000, 0x3D4, 24, 14, true, 0xA0000,
                 Memory::PageKind::kUnmapped},
        ModeCase{"ega_10", config_for(AdapterKind::kEga), 0x10, 0x10, 80, 0x8000, 0x3D4, 24, 14, false, 0xA0000,
                 Memory::PageKind::kDevice},
        ModeCase{"ega_13_refused", config_for(AdapterKind::kEga), 0x13, 3, 80, 0x1000, 0x3D4, 24, 14, true, 0xB8000,
                 Memory::PageKind::kRam},
        ModeCase{"cga_6", config_for(AdapterKind::kCga), 6, 6, 80, 0x4000, 0x3D4, 0, 0, false, 0xB0000,
                 Memory::PageKind::kUnmapped},
        ModeCase{"mcga_13", config_for(AdapterKind::kMcga), 0x13, 0x13, 40, 0xFA00, 0x3D4, 24, 8, false, 0xA0000,
                 Memory::PageKind::kRam},
        ModeCase{"mda_forces_7", config_for(AdapterKind::kMda), 3, 7, 80, 0x1000, 0x3B4, 0, 0, true, 0xB8000,
                 Memory::PageKind::kUnmapped},
        ModeCase{"vga_mda_7", config_for(AdapterKind::kVga, SecondDisplay::kMda), 7, 7, 80, 0x1000, 0x3B4, 24, 16,
                 true, 0xB0000, Memory::PageKind::kRam}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(Video, ModeSetClearsUnlessBit7AndKeepsTheFlag) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.write(0xB8000, 'Q');
  rig.int10(0x0083);
  EXPECT_EQ(rig.char_at(0, 0), 'Q');
  EXPECT_EQ(rig.int10(0x0F00)[AL], 0x83);
  rig.int10(0x0003);
  EXPECT_EQ(rig.char_at(0, 0), ' ');
  EXPECT_EQ(rig.attribute_at(0, 0), 0x07);
}

// Function 04h: untriggered without a pen; with one, its cell and pixel in each kind of mode.
TEST(Video, LightPenAnswersOnlyWhileItIsHeldToTheScreen) {
  struct Case {
    uint16_t mode;
    LightPenSpot spot;
    uint8_t row, column;
    uint16_t pixel_column, pixel_row;
  } cases[] = {
      {0x0003, {0.5, 0.5}, 12, 40, 320, 100},  // text: an 8x8 grid of the 80x25 cells
      {0x0001, {1.0, 1.0}, 24, 39, 319, 199},  // the far edge is in the last cell
      {0x0004, {0.25, 0.1}, 2, 10, 80, 20},     {0x0006, {0.0, 0.0}, 0, 0, 0, 0},
      {0x0012, {0.5, 0.75}, 22, 40, 320, 360},  // 480 lines: the row in CX
      {0x0013, {0.999, 0.5}, 12, 39, 319, 100},
  };
  for (const Case& c : cases) {
    Rig rig(config_for(AdapterKind::kVga));
    rig.int10(c.mode);
    EXPECT_EQ(rig.int10(0x0400, 0, 0xABCD)[AH], 0) << c.mode;
    rig.machine().video().bios().set_light_pen(c.spot);
    const Registers& r = rig.int10(0x0400, 0, 0xABCD);
    EXPECT_EQ(r[AH], 1) << c.mode;
    EXPECT_EQ(r[DH], c.row) << c.mode;
    EXPECT_EQ(r[DL], c.column) << c.mode;
    EXPECT_EQ(r.w[BX], c.pixel_column) << c.mode;
    if (c.mode == 0x0012) {
      EXPECT_EQ(r.w[CX], c.pixel_row);
    } else {
      EXPECT_EQ(r[CH], c.pixel_row) << c.mode;
      EXPECT_EQ(r[CL], 0xCD) << c.mode;
    }
    rig.machine().video().bios().set_light_pen(std::nullopt);
    EXPECT_EQ(rig.int10(0x0400)[AH], 0) << c.mode;
  }
}

TEST(Video, SecondDisplaySwitchesWithMode7AndBack) {
  Rig rig(config_for(AdapterKind::kVga, SecondDisplay::kHercules));
  rig.int10(0x0007);
  EXPECT_EQ(rig.bda16(0x10) & 0x30, 0x30);
  Registers& dcc = rig.int10(0x1A00);
  EXPECT_EQ(dcc[BL], 0x01);
  EXPECT_EQ(dcc[BH], 0x08);
  rig.teletype("mono");
  EXPECT_EQ(rig.read(0xB0000), 'm');
  EXPECT_EQ(rig.char_at(0, 3), 'o');
  EXPECT_TRUE(rig.screen().monochrome);
  rig.int10(0x0003);
  EXPECT_EQ(rig.bda16(0x10) & 0x30, 0x20);
  EXPECT_EQ(rig.read(0xB0000), 'm') << "the monochrome screen keeps its text";
  EXPECT_EQ(rig.char_at(0, 0), ' ');
}

TEST(Video, HerculesGraphicsThroughItsPorts) {
  Rig rig(config_for(AdapterKind::kHercules));
  EXPECT_EQ(rig.machine().memory().kind_at(0xB8000), Memory::PageKind::kUnmapped);
  rig.out(0x3BF, 0x03);  // allow graphics and the second page
  rig.out(0x3B8, 0x0A);  // graphics, video on
  EXPECT_FALSE(rig.screen().text_mode);
  rig.write(0xB8000, 0x5A);
  EXPECT_EQ(rig.read(0xB8000), 0x5A);
  rig.out(0x3B8, 0x28);
  EXPECT_TRUE(rig.screen().text_mode);
}

// ---- Text output ------------------------------------------------------------------------

TEST(Video, TeletypeControlCodesWrapAndScroll) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.teletype("ab\bc\a");
  EXPECT_EQ(rig.char_at(0, 0), 'a');
  EXPECT_EQ(rig.char_at(0, 1), 'c');
  EXPECT_EQ(rig.char_at(0, 2), ' ');
  rig.teletype("\r\nline1");
  EXPECT_EQ(rig.char_at(1, 0), 'l');
  rig.int10(0x0200, 0, 0, 0x184E);  // row 24, column 78
  rig.teletype("xyz");
  EXPECT_EQ(rig.char_at(23, 78), 'x');
  EXPECT_EQ(rig.char_at(23, 79), 'y');
  EXPECT_EQ(rig.char_at(24, 0), 'z');
  EXPECT_EQ(rig.char_at(0, 0), 'l') << "everything moved up a line";
  EXPECT_EQ(rig.int10(0x0300)[DX], 0x1801);
  const TextScreen s = rig.screen();
  EXPECT_EQ(s.cursor_row, 24);
  EXPECT_EQ(s.cursor_column, 1);
}

TEST(Video, WriteCharacterCountsAndReadBack) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0200, 0, 0, 0x024E);  // row 2, column 78
  rig.int10(0x0941, 0x001E, 4);     // 'A' yellow on blue, 4 times: runs into row 3
  rig.int10(0x0A7A, 0x004F, 1);     // 'z' keeps the attribute
  EXPECT_EQ(rig.char_at(2, 78), 'z');
  EXPECT_EQ(rig.attribute_at(2, 78), 0x1E);
  EXPECT_EQ(rig.char_at(3, 1), 'A');
  EXPECT_EQ(rig.char_at(3, 2), ' ');
  EXPECT_EQ(rig.int10(0x0300)[DX], 0x024E) << "the cursor stays";
  rig.int10(0x0200, 0, 0, 0x0301);
  EXPECT_EQ(rig.int10(0x0800)[AX], 0x1E41);
}

TEST(Video, WriteStringWithAndWithoutAttributes) {
  Rig rig(config_for(AdapterKind::kVga));
  const uint8_t cells[] = {'h', 0x4F, 'i', 0x2A};
  rig.machine().memory().load(uint32_t(kBuffer) << 4, cells, sizeof cells);
  rig.regs()[ES] = kBuffer, rig.regs()[BP] = 0;
  rig.int10(0x1303, 0x0000, 2, 0x0510);  // with attributes, moving the cursor
  EXPECT_EQ(rig.char_at(5, 0x10), 'h');
  EXPECT_EQ(rig.attribute_at(5, 0x11), 0x2A);
  EXPECT_EQ(rig.int10(0x0300)[DX], 0x0512);
  rig.regs()[ES] = kBuffer, rig.regs()[BP] = 0;
  rig.int10(0x1300, 0x0071, 1, 0x0600);  // characters only, the cursor stays
  EXPECT_EQ(rig.attribute_at(6, 0), 0x71);
  EXPECT_EQ(rig.int10(0x0300)[DX], 0x0512);
}

// Rows 0-24 hold '0'+row in every column; then a window scroll.
struct ScrollCase {
  const char* name;
  uint16_t ax;
  std::array<const char*, 6> rows_2_to_7;  // columns 9-12 afterwards
};
std::ostream& operator<<(std::ostream& out, const ScrollCase& c) { return out << c.name; }

class ScrollWindow : public testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollWindow, MovesOnlyTheWindow) {
  const ScrollCase& c = GetParam();
  Rig rig(config_for(AdapterKind::kVga));
  for (int row = 0; row < 25; ++row) {
    rig.int10(0x0200, 0, 0, uint16_t(row << 8));
    rig.int10(uint16_t(0x0900 | ('0' + row % 10)), 0x0007, 80);
  }
  rig.int10(c.ax, 0x1E00, 0x020A, 0x050B);  // rows 2-5, columns 10-11, fill attribute 1Eh
  for (int i = 0; i < 6; ++i) {
    std::string got;
    for (int col = 9; col <= 12; ++col) got += rig.char_at(i + 2, col);
    EXPECT_EQ(got, c.rows_2_to_7[i]) << "row " << i + 2;
  }
  const bool cleared_cell = rig.char_at(5, 10) == ' ' || rig.char_at(2, 10) == ' ';
  if (cleared_cell) {
    EXPECT_EQ(rig.attribute_at(c.ax >> 8 == 6 ? 5 : 2, 10), 0x1E);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Video, ScrollWindow,
    testing::Values(ScrollCase{"up_1", 0x0601, {"2332", "3443", "4554", "5  5", "6666", "7777"}},
                    ScrollCase{"up_2", 0x0602, {"2442", "3553", "4  4", "5  5", "6666", "7777"}},
                    ScrollCase{"down_1", 0x0701, {"2  2", "3223", "4334", "5445", "6666", "7777"}},
                    ScrollCase{"clear", 0x0600, {"2  2", "3  3", "4  4", "5  5", "6666", "7777"}},
                    ScrollCase{"too_many_clears", 0x0709, {"2  2", "3  3", "4  4", "5  5", "6666", "7777"}}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

// ---- What the screen shows: CRTC start and cursor, pages, cursor shape -----------------

TEST(Video, CrtcWritesMoveTheShownCursorAndPage) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.write(0xB8000 + 160, 'R');  // row 1 in memory
  rig.out(0x3D4, 0x0C), rig.out(0x3D5, 0x00);
  rig.out(0x3D4, 0x0D), rig.out(0x3D5, 80);  // start one row down
  rig.out(0x3D4, 0x0E), rig.out(0x3D5, 0x01);
  rig.out(0x3D4, 0x0F), rig.out(0x3D5, 0xE0);  // cell 480: memory row 6
  TextScreen s = rig.screen();
  EXPECT_EQ(s.characters[0], 'R');
  EXPECT_EQ(s.cursor_row, 5);
  EXPECT_EQ(s.cursor_column, 0);
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(rig.machine().video().raw_text_page()[0], 'R');
  rig.out(0x3D4, 0x0A), rig.out(0x3D5, 0x20);
  EXPECT_FALSE(rig.screen().cursor_visible);
}

TEST(Video, MonochromeCrtcOnAnMda) {
  Rig rig(config_for(AdapterKind::kMda));
  rig.out(0x3B4, 0x0E), rig.out(0x3B5, 0x00);
  rig.out(0x3B4, 0x0F), rig.out(0x3B5, 83);
  TextScreen s = rig.screen();
  EXPECT_TRUE(s.monochrome);
  EXPECT_EQ(s.cursor_row, 1);
  EXPECT_EQ(s.cursor_column, 3);
  EXPECT_EQ(s.cursor_start, 0x0B);
  EXPECT_EQ(s.cursor_end, 0x0C);
}

TEST(Video, ActivePageSelectsWhatIsShown) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0200, 0x0100, 0, 0x0304);  // page 1: row 3, column 4
  rig.int10(0x0E50, 0x0100);             // 'P' on page 1
  EXPECT_EQ(rig.read(0xB8000 + 0x1000 + (3 * 80 + 4) * 2), 'P');
  EXPECT_EQ(rig.char_at(3, 4), ' ') << "page 0 is still shown";
  rig.int10(0x0501);
  EXPECT_EQ(rig.bda8(0x62), 1);
  EXPECT_EQ(rig.bda16(0x4E), 0x1000);
  TextScreen s = rig.screen();
  EXPECT_EQ(s.characters[3 * 80 + 4], 'P');
  EXPECT_EQ(s.cursor_row, 3);
  EXPECT_EQ(s.cursor_column, 5);
}

struct CursorCase {
  const char* name;
  AdapterKind adapter;
  uint16_t shape;
  uint8_t crtc_start, crtc_end;
  bool visible;
};
std::ostream& operator<<(std::ostream& out, const CursorCase& c) { return out << c.name; }

class CursorShape : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorShape, EmulatedForTheCellHeight) {
  const CursorCase& c = GetParam();
  Rig rig(config_for(c.adapter));
  rig.int10(0x0100, 0, c.shape);
  EXPECT_EQ(rig.bda16(0x60), c.shape);
  EXPECT_EQ(rig.int10(0x0300)[CX], c.shape);
  TextScreen s = rig.screen();
  EXPECT_EQ(s.cursor_visible, c.visible);
  if (c.visible) {
    EXPECT_EQ(s.cursor_start, c.crtc_start);
    EXPECT_EQ(s.cursor_end, c.crtc_end);
  }
}

INSTANTIATE_TEST_SUITE_P(Video, CursorShape,
                         testing::Values(CursorCase{"vga_underline", AdapterKind::kVga, 0x0607, 13, 14, true},
                                         CursorCase{"vga_block", AdapterKind::kVga, 0x0007, 0, 15, true},
                                         CursorCase{"ega_underline", AdapterKind::kEga, 0x0607, 11, 12, true},
                                         CursorCase{"cga_as_given", AdapterKind::kCga, 0x0307, 3, 7, true},
                                         CursorCase{"hidden_by_bit", AdapterKind::kVga, 0x2000, 0, 0, false},
                                         CursorCase{"hidden_start_after_end", AdapterKind::kCga, 0x0703, 0, 0, false}),
                         [](const testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST(Video, BlinkOrIntensity) {
  for (AdapterKind adapter : {AdapterKind::kVga, AdapterKind::kMcga}) {
    Rig rig(config_for(adapter));
    EXPECT_TRUE(rig.screen().blink_enabled);
    rig.int10(0x1003, 0x0000);
    EXPECT_FALSE(rig.screen().blink_enabled);
    EXPECT_EQ(rig.bda8(0x65) & 0x20, 0);
  }
}

// ---- Fonts ---------------------------------------------------------------------------

TEST(Video, FontPointersPointAtTheRomFonts) {
  Rig rig(config_for(AdapterKind::kVga));
  Registers& r = rig.int10(0x1130, 0x0600);
  EXPECT_EQ(r[CX], 16);
  EXPECT_EQ(r[DL], 24);
  const uint32_t font = linear_address(r[ES], r[BP]);
  EXPECT_GE(font, 0xC0000u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(rig.read(font + 'A' * 16 + i), kFont8x16['A' * 16 + i]);
  Registers& high = rig.int10(0x1130, 0x0400);
  const uint32_t upper = linear_address(high[ES], high[BP]);
  const uint32_t vector_1f = linear_address(rig.machine().memory().read16(0x7E), rig.machine().memory().read16(0x7C));
  EXPECT_EQ(upper, vector_1f);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rig.read(upper + i), kFont8x8[128 * 8 + i]);
}

struct FontLoadCase {
  const char* name;
  AdapterKind adapter;
  uint16_t ax;
  uint8_t rows, char_height;
};
std::ostream& operator<<(std::ostream& out, const FontLoadCase& c) { return out << c.name; }

class FontLoad : public testing::TestWithParam<FontLoadCase> {};

TEST_P(FontLoad, ChangesRowsAndCellHeight) {
  const FontLoadCase& c = GetParam();
  Rig rig(config_for(c.adapter));
  rig.int10(c.ax, 0x0000);
  EXPECT_EQ(rig.bda8(0x84), c.rows - 1);
  EXPECT_EQ(rig.bda8(0x85), c.char_height);
  EXPECT_EQ(rig.screen().rows, c.rows);
  EXPECT_EQ(rig.int10(0x1130, 0x0000)[DL], c.rows - 1);
  rig.int10(0x0200, 0, 0, uint16_t((c.rows - 1) << 8));
  rig.teletype("\n");
  EXPECT_EQ(rig.int10(0x0300)[DH], c.rows - 1) << "teletype scrolls at the new bottom row";
}

INSTANTIATE_TEST_SUITE_P(Video, FontLoad,
                         testing::Values(FontLoadCase{"vga_8x8", AdapterKind::kVga, 0x1112, 50, 8},
                                         FontLoadCase{"vga_8x14", AdapterKind::kVga, 0x1111, 28, 14},
                                         FontLoadCase{"vga_8x16", AdapterKind::kVga, 0x1114, 25, 16},
                                         FontLoadCase{"ega_8x8", AdapterKind::kEga, 0x1112, 43, 8}),
                         [](const testing::TestParamInfo<FontLoadCase>& info) { return std::string(info.param.name); });

// ---- Graphics modes ---------------------------------------------------------------------

struct PixelCase {
  const char* name;
  AdapterKind adapter;
  uint8_t mode;
  uint8_t color, read_back;
};
std::ostream& operator<<(std::ostream& out, const PixelCase& c) { return out << c.name; }

class Pixels : public testing::TestWithParam<PixelCase> {};

TEST_P(Pixels, WriteThenRead) {
  const PixelCase& c = GetParam();
  Rig rig(config_for(c.adapter));
  rig.int10(c.mode);
  rig.int10(uint16_t(0x0C00 | c.color), 0, 13, 7);
  EXPECT_EQ(rig.int10(0x0D00, 0, 13, 7)[AL], c.read_back);
  EXPECT_EQ(rig.int10(0x0D00, 0, 12, 7)[AL], 0);
  rig.int10(uint16_t(0x0C80 | c.color), 0, 13, 7);  // XOR the same colour back out
  if (c.mode != 0x13) {
    EXPECT_EQ(rig.int10(0x0D00, 0, 13, 7)[AL], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Video, Pixels,
                         testing::Values(PixelCase{"cga_4", AdapterKind::kCga, 4, 2, 2},
                                         PixelCase{"cga_6", AdapterKind::kCga, 6, 1, 1},
                                         PixelCase{"ega_10", AdapterKind::kEga, 0x10, 9, 9},
                                         PixelCase{"vga_12", AdapterKind::kVga, 0x12, 5, 5},
                                         PixelCase{"vga_13", AdapterKind::kVga, 0x13, 0x77, 0x77},
                                         PixelCase{"mcga_11", AdapterKind::kMcga, 0x11, 1, 1}),
                         [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST(Video, Mode13PixelsLieInRam) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0013);
  rig.int10(0x0C42, 0, 3, 2);
  EXPECT_EQ(rig.read(0xA0000 + 2 * 320 + 3), 0x42);
}

TEST(Video, PlanarMemoryHonoursMapMaskAndReadMap) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0012);
  rig.out(0x3C4, 0x02), rig.out(0x3C5, 0x02);  // write plane 1 only
  rig.write(0xA0000, 0xF0);
  rig.out(0x3C5, 0x0F);
  for (uint8_t plane = 0; plane < 4; ++plane) {
    rig.out(0x3CE, 0x04), rig.out(0x3CF, plane);
    EXPECT_EQ(rig.read(0xA0000), plane == 1 ? 0xF0 : 0x00) << "plane " << int(plane);
  }
  EXPECT_EQ(rig.int10(0x0D00, 0, 0, 0)[AL], 2) << "the BIOS sees the same planes";
  // Set/reset with a bit mask: write mode 0 fills the masked bits with colour 0Ch.
  rig.out(0x3CE, 0x00), rig.out(0x3CF, 0x0C);
  rig.out(0x3CE, 0x01), rig.out(0x3CF, 0x0F);
  rig.out(0x3CE, 0x08), rig.out(0x3CF, 0x01);
  rig.read(0xA0001);
  rig.write(0xA0001, 0x00);
  EXPECT_EQ(rig.int10(0x0D00, 0, 15, 0)[AL], 0x0C);
  EXPECT_EQ(rig.int10(0x0D00, 0, 14, 0)[AL], 0x00);
}

TEST(Video, GraphicsTextIsDrawnAndReadBack) {
  for (uint8_t mode : {0x04, 0x12, 0x13}) {
    Rig rig(config_for(AdapterKind::kVga));
    rig.int10(mode);
    rig.int10(0x0E41, 0x0003);  // 'A' in colour 3
    EXPECT_EQ(rig.int10(0x0300)[DX], 0x0001) << "mode " << int(mode);
    rig.int10(0x0200, 0, 0, 0);
    EXPECT_EQ(rig.int10(0x0800)[AL], 'A') << "mode " << int(mode);
  }
}

TEST(Video, HostileFontHeightsStayInsideTheCell) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0012);
  rig.regs()[ES] = 0xF000, rig.regs()[BP] = 0;
  rig.int10(0x1121, 0x0000, 0xFFFF, 0x0001);  // 65535 lines per character, 1 row
  EXPECT_EQ(rig.bda8(0x85), 32);
  rig.int10(0x0E41, 0x0001);
  rig.int10(0x0200, 0, 0, 0);
  rig.int10(0x0800);  // reads back without leaving the cell
  EXPECT_EQ(rig.int10(0x0300)[DX], 0x0000);
}

// ---- VESA ----------------------------------------------------------------------------

TEST(Video, VesaControllerAndModeInformation) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.regs()[ES] = kBuffer, rig.regs()[DI] = 0;
  rig.int10(0x4F00);
  const uint32_t info = uint32_t(kBuffer) << 4;
  Memory& mem = rig.machine().memory();
  EXPECT_EQ(mem.read16(info + 4), 0x0102);
  EXPECT_EQ(mem.read16(info + 0x12), 16);
  const uint32_t oem = linear_address(mem.read16(info + 8), mem.read16(info + 6));
  EXPECT_EQ(rig.read_string(oem, 9), "Torvik-PC");
  uint32_t list = linear_address(mem.read16(info + 0x10), mem.read16(info + 0x0E));
  EXPECT_GE(list, 0xC0000u);
  std::vector<uint16_t> modes;
  while (mem.read16(list) != 0xFFFF && modes.size() < 64) modes.push_back(mem.read16(list)), list += 2;
  EXPECT_NE(std::find(modes.begin(), modes.end(), 0x101), modes.end());
  EXPECT_EQ(std::find(modes.begin(), modes.end(), 0x107), modes.end()) << "1280x1024x256 needs more than 1 MB";
  for (uint16_t mode : modes) {
    rig.regs()[ES] = kBuffer, rig.regs()[DI] = 0x200;
    EXPECT_EQ(rig.int10(0x4F01, 0, mode)[AX], 0x004F) << std::hex << mode;
    EXPECT_EQ(mem.read16(info + 0x200) & 1, 1);
    EXPECT_EQ(mem.read16(info + 0x208), 0xA000);
  }
  rig.regs()[ES] = kBuffer, rig.regs()[DI] = 0x200;
  rig.int10(0x4F01, 0, 0x101);
  EXPECT_EQ(mem.read16(info + 0x212), 640);
  EXPECT_EQ(mem.read16(info + 0x214), 480);
  EXPECT_EQ(rig.read(info + 0x219), 8);
  EXPECT_EQ(mem.read16(info + 0x210), 640);
  EXPECT_EQ(rig.int10(0x4F01, 0, 0x150)[AX], 0x014F);
}

TEST(Video, VesaModeSetAndBankWindow) {
  Rig rig(config_for(AdapterKind::kVga));
  EXPECT_EQ(rig.int10(0x4F02, 0x0101)[AX], 0x004F);
  EXPECT_EQ(rig.int10(0x4F03)[BX], 0x0101);
  EXPECT_GT(rig.int10(0x0F00)[AL] & 0x7F, 0x13);  // no standard mode: programs ask 4F03h
  EXPECT_FALSE(rig.screen().text_mode);
  rig.write(0xA0010, 0x11);                // bank 0
  rig.int10(0x4F05, 0x0000, 0, 1);         // window A to 64 KB
  EXPECT_EQ(rig.int10(0x4F05, 0x0100)[DX], 1);
  EXPECT_EQ(rig.read(0xA0010), 0x00);
  rig.write(0xA0010, 0x22);
  // The window function reached by a far call, as the mode information gives it.
  rig.regs()[ES] = kBuffer, rig.regs()[DI] = 0;
  rig.int10(0x4F01, 0, 0x101);
  Memory& mem = rig.machine().memory();
  const FarPtr window_function{mem.read16((uint32_t(kBuffer) << 4) + 0x0E), mem.read16((uint32_t(kBuffer) << 4) + 0x0C)};
  rig.call(window_function, 0, 0x0000, 0, 0);
  EXPECT_EQ(rig.read(0xA0010), 0x11);
  rig.int10(0x4F05, 0x0000, 0, 1);
  EXPECT_EQ(rig.read(0xA0010), 0x22);
  // Pixel 65536 + 16 of 640 x 480 lies in bank 1.
  EXPECT_EQ(rig.int10(0x0D00, 0, (65536 + 16) % 640, (65536 + 16) / 640)[AL], 0x22);
  EXPECT_EQ(rig.int10(0x4F02, 0x0003)[AX], 0x004F);
  EXPECT_EQ(rig.int10(0x4F03)[BX], 0x0003);
  EXPECT_EQ(rig.int10(0x0F00)[AL], 0x03);
  EXPECT_TRUE(rig.screen().text_mode);
}

TEST(Video, VesaStateSaveAndRestore) {
  Rig rig(config_for(AdapterKind::kVga));
  const uint16_t blocks = rig.int10(0x4F04, 0, 0x000F, 0x0000)[BX];
  EXPECT_GT(blocks, 0);
  rig.int10(0x1010, 0x0001, 0x2233, 0x1100);  // DAC 1 = 11h, 22h, 33h
  rig.regs()[ES] = kBuffer;
  EXPECT_EQ(rig.int10(0x4F04, 0x0000, 0x000F, 0x0001)[AX], 0x004F);
  rig.int10(0x1010, 0x0001, 0, 0);
  rig.regs()[ES] = kBuffer;
  rig.int10(0x4F04, 0x0000, 0x000F, 0x0002);
  Registers& r = rig.int10(0x1015, 0x0001);
  EXPECT_EQ(r[DH], 0x11);
  EXPECT_EQ(r[CH], 0x22);
  EXPECT_EQ(r[CL], 0x33);
}

TEST(Video, PaletteRegistersAreKept) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x1000, 0x2A03);  // palette register 3 = 2Ah
  EXPECT_EQ(rig.int10(0x1007, 0x0003)[BH], 0x2A);
  rig.int10(0x1001, 0x0500);
  EXPECT_EQ(rig.int10(0x1008)[BH], 0x05);
  rig.int10(0x1018, 0x00F0);
  EXPECT_EQ(rig.int10(0x1019)[BL], 0xF0);
  rig.out(0x3C8, 7), rig.out(0x3C9, 1), rig.out(0x3C9, 2), rig.out(0x3C9, 3);
  Registers& r = rig.int10(0x1015, 0x0007);
  EXPECT_EQ(r[DH], 1);
  EXPECT_EQ(r[CL], 3);
}

TEST(Video, Chain4InTheB8000hMapStaysBelowTheRom) {
  // Chained bytes in the 32 KB map at B8000h: the window ends at C0000h, where the
  // option ROM begins, as it does for the planes.
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0013);
  rig.write(0xA0000, 0x5A);
  rig.out(0x3CE, 6), rig.out(0x3CF, 0x0D);  // graphics, memory map 3
  EXPECT_EQ(rig.read(0xB8000), 0x5A);
  rig.write(0xC0000, 0x00);
  EXPECT_EQ(rig.read(0xC0000), 0x55) << "the ROM signature";
  EXPECT_EQ(rig.read(0xC0001), 0xAA);
  rig.out(0x3CE, 6), rig.out(0x3CF, 0x05);
  EXPECT_EQ(rig.read(0xA0000), 0x5A);
}

// ---- What the picture is made from ---------------------------------------------------

// Each change that alters the picture alters its inputs; the passing of time alters them
// only while something blinks.
TEST(Video, PictureInputsChangeWithWhatIsShown) {
  struct Case {
    const char* name;
    uint16_t mode;
    std::function<void(Rig&)> change;
  };
  const Case cases[] = {
      {"text memory", 0x0003, [](Rig& r) { r.write(0xB8000 + 2 * 81, 'X'); }},
      {"cursor move", 0x0003, [](Rig& r) { r.out(0x3D4, 0x0F), r.out(0x3D5, 0x07); }},
      {"cursor shape", 0x0003, [](Rig& r) { r.out(0x3D4, 0x0A), r.out(0x3D5, 0x02); }},
      {"page start", 0x0003, [](Rig& r) { r.out(0x3D4, 0x0D), r.out(0x3D5, 80); }},
      {"font", 0x0003, [](Rig& r) { r.machine().video().card().set_glyph_line(0, 'A', 3, 0x81); }},
      {"attribute palette", 0x0012, [](Rig& r) { r.in(0x3DA), r.out(0x3C0, 0x01), r.out(0x3C0, 0x3F); }},
      {"DAC", 0x0013, [](Rig& r) { r.out(0x3C8, 0x05), r.out(0x3C9, 1), r.out(0x3C9, 2), r.out(0x3C9, 3); }},
      {"planes", 0x0012, [](Rig& r) { r.write(0xA0000 + 80 * 100, 0xFF); }},
      {"packed pixels", 0x0013, [](Rig& r) { r.write(0xA0000 + 320 * 100, 0x0F); }},
      {"CGA pixels", 0x0004, [](Rig& r) { r.write(0xB8000 + 40, 0x55); }},
  };
  for (const Case& c : cases) {
    Rig rig(config_for(AdapterKind::kVga));
    rig.int10(c.mode);
    std::vector<uint8_t> before, again, after;
    rig.machine().video().picture_inputs_at(0, before);
    rig.machine().video().picture_inputs_at(0, again);
    EXPECT_EQ(before, again) << c.name;
    c.change(rig);
    rig.machine().video().picture_inputs_at(0, after);
    EXPECT_NE(before, after) << c.name;
  }
}

TEST(Video, PictureInputsFollowTimeOnlyWhileSomethingBlinks) {
  Rig rig(config_for(AdapterKind::kVga));
  rig.int10(0x0003);
  rig.out(0x3D4, 0x0A), rig.out(0x3D5, 0x20);  // the cursor off
  const auto inputs_at = [&rig](uint64_t frame) {
    std::vector<uint8_t> inputs;
    rig.machine().video().picture_inputs_at(frame, inputs);
    return inputs;
  };
  EXPECT_EQ(inputs_at(0), inputs_at(5 * kCharacterBlinkFrames)) << "nothing blinks";
  rig.write(0xB8001, 0x87);  // a blinking character
  EXPECT_NE(inputs_at(0), inputs_at(kCharacterBlinkFrames));
  EXPECT_EQ(inputs_at(0), inputs_at(kCharacterBlinkFrames - 1));
  rig.write(0xB8001, 0x07);
  rig.out(0x3D4, 0x0A), rig.out(0x3D5, 0x06);  // the cursor on
  EXPECT_NE(inputs_at(0), inputs_at(kCursorBlinkFrames));
  EXPECT_EQ(inputs_at(0), inputs_at(kCursorBlinkFrames - 1));
}

}  // namespace
}  // namespace pc
