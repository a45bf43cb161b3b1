// The console in the test images tests/runtime/CONSOLE?.ASM: the screens they must
// leave, written out from what the console has to do, through the BIOS and through
// the fast path into video memory (with the retrace wait on a CGA, in the monochrome
// segment on an MDA).  tests/runtime/*.ASM states each step of every image.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/memory/memory.h"
#include "runtime/testing/console_test_image.h"
#include "runtime/testing/image_run.h"
#include "runtime/testing/machine_code.h"

namespace torvik::runtime::console_test {
namespace {

constexpr std::uint8_t kFastPath = 1;

// `text` padded with blanks up to `column`.
std::string pad(std::string text, std::size_t column) {
  text.resize(column, ' ');
  return text;
}

std::string repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct Machine {
  const char* name;
  pc::AdapterKind adapter;
};
constexpr Machine kVga{"VGA", pc::AdapterKind::kVga};
constexpr Machine kCga{"CGA", pc::AdapterKind::kCga};
constexpr Machine kMda{"MDA", pc::AdapterKind::kMda};

std::string run_screen(std::string_view image, std::uint8_t console_options, const Machine& machine) {
  ImageRunOptions options;
  options.machine.adapter = machine.adapter;
  ImageRun run(test_image(image, console_options), options);
  EXPECT_TRUE(run.exited()) << run.result().message;
  return run.screen_text();
}

TEST(Console, WrappingZonesTabAndNumbers) {
  const std::string digits80 = repeated("0123456789", 8), digits40 = repeated("0123456789", 4);
  const std::string expected = screen({
      digits80,                         // 100 characters wrap at the window's edge only
      "01234567890123456789",
      digits80,                         // the 80th character brought the newline,
      "",                               // so the NewLine after it leaves a row empty
      "after an empty row",
      digits40,                         // WIDTH 40: the 41st character on a new row
      "01234",
      digits40,                         // and with wrapIndent 4
      "    01234",
      "A               B",              // zones of 16
      "0123456789ABCDEF                C",  // a string ending on a zone gets 16 blanks
      pad("", 70) + "D",                // a zone past the edge stops at the newline
      "E",
      "0123456789x         y",          // TAB(5) behind the column, TAB(20) ahead
      "[   ][][]",                      // SPC 3, 0, -2
      "-32768  0  32767  65535 00007",
      "dc",                             // ab BS c CR d LF e
      " e 2",                           // and POS(0) after it
  });
  const struct {
    std::uint8_t options;
    const Machine& machine;
  } cases[] = {{0, kVga}, {kFastPath, kVga}, {kFastPath, kCga}, {kFastPath, kMda}, {0, kMda}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.machine.name) + (c.options ? ", fast path" : ", BIOS"));
    EXPECT_EQ(run_screen("CONSOLEW", c.options, c.machine), expected);
  }
}

TEST(Console, WindowScrollingClsLocate) {
  const std::string expected = screen({
      "r 00000", "r 00001", "r 00002", "r 00003", "r 00004",
      "Z 00006",                        // rows 5-10 scrolled; BS in the corner did nothing
      pad("r 00007", 79) + "Y",         // BS from the left edge went to the row above
      "W 00008",
      "r 0",                            // CLS LINE from column 3
      "ab!",                            // CLS PAGE from row 9, column 2
      "",
      "r 00011",                        // below the window nothing scrolled
      "q 00012",
      "s 00013",
      "r 00014",
      pad("r 00015", 20) + " 0  0",     // CLS on page 1 homed page 1's cursor only
      pad("r 00016", 30) + "L 16",      // LOCATE column first; CSRLIN
      pad("r 00017", 40) + "M 18  45",  // 1-based LOCATE 18,41 and CSRLIN; POS
      "r 00018", "r 00019",
      "H" + std::string(79, '.'),       // CLS with a character in rows 20-21
      std::string(80, '.'),
      "r 00022   V    U",               // TAB and CR in a window from column 10
      "r 00023",
      "p 00024",                        // CR outside the window: column 0
  });
  for (std::uint8_t options : {std::uint8_t(0), kFastPath}) {
    SCOPED_TRACE(options ? "fast path" : "BIOS");
    EXPECT_EQ(run_screen("CONSOLEV", options, kVga), expected);
  }
}

TEST(Console, PrinterPagingAndWidth) {
  // PAGE 60, 66, 3 with 58 lines: 3 margin lines, text on lines 3-59, then the line feed
  // after line 59 becomes 7 line feeds and 3 more for the next page's margin.
  const std::string long_page = "|||" + repeated("L<|", 56) + "L<" + "<|||||||" + "<|||" + "L<|";
  ASSERT_EQ(long_page.size(), 188u);
  const std::string expected = screen({
      // PAGE 6, 10, 2: lines 2-5 carry A-D; E after the page end; the eject from line 3.
      "||A<|B<|C<|D<<|||||<||E<|<|||||||<||",
      "0123456789<|  AB 4",             // WIDTH LPRINT 10 with wrapIndent 2; POS(1)
      long_page.substr(0, 80),
      long_page.substr(80, 80),
      long_page.substr(160),
      "dos 3",                          // through DOS standard output; POS(2)
  });
  EXPECT_EQ(run_screen("CONSOLEP", 0, kVga), expected);
}

TEST(Console, WritesThePageDefPageWriteChose) {
  // LOCATE 2, 5 and a string on page 1 while page 0 is shown.
  constexpr std::string_view kText = "PAGE ONE";
  constexpr std::uint16_t kTextAt = format::kGeneratedCodeStart + 2;
  constexpr std::uint16_t kMainEntry = kTextAt + kText.size();
  MachineCode code(kMainEntry);
  code.mov(Word::ax, 3).call(code::SetMode).mov_al(1).call(code::DefPageWrite);
  code.mov(Word::ax, 2).mov(Word::bx, 5).call(code::Locate);
  code.mov(Word::si, kTextAt).mov(Word::cx, kText.size()).call(code::PrintCodeChars).ret();
  CompiledMaterial material{{0x00, 0xFF}, kMainEntry};  // the empty DataTable, the text, the code
  std::ranges::copy(kText, std::back_inserter(material.bytes));
  std::ranges::copy(code.bytes(), std::back_inserter(material.bytes));
  constexpr std::uint32_t kPage1Cell = 0xB8000 + 0x1000 + (2 * 80 + 5) * 2;
  constexpr std::uint32_t kPage1Cursor = 0x452;  // BIOS data area: column, row of page 1
  for (std::uint8_t options : {std::uint8_t(0), kFastPath}) {
    SCOPED_TRACE(options ? "fast path" : "BIOS");
    ProgramLayout layout;
    layout.console_options = options;
    ImageRun run(CodeImage(material, layout));
    ASSERT_TRUE(run.exited()) << run.result().message;
    const pc::Memory& memory = run.machine().memory();
    for (std::size_t i = 0; i < kText.size(); ++i) {
      EXPECT_EQ(memory.read8(kPage1Cell + 2 * i), std::uint8_t(kText[i])) << i;
      EXPECT_EQ(memory.read8(kPage1Cell + 2 * i + 1), 0x07) << i;
    }
    EXPECT_EQ(memory.read8(kPage1Cursor), 5 + kText.size());
    EXPECT_EQ(memory.read8(kPage1Cursor + 1), 2);
    EXPECT_EQ(run.screen_text(), screen({}));  // page 0, shown, stays empty
  }
}

TEST(Console, ClsOfTheHerculesGraphicsScreenClearsAllItsMemory) {
  // MODE 20 with the key line's window (rows 0-23): CLS clears the whole 32 KB directly;
  // with the whole screen as the window it goes through the BIOS, which clears text cells.
  constexpr std::uint32_t kHerculesMemory = 0xB0000, kSize = 0x8000;
  constexpr std::uint16_t kMainEntry = format::kGeneratedCodeStart + 2;
  for (std::uint8_t window_bottom : {23, 24}) {
    SCOPED_TRACE("window bottom " + std::to_string(window_bottom));
    MachineCode code(kMainEntry);
    code.mov(Word::ax, 20).call(code::SetMode);
    code.mov(Word::ax, 0xB000).raw({0x8E, 0xC0, 0x31, 0xFF});  // mov es, ax; xor di, di
    code.mov(Word::cx, kSize / 2).mov(Word::ax, 0xFFFF).raw({0xF3, 0xAB, 0x1E, 0x07});  // rep stosw; es = ds
    code.raw({0xC6, 0x06}).word(state::windowBottom).raw({window_bottom});  // mov byte [windowBottom], n
    code.call(code::ClearScreen).ret();
    CompiledMaterial material{{0x00, 0xFF}, kMainEntry};
    std::ranges::copy(code.bytes(), std::back_inserter(material.bytes));
    ImageRunOptions options;
    options.machine.adapter = pc::AdapterKind::kHercules;
    ImageRun run(CodeImage(material, {}), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    std::uint32_t nonzero = 0;
    for (std::uint32_t i = 0; i < kSize; ++i) nonzero += run.machine().memory().read8(kHerculesMemory + i) != 0;
    if (window_bottom == 23) EXPECT_EQ(nonzero, 0u);
    else EXPECT_GT(nonzero, 0u);
  }
}

}  // namespace
}  // namespace torvik::runtime::console_test
