// Adapter detection on every display the emulated PC can have, CARDTYPE's AdapterCode,
// and the VESA mode test behind USR 0.
#include <gtest/gtest.h>

#include "platform/devices/video/video.h"
#include "platform/devices/video/video_card.h"
#include "runtime/testing/modes_test_program.h"

namespace torvik::runtime::modes_test {
namespace {

constexpr std::uint32_t kEquipment = 0x410, kEgaInfo = 0x487;  // BIOS data, segment 0

TEST(Adapter, DetectionOnEveryAdapter) {
  struct {
    const Adapter& adapter;
    std::uint16_t adapter_code;
    std::uint8_t adapter_type;
    std::uint8_t start_mode;     // the MODE start-up finds the screen in
    std::uint8_t bios_mode;      // startMode
    std::uint8_t hercules_port;  // what detection leaves in 3BFh
  } const cases[] = {
      {kVesaVga, 0x000A, 10, 3, 3, 0},  // 1 MB of VESA memory: 256 KB << 2
      {kVga, 0x0004, 4, 3, 3, 0},
      {kEga, 0x0001, 1, 3, 3, 0},
      {kCga, 0x0000, 0, 3, 3, 0},
      {kMcga, 0x0006, 6, 3, 3, 0},
      {kMda, 0x00FF, 15, 2, 7, 0},
      {kHercules, 0x0003, 3, 2, 7, 3},  // full graphics
      {kVgaMda, 0x0014, 4, 3, 3, 0},
      {kVgaHercules, 0x0024, 4, 3, 3, 1},  // graphics allowed, first page
      {kVesaVgaMda, 0x001A, 10, 3, 3, 0},
      {kVesaVgaHercules, 0x002A, 10, 3, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adapter.name);
    ScreenProgram program;
    ImageRun run(program.image(), options_for(c.adapter));
    ASSERT_TRUE(run.exited()) << run.result().message;
    RuntimeStateView state = run.state();
    EXPECT_EQ(state.get(field::adapterCode), c.adapter_code);
    EXPECT_EQ(state.get(field::adapterType), c.adapter_type);
    EXPECT_EQ(state.get(field::modeNumber), c.start_mode);
    EXPECT_EQ(state.get(field::startMode), c.bios_mode);
    EXPECT_EQ(state.get(WordField{std::uint16_t(state::vesaModeList + 2)}) != 0, c.adapter.vesa);
    EXPECT_EQ(run.machine().video().card().hercules_config(), c.hercules_port);
    // The probes leave the equipment and EGA bits as the BIOS set them; a monochrome
    // adapter alone has its EGA bit 3 (not active) set for mode 7 like a second display.
    pc::Machine fresh(options_for(c.adapter).machine);
    EXPECT_EQ(run.machine().memory().read8(kEquipment), fresh.memory().read8(kEquipment));
    const std::uint8_t ega_bit = c.adapter_code == 0x00FF ? 0x08 : 0;
    EXPECT_EQ(run.machine().memory().read8(kEgaInfo), fresh.memory().read8(kEgaInfo) | ega_bit);
  }
}

TEST(Adapter, DetectionRunsOncePerDataSegment) {
  ScreenProgram program;
  program.code().mov(Word::ax, 0x1234).raw({0xA3}).word(state::adapterCode);  // mov [adapterCode], ax
  program.set_state(state::textAttribute, 0x1E).code().call(code::DetectAdapter);
  program.keep_state_word(state::adapterCode, 0).keep_state_byte(state::textAttribute, 2);
  // A data segment of its own: cleared, the probes run again.
  program.set_state(state::adapterDetected, 0).code().call(code::DetectAdapter);
  program.keep_state_word(state::adapterCode, 3).keep_state_byte(state::textAttribute, 5);
  program.keep_state_byte(state::graphicsColour, 6);
  ImageRun run(program.image(), options_for(kEga));
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(ScreenProgram::word(run, 0), 0x1234);
  EXPECT_EQ(ScreenProgram::byte(run, 2), 0x1E);
  EXPECT_EQ(ScreenProgram::word(run, 3), 0x0001);
  EXPECT_EQ(ScreenProgram::byte(run, 5), 0x07);
  EXPECT_EQ(ScreenProgram::byte(run, 6), 0xFF);
}

TEST(Adapter, VesaModeTest) {
  struct {
    const Adapter& adapter;
    std::int16_t argument;
    std::int16_t result;
  } const cases[] = {
      {kVesaVga, 23, -1},  {kVesaVga, -5, -1}, {kVesaVga, 24, 2}, {kVesaVga, 30, 2},
      {kVesaVga, 31, 0},  // 1280 x 1024 in 256 colours needs more than its 1 MB
      {kVesaVga, 60, 0},   {kVga, 25, 0},      {kEga, 25, 0},     {kCga, 23, -1},
      {kVesaVgaMda, 25, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.adapter.name) + " USR 0 of " + std::to_string(c.argument));
    ScreenProgram program;
    // Through its USR slot, as generated code calls it.
    program.call_with_ax(code::UsrSlots, std::uint16_t(c.argument)).keep_ax(0);
    ImageRun run(program.image(), options_for(c.adapter));
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(std::int16_t(ScreenProgram::word(run, 0)), c.result);
  }
}

}  // namespace
}  // namespace torvik::runtime::modes_test
