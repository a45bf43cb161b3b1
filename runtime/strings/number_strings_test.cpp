// Numbers as strings in the test image tests/runtime/NUMSTR.ASM (STR$, the radix
// functions, VAL, MKI$ CVI MKB$ CVB, PRINT USING), the same screen with and without an
// 8087; and VAL and PRINT USING of 255-character strings, which write nothing past the
// accumulator.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/testing/assembled_image.h"
#include "runtime/testing/console_test_image.h"
#include "runtime/testing/image_run.h"
#include "runtime/testing/machine_code.h"
#include "runtime/testing/routine_calls.h"

namespace torvik::runtime {
namespace {

std::string numstr_screen(bool fpu) {
  ImageRunOptions options;
  options.machine.fpu = fpu;
  ImageRun run(testing::assembled_image("NUMSTR"), options);
  EXPECT_TRUE(run.exited()) << run.result().message;
  return run.screen_text();
}

TEST(NumberStringsImage, TheSameWithAndWithoutTheCoprocessor) {
  const std::string expected = console_test::screen({
      // STR$: the formatter's text with its sign character.
      "[ 10][ 1000000000000000][ 1E16][ 1E-2][-.25][ 0][ 1234.5]",
      // HEX$ OCT$ BIN$ UNS$ at their fixed widths; then VAL, the last one of "1234" cut to two characters.
      "[FFFF][000010][0000000000000101][65535][00007][0A0F][100000][1000000000000001]",
      "[00000] 255  5  125  0  1  15  31 -.25  0  12",
      // CVI(MKI$(n)), CVI of "", "A" and the bytes 1 2.
      "-32768 -1  0  12345  0  65  513",
      // MKB$(1.5) as words; CVB(MKB$(x)); CVB of 3, 4 (the single 1.5), 0 and 9 characters.
      "3FF8000000000000 -.1  1E300  0  1.5  0  0",
      "[ 1][ 2]",  // two STR$ results in the two result buffers
      "[  3.14][  3.00][Error.][Error.][  $12.50][***1.50]",
      "[ -1.3][  1.3][ 1.3-][  +5][  -5][  5][  5+][Error.][Error.]",
      "[1,234.50][   12][  .05][ .1][ .0][1000][Error.][ 0]",
      "[Total:  42.3 units][***$1.50][ 100000000000000000000][Error.][.13][ 1]",
      "[<  7>] 0",  // a format from the second string buffer; the accumulator emptied
  });
  EXPECT_EQ(numstr_screen(true), expected) << "with an 8087";
  EXPECT_EQ(numstr_screen(false), expected) << "without";
}

constexpr std::uint8_t kGuard = 0xA5;
constexpr std::uint16_t kAccumulator = state::stringAccumulator;

// The accumulator = 255 characters: `fill` but the last, which is `last`; guard bytes
// from the end of its 256 bytes to the first bytes of the second string buffer.
void fill_accumulator(MachineCode& code, std::uint8_t fill, std::uint8_t last) {
  code.raw({0x1E, 0x07}).mov(Word::di, kAccumulator);  // push ds; pop es
  code.mov_al(255).raw({0xAA});                        // stosb
  code.mov_al(fill).mov(Word::cx, 254).raw({0xF3, 0xAA});
  code.mov_al(last).raw({0xAA});
  code.mov_al(kGuard).mov(Word::cx, 4).raw({0xF3, 0xAA});
}

TEST(NumberStrings, LongestStringsEndInsideTheAccumulator) {
  RoutineCalls calls(3);
  fill_accumulator(calls.code(), ' ', '7');
  calls.call(code::ValueOfString, {{Word::si, kAccumulator}}).call(code::FloatToInteger);
  fill_accumulator(calls.code(), '#', '#');
  calls.code().mov(Word::ax, 1).call(code::IntegerToFloat);
  calls.call(code::PrintUsing, {{Word::si, kAccumulator}});
  std::string after;
  const auto records = calls.run({}, {}, [&](ImageRun& run) {
    RuntimeStateView state = run.state();
    for (std::uint16_t at = kAccumulator; at < kAccumulator + 260; ++at) {
      after.push_back(char(state.get(ByteField{at})));
    }
    EXPECT_EQ(run.screen_line(3), std::string(14, ' ') + "1");  // 254 blanks and the 1
  });
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].ax, 7);
  EXPECT_EQ(after[0], 0) << "the accumulator emptied";
  EXPECT_EQ(after.substr(1, 255), std::string(254, ' ') + "1");  // the edited format
  EXPECT_EQ(after[256], 0);                                      // the end mark, inside the accumulator's field
  EXPECT_EQ(after.substr(257), std::string(3, char(kGuard)));
}

}  // namespace
}  // namespace torvik::runtime
