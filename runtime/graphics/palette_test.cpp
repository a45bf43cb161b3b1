// PALETTE and DEF COLOR: the palette registers and colour registers they leave in the card.
#include <gtest/gtest.h>

#include <array>

#include "platform/devices/video/video.h"
#include "platform/devices/video/video_card.h"
#include "runtime/testing/modes_test_program.h"

namespace torvik::runtime::modes_test {
namespace {

// BX = a, AX = b, then the routine.
void call_with_bx_ax(ScreenProgram& program, std::uint16_t routine, std::uint16_t a, std::uint16_t b) {
  program.code().mov(Word::bx, a).mov(Word::ax, b).call(routine);
}

// Each case ends by reading register 1 alone, so every `a` has to come down to 1: 17 AND 15 = 1,
// and 70 AND 63 = 6 is the value expected there.
TEST(Palette, RegistersAndTheirReset) {
  const struct {
    const char* what;
    std::uint16_t a, b;
    bool reset;
    std::uint8_t register1;
  } cases[] = {
      {"PALETTE 1, 4 shows colour 1 as red", 1, 4, false, 4},
      {"the register number AND 15, the value AND 63", 17, 70, false, 6},
      {"PALETTE alone: the identity again", 1, 4, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new program and run for each case, so a register set by one case can't satisfy the next.
    ScreenProgram program;
    program.mode(16);
    call_with_bx_ax(program, code::PaletteStatement, c.a, c.b);
    // The reset comes after register 1 was given 4, so reading 1 shows that the reset undid the
    // change.
    if (c.reset) program.code().call(code::PaletteReset);
    ImageRun run(program.image(), options_for(kEga));
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.machine().video().card().attribute(1), c.register1);
  }
}

TEST(Palette, ColourRegistersFromComponentsAndDefColor) {
  ScreenProgram program;
  program.mode(23);
  // AX selects what BX means: with -2, -3 and -4 it is the red, green and blue component, and with
  // -1 the colour register that receives them, here 5.
  call_with_bx_ax(program, code::PaletteStatement, 40, std::uint16_t(-2));
  call_with_bx_ax(program, code::PaletteStatement, 20, std::uint16_t(-3));
  call_with_bx_ax(program, code::PaletteStatement, 10, std::uint16_t(-4));
  call_with_bx_ax(program, code::PaletteStatement, 5, std::uint16_t(-1));
  // The register number is pushed first and blue last, so blue is on top of the stack at the call.
  for (const std::uint16_t value : {7, 1, 2, 3}) program.code().mov(Word::ax, value).raw({0x50});  // PUSH AX
  program.code().call(code::DefColour);
  ImageRun run(program.image(), options_for(kVga));
  ASSERT_TRUE(run.exited()) << run.result().message;
  pc::VideoCard& card = run.machine().video().card();
  // Three different components in each register make a swapped order show up, and separate
  // registers, 5 and 7, keep the two ways of setting a colour from hiding each other.
  EXPECT_EQ(card.dac(5), (std::array<std::uint8_t, 3>{40, 20, 10}));
  EXPECT_EQ(card.dac(7), (std::array<std::uint8_t, 3>{1, 2, 3}));
}

}  // namespace
}  // namespace torvik::runtime::modes_test
