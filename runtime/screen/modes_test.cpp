// MODE and SCREEN in test images: the translation of a requested mode on every adapter,
// the VideoState a mode leaves, the switch itself with its flags, the second display,
// the Hercules and VESA set-ups, start-up in any mode, DEF PAGE, the cursor and the
// SCREEN function.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/video/video.h"
#include "platform/devices/video/video_bios.h"
#include "platform/devices/video/video_card.h"
#include "runtime/testing/modes_test_program.h"

namespace torvik::runtime::modes_test {
namespace {

constexpr std::uint16_t kStateOnly = 0x0200, kKeepMemory = 0x0100;  // MODE's flags in AH
constexpr std::uint32_t kBiosMode = 0x449, kActivePage = 0x462, kCursorShape = 0x460,
                        kCursorPage0 = 0x450, kRows = 0x484, kEquipment = 0x410, kEgaInfo = 0x487;

std::uint8_t bios_byte(ImageRun& run, std::uint32_t address) { return run.machine().memory().read8(address); }
std::uint16_t bios_word(ImageRun& run, std::uint32_t address) { return run.machine().memory().read16(address); }

ByteField byte_field(std::uint16_t offset) { return ByteField{offset}; }
WordField word_field(std::uint16_t offset) { return WordField{offset}; }

// The requests 0-37 and 255, and what each gives.
std::vector<int> requests() {
  std::vector<int> all;
  for (int m = 0; m <= 37; ++m) all.push_back(m);
  all.push_back(255);
  return all;
}

std::vector<int> row(std::vector<int> first, int rest) {
  first.resize(requests().size(), rest);
  return first;
}

TEST(Modes, TranslationOnEveryAdapter) {
  const std::vector<int> classic = {0, 1, 3, 3, 4, 5, 6, 7, 8, 9, 3, 11, 12, 13, 14, 15};
  auto with = [&](std::vector<int> tail) {
    std::vector<int> r = classic;
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
  };
  auto second_display = [](std::vector<int> r) {
    r[2] = r[10] = 2;  // the monochrome text modes go to the second display
    return r;
  };
  const std::vector<int> vesa = with({16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
  const std::vector<int> vga = with({16, 17, 18, 19, 21, 21, 22, 23});
  std::vector<int> vga_hercules = second_display(vga);
  vga_hercules[20] = 20;
  const struct {
    const Adapter& adapter;
    std::vector<int> modes;
  } cases[] = {
      {kVesaVga, row(vesa, 3)},
      {kVga, row(vga, 3)},
      {kEga, row(with({16, 17, 18, 19, 19, 19, 19, 16}), 3)},
      {kCga, row(with({5, 7, 7, 7, 7, 7, 7, 5}), 3)},
      {kMcga, row(with({5, 7, 7, 7, 7, 21, 21, 23}), 3)},
      {kMda, row({}, 2)},
      {kHercules, row({2, 2, 2, 2, 2, 20, 2, 20, 2, 2, 2, 2, 2, 20, 2, 20, 20, 20, 20, 20, 20, 20, 20, 20}, 2)},
      {kVgaMda, row(second_display(vga), 3)},
      {kVgaHercules, row(vga_hercules, 3)},
      {kVesaVgaMda, row(second_display(vesa), 3)},
      {kVesaVgaHercules, row(second_display(vesa), 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adapter.name);
    ScreenProgram program;
    const std::vector<int> asked = requests();
    for (std::size_t i = 0; i < asked.size(); ++i)
      program.mode(std::uint16_t(kStateOnly | asked[i])).keep_state_byte(state::modeNumber, std::uint16_t(i));
    ImageRun run(program.image(), options_for(c.adapter));
    ASSERT_TRUE(run.exited()) << run.result().message;
    for (std::size_t i = 0; i < asked.size(); ++i)
      EXPECT_EQ(ScreenProgram::byte(run, std::uint16_t(i)), c.modes[i]) << "MODE " << asked[i];
  }
}

TEST(Modes, EntriesDescribeTheScreen) {
  struct Entry {
    int mode;
    std::uint16_t width, height;
    std::uint8_t last_column, last_row, mode_class, graphics;
    std::uint16_t segment, bios_mode, bytes_per_row;
    std::uint8_t banks;
    std::uint16_t last_offset;
  };
  // Every entry a VESA VGA with a monochrome card beside it reaches: MODE 10 always
  // becomes 2 or 3, and its VESA BIOS lacks 1280 x 1024 x 256 and the VESA text modes.
  const Entry entries[] = {
      {0, 40, 25, 39, 24, 0, 0, 0xB800, 0x01, 80, 1, 0x07CF},
      {1, 40, 25, 39, 24, 0, 0, 0xB800, 0x00, 80, 1, 0x07CF},
      {2, 80, 25, 79, 24, 2, 0, 0xB000, 0x07, 160, 1, 0x0F9F},
      {3, 80, 25, 79, 24, 1, 0, 0xB800, 0x03, 160, 1, 0x0F9F},
      {4, 80, 25, 79, 24, 1, 0, 0xB800, 0x02, 160, 1, 0x0F9F},
      {5, 320, 200, 39, 24, 4, 1, 0xB800, 0x04, 80, 1, 0x3E7F},
      {6, 80, 25, 79, 24, 1, 0, 0xB800, 0x03, 160, 1, 0x0F9F},
      {7, 640, 200, 79, 24, 5, 1, 0xB800, 0x06, 80, 1, 0x3E7F},
      {8, 40, 25, 39, 24, 0, 0, 0xB800, 0x01, 80, 1, 0x07CF},
      {9, 40, 25, 39, 24, 0, 0, 0xB800, 0x00, 80, 1, 0x07CF},
      {11, 80, 25, 79, 24, 1, 0, 0xB800, 0x03, 160, 1, 0x0F9F},
      {12, 80, 25, 79, 24, 1, 0, 0xB800, 0x02, 160, 1, 0x0F9F},
      {13, 320, 200, 39, 24, 4, 1, 0xB800, 0x05, 80, 1, 0x3E7F},
      {14, 80, 25, 79, 24, 1, 0, 0xB800, 0x02, 160, 1, 0x0F9F},
      {15, 640, 200, 79, 24, 5, 1, 0xB800, 0x06, 80, 1, 0x3E7F},
      {16, 320, 200, 39, 24, 6, 1, 0xA000, 0x0D, 40, 1, 0x1FFF},
      {17, 640, 200, 79, 24, 7, 1, 0xA000, 0x0E, 80, 1, 0x3E7F},
      {18, 640, 350, 79, 24, 8, 1, 0xA000, 0x0F, 80, 1, 0x6D5F},
      {19, 640, 350, 79, 24, 8, 1, 0xA000, 0x10, 80, 1, 0x6D5F},
      {20, 720, 348, 79, 24, 3, 1, 0xB000, 0x07, 80, 1, 0x7A57},
      {21, 640, 480, 79, 29, 9, 1, 0xA000, 0x11, 80, 1, 0x95FF},
      {22, 640, 480, 79, 29, 9, 1, 0xA000, 0x12, 80, 1, 0x95FF},
      {23, 320, 200, 39, 24, 10, 1, 0xA000, 0x13, 320, 1, 0xF9FF},
      {24, 640, 400, 79, 24, 10, 1, 0xA000, 0x100, 640, 4, 0xE7FF},
      {25, 640, 480, 79, 29, 10, 1, 0xA000, 0x101, 640, 5, 0xAFFF},
      {26, 800, 600, 99, 37, 9, 1, 0xA000, 0x102, 100, 1, 0xEA5F},
      {27, 800, 600, 99, 74, 10, 1, 0xA000, 0x103, 800, 8, 0x52FF},
      {28, 1024, 768, 127, 47, 9, 1, 0xA000, 0x104, 128, 2, 0x7FFF},
      {29, 1024, 768, 127, 47, 10, 1, 0xA000, 0x105, 1024, 13, 0x0000},
      {30, 1280, 1024, 159, 127, 9, 1, 0xA000, 0x106, 160, 3, 0x7FFF},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE("MODE " + std::to_string(e.mode));
    ScreenProgram program;
    program.mode(std::uint16_t(kStateOnly | e.mode));
    ImageRun run(program.image(), options_for(kVesaVgaMda));
    ASSERT_TRUE(run.exited()) << run.result().message;
    RuntimeStateView state = run.state();
    EXPECT_EQ(state.get(field::modeNumber), e.mode);
    EXPECT_EQ(state.get(word_field(state::screenWidth)), e.width);
    EXPECT_EQ(state.get(word_field(state::screenHeight)), e.height);
    EXPECT_EQ(state.get(field::screenLastColumn), e.last_column);
    EXPECT_EQ(state.get(field::screenLastRow), e.last_row);
    EXPECT_EQ(state.get(field::modeClass), e.mode_class);
    EXPECT_EQ(state.get(field::graphicsMode), e.graphics);
    EXPECT_EQ(state.get(field::videoSegment), e.segment);
    EXPECT_EQ(state.get(field::biosMode), e.bios_mode);
    EXPECT_EQ(state.get(word_field(state::bytesPerRow)), e.bytes_per_row);
    EXPECT_EQ(state.get(byte_field(state::bankCount)), e.banks);
    EXPECT_EQ(state.get(word_field(state::lastOffset)), e.last_offset);
    EXPECT_EQ(state.get(word_field(state::modeEntry)), code::ModeTable + 16 * e.mode);
    // The console's window is the whole screen.
    EXPECT_EQ(state.get(field::windowRight), e.last_column);
    EXPECT_EQ(state.get(field::windowBottom), e.last_row);
  }
}

TEST(Modes, SwitchResetsTheConsole) {
  ScreenProgram program;
  for (const std::uint16_t offset :
       {state::windowLeft, state::windowTop, state::windowRight, state::windowBottom, state::activePage,
        state::visiblePage, state::printColumn, state::wrapIndent, state::backgroundColour, state::textAttribute,
        state::graphicsColour, state::cursorStart, state::cursorEnd, state::cursorVisible})
    program.set_state(offset, 5);
  program.mode(22);
  ImageRun run(program.image(), options_for(kVga));
  ASSERT_TRUE(run.exited()) << run.result().message;
  RuntimeStateView state = run.state();
  EXPECT_EQ(bios_byte(run, kBiosMode), 0x12);
  const struct {
    const char* name;
    std::uint16_t offset;
    std::uint8_t expected;
  } fields[] = {
      {"windowLeft", state::windowLeft, 0},       {"windowTop", state::windowTop, 0},
      {"windowRight", state::windowRight, 79},    {"windowBottom", state::windowBottom, 29},
      {"activePage", state::activePage, 0},       {"visiblePage", state::visiblePage, 0},
      {"printColumn", state::printColumn, 0},     {"wrapIndent", state::wrapIndent, 0},
      {"textAttribute", state::textAttribute, 7}, {"graphicsColour", state::graphicsColour, 7},
      {"backgroundColour", state::backgroundColour, 0},
  };
  for (const auto& f : fields) EXPECT_EQ(state.get(byte_field(f.offset)), f.expected) << f.name;
  // The cursor shape as the BIOS set it for the new mode.
  const std::uint16_t shape = bios_word(run, kCursorShape);
  EXPECT_EQ(state.get(field::cursorStart), shape >> 8);
  EXPECT_EQ(state.get(field::cursorEnd), shape & 0xFF);
  EXPECT_EQ(state.get(byte_field(state::cursorVisible)), 1);
}

TEST(Modes, FlagsKeepTheMemoryOrTheWholeScreen) {
  struct {
    const char* what;
    std::uint16_t mode;
    std::uint8_t bios_mode;
    bool mark_kept;
  } const cases[] = {
      {"MODE 0 clears the screen", 0, 0x01, false},
      {"MODE 256 + 0 keeps the video memory", kKeepMemory | 0, 0x01, true},
      {"MODE 512 + 0 leaves the screen as it is", kStateOnly | 0, 0x03, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenProgram program;
    // mov ax, B800h; mov es, ax; mov byte [es:0], 'Z'; push ds; pop es
    program.code().mov(Word::ax, 0xB800).raw({0x8E, 0xC0, 0x26, 0xC6, 0x06, 0x00, 0x00, 'Z', 0x1E, 0x07});
    program.mode(c.mode);
    ImageRun run(program.image(), options_for(kVga));
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(bios_byte(run, kBiosMode), c.bios_mode);
    EXPECT_EQ(run.state().get(field::screenLastColumn), 39);
    EXPECT_EQ(bios_byte(run, 0xB8000) == 'Z', c.mark_kept);
  }
}

TEST(Modes, HerculesGraphics) {
  struct {
    const Adapter& adapter;
    std::uint16_t mode;
    bool cleared;
  } const cases[] = {
      {kHercules, 5, true},
      {kHercules, kKeepMemory | 15, false},
      {kVgaHercules, 20, true},
  };
  constexpr std::uint8_t kCrtc[] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.adapter.name) + ", MODE " + std::to_string(c.mode));
    ScreenProgram program;
    // mov ax, B000h; mov es, ax; mov byte [es:7FFFh], 55h; push ds; pop es
    program.code().mov(Word::ax, 0xB000).raw({0x8E, 0xC0, 0x26, 0xC6, 0x06, 0xFF, 0x7F, 0x55, 0x1E, 0x07});
    program.mode(c.mode);
    ImageRun run(program.image(), options_for(c.adapter));
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.state().get(field::modeNumber), 20);
    EXPECT_EQ(run.state().get(field::videoSegment), 0xB000);
    pc::VideoCard& card = run.machine().video().card();
    EXPECT_EQ(card.mode_control(pc::Display::kMono), 0x0A);  // graphics, screen on
    for (int i = 0; i < 12; ++i) EXPECT_EQ(card.crtc(pc::Display::kMono).regs[i], kCrtc[i]) << "register " << i;
    EXPECT_EQ(bios_byte(run, 0xB7FFF) == 0, c.cleared);
    EXPECT_FALSE(run.machine().video().text_screen().text_mode);
  }
}

TEST(Modes, SecondDisplayShowsTheMonochromeModes) {
  struct {
    const char* what;
    std::vector<std::uint16_t> modes;
    bool restore_start_mode;
    pc::Display display;
    std::uint8_t equipment_bits, ega_bit3;
  } const cases[] = {
      {"MODE 2", {2}, false, pc::Display::kMono, 0x30, 0x08},
      {"MODE 10", {10}, false, pc::Display::kMono, 0x30, 0x08},
      {"MODE 2, then MODE 3", {2, 3}, false, pc::Display::kMain, 0x20, 0},
      {"MODE 2, then the start-up mode again", {2}, true, pc::Display::kMain, 0x20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenProgram program;
    for (const std::uint16_t m : c.modes) program.mode(m);
    if (c.restore_start_mode) program.code().call(code::RestoreStartMode);
    program.bios(0x0E4D);  // 'M' by the BIOS teletype
    ImageRun run(program.image(), options_for(kVgaMda));
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.machine().video().bios().active_display(), c.display);
    EXPECT_EQ(bios_byte(run, kEquipment) & 0x30, c.equipment_bits);
    EXPECT_EQ(bios_byte(run, kEgaInfo) & 0x08, c.ega_bit3);
    EXPECT_EQ(run.screen_line(0), "M");
  }
}

TEST(Modes, VesaGraphicsWindows) {
  struct {
    std::uint16_t mode, vesa_mode, bytes_per_row, bank_units;
  } const cases[] = {
      {24, 0x100, 640, 4},
      {25, 0x101, 640, 5},
      {26, 0x102, 100, 1},
      {29, 0x105, 1024, 13},
      {kStateOnly | 27, 0, 800, 8},  // the windows also without the switch
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("MODE " + std::to_string(c.mode));
    ScreenProgram program;
    program.set_state(state::currentBank, 7).mode(c.mode);
    ImageRun run(program.image(), options_for(kVesaVga));
    ASSERT_TRUE(run.exited()) << run.result().message;
    RuntimeStateView state = run.state();
    EXPECT_EQ(run.machine().video().bios().vesa_mode(), c.vesa_mode);
    EXPECT_EQ(state.get(word_field(state::bytesPerRow)), c.bytes_per_row);
    // The VESA BIOS's one window A: 64 KB, 64 KB granules, at A000h, read and written.
    EXPECT_EQ(state.get(byte_field(state::vesaWindowAttributesA)), 0x07);
    EXPECT_EQ(state.get(word_field(state::vesaGranularity)), 64);
    EXPECT_EQ(state.get(word_field(state::vesaWindowBytes)), 0);
    EXPECT_EQ(state.get(word_field(state::vesaWindowSegment)), 0xA000);
    EXPECT_EQ(state.get(word_field(state::bankStep)), 1);
    EXPECT_EQ(state.get(word_field(state::bankUnits)), c.bank_units);
    EXPECT_EQ(state.get(word_field(state::currentBank)), 0);
    EXPECT_EQ(state.get(byte_field(state::vesaReadWindow)), 0);
    EXPECT_EQ(state.get(byte_field(state::vesaWriteWindow)), 0);
    // Text in graphics: the ROM's 8 x 16 characters on all the mode's rows.
    if (c.vesa_mode) {
      EXPECT_EQ(bios_byte(run, kRows), state.get(field::screenLastRow));
    }
  }
}

TEST(Modes, ScreenNumbers) {
  const int expected[] = {2, 5, 7, 2, 2, 2, 2, 16, 17, 19, 18, 18, 18};
  ScreenProgram program;
  for (int n = 0; n < 13; ++n)
    program.screen(std::uint16_t(kStateOnly | n)).keep_state_byte(state::modeNumber, std::uint16_t(n));
  program.screen(9);  // switching
  ImageRun run(program.image(), options_for(kVesaVgaMda));
  ASSERT_TRUE(run.exited()) << run.result().message;
  for (int n = 0; n < 13; ++n) EXPECT_EQ(ScreenProgram::byte(run, std::uint16_t(n)), expected[n]) << "SCREEN " << n;
  EXPECT_EQ(bios_byte(run, kBiosMode), 0x10);
}

TEST(Modes, StartUpFindsTheScreenThere) {
  struct {
    const char* what;
    const Adapter& adapter;
    std::uint16_t bios_call_ax, bios_call_bx;
    std::uint8_t poke_bios_mode;  // 0: none
    std::uint8_t mode;
    std::uint8_t start_mode;  // 0: above 13h
    std::uint16_t memory;     // where a mark shows that nothing was switched or cleared
  } const cases[] = {
      {"256 colours", kVesaVga, 0x0013, 0, 0, 23, 0x13, 0xA000},
      {"EGA 640 x 350", kEga, 0x0010, 0, 0, 19, 0x10, 0},
      {"MCGA 640 x 480", kMcga, 0x0011, 0, 0, 21, 0x11, 0xA000},
      {"a VESA mode", kVesaVga, 0x4F02, 0x0101, 0, 25, 0, 0xA000},
      {"an unknown mode: the equipment byte's", kEga, 0x0F00, 0, 0x50, 4, 0x02, 0xB800},
      {"40 columns", kCga, 0x0001, 0, 0, 0, 0x01, 0xB800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenProgram program;
    program.bios(c.bios_call_ax, c.bios_call_bx);
    if (c.poke_bios_mode) {
      // push es; xor ax, ax; mov es, ax; mov byte [es:449h], n; pop es
      program.code().raw({0x06, 0x31, 0xC0, 0x8E, 0xC0, 0x26, 0xC6, 0x06, 0x49, 0x04, c.poke_bios_mode, 0x07});
    }
    // mov ax, segment; mov es, ax; mov byte [es:0], 'Z'; push ds; pop es
    if (c.memory) program.code().mov(Word::ax, c.memory).raw({0x8E, 0xC0, 0x26, 0xC6, 0x06, 0x00, 0x00, 'Z', 0x1E, 0x07});
    program.code().call(code::InitVideo);
    ImageRun run(program.image(), options_for(c.adapter));
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.state().get(field::modeNumber), c.mode);
    if (c.start_mode) {
      EXPECT_EQ(run.state().get(field::startMode), c.start_mode);
    } else {
      EXPECT_GT(run.state().get(field::startMode), 0x13);
    }
    if (c.memory) {
      EXPECT_EQ(bios_byte(run, std::uint32_t(c.memory) << 4), 'Z');
    }
  }
}

TEST(Modes, DefPage) {
  struct {
    const char* what;
    const Adapter& adapter;
    std::uint16_t mode;
    std::uint16_t routine;
    std::uint8_t page, result;
    std::uint16_t segment;
  } const cases[] = {
      {"40 columns: 8 pages", kVga, 0, code::DefPageRead, 9, 1, 0xB800},
      {"80 columns: 4 pages", kVga, 3, code::DefPageRead, 6, 2, 0xB800},
      {"writing a page", kVga, 3, code::DefPageWrite, 7, 3, 0xB800},
      {"graphics: one page", kVga, 22, code::DefPageRead, 1, 0, 0xA000},
      {"monochrome text: one page", kHercules, 2, code::DefPageRead, 1, 0, 0xB000},
      {"Hercules page 1 at B800h", kHercules, 20, code::DefPageWrite, 2, 1, 0xB800},
      {"Hercules page 0 at B000h", kHercules, 20, code::DefPageWrite, 4, 0, 0xB000},
      {"a second Hercules display keeps B000h", kVgaHercules, 20, code::DefPageWrite, 3, 3, 0xB000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenProgram program;
    program.mode(c.mode).call_with_ax(c.routine, c.page);
    ImageRun run(program.image(), options_for(c.adapter));
    ASSERT_TRUE(run.exited()) << run.result().message;
    RuntimeStateView state = run.state();
    const bool read = c.routine == code::DefPageRead;
    EXPECT_EQ(state.get(read ? field::visiblePage : field::activePage), c.result);
    EXPECT_EQ(state.get(read ? field::activePage : field::visiblePage), 0);
    EXPECT_EQ(state.get(field::videoSegment), c.segment);
    if (read && c.adapter.kind == pc::AdapterKind::kVga) {
      EXPECT_EQ(bios_byte(run, kActivePage), c.result);
    }
    if (read && c.mode == 2) {
      EXPECT_EQ(run.machine().video().card().mode_control(pc::Display::kMono), 0x29);
    }
  }
}

TEST(Modes, CursorShapeAndVisibility) {
  ScreenProgram program;
  program.mode(3);
  std::uint16_t slot = 0;
  auto keep_shape = [&] {
    program.bios(0x0300);
    program.code().raw({0x89, 0xC8});  // mov ax, cx
    program.keep_ax(slot).keep_state_byte(state::cursorVisible, std::uint16_t(slot + 2));
    slot = std::uint16_t(slot + 3);
  };
  program.call_with_ax(code::CursorOnOff, 0);
  keep_shape();
  program.code().mov(Word::bx, 2);
  program.call_with_ax(code::CursorShape, 5);  // while hidden: kept for later
  keep_shape();
  program.call_with_ax(code::CursorOnOff, 1);
  keep_shape();
  program.call_with_ax(code::CursorStartLine, 0x21);
  keep_shape();
  program.call_with_ax(code::CursorEndLine, 7);
  keep_shape();
  ImageRun run(program.image(), options_for(kVga));
  ASSERT_TRUE(run.exited()) << run.result().message;
  const struct {
    std::uint16_t shape;
    std::uint8_t visible;
  } expected[] = {{0x0F00, 0}, {0x0F00, 0}, {0x0205, 1}, {0x0105, 1}, {0x0107, 1}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ScreenProgram::word(run, std::uint16_t(3 * i)), expected[i].shape) << "step " << i;
    EXPECT_EQ(ScreenProgram::byte(run, std::uint16_t(3 * i + 2)), expected[i].visible) << "step " << i;
  }
  EXPECT_EQ(run.state().get(field::cursorStart), 0x21);
}

TEST(Modes, ScreenFunction) {
  ScreenProgram program;
  program.mode(3);
  // 'Q' in attribute 4Eh at row 3, column 7, 'P' at the top of page 1; the cursor at 10, 20.
  program.code().mov(Word::dx, 0x0307).mov(Word::bx, 0).raw({0xB4, 0x02, 0xCD, 0x10});
  program.code().mov(Word::cx, 1).mov(Word::bx, 0x004E).mov(Word::ax, 0x0951).interrupt(0x10);
  program.code().mov(Word::dx, 0x0000).mov(Word::bx, 0x0100).raw({0xB4, 0x02, 0xCD, 0x10});
  program.code().mov(Word::cx, 1).mov(Word::bx, 0x0107).mov(Word::ax, 0x0950).interrupt(0x10);
  program.code().mov(Word::dx, 0x0A14).mov(Word::bx, 0).raw({0xB4, 0x02, 0xCD, 0x10});
  auto screen = [&](std::uint16_t row, std::uint16_t column, std::uint16_t z, std::uint16_t slot) {
    program.code().mov(Word::cx, row).mov(Word::bx, column);
    program.call_with_ax(code::ScreenFunction, z).keep_ax(slot);
  };
  screen(3, 7, 0, 0);
  screen(3, 7, 1, 2);
  // The LOCATE origin option "start is 1,1": DEC BX, DEC AX at the function's start.
  program.code().raw({0x2E, 0xC7, 0x06}).word(code::ScreenFunctionOrigin).raw({0x4B, 0x48});
  screen(4, 8, 0, 4);
  program.call_with_ax(code::DefPageRead, 1);
  screen(1, 1, 0, 6);
  ImageRun run(program.image(), options_for(kVga));
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(ScreenProgram::word(run, 0), 'Q');
  EXPECT_EQ(ScreenProgram::word(run, 2), 0x4E);
  EXPECT_EQ(ScreenProgram::word(run, 4), 'Q');
  EXPECT_EQ(ScreenProgram::word(run, 6), 'P');
  EXPECT_EQ(bios_word(run, kCursorPage0), 0x0A14);  // where it was
}

}  // namespace
}  // namespace torvik::runtime::modes_test
