#include "platform/bios/bios.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/bios_data_area.h"
#include "platform/devices/game_port.h"
#include "platform/dos/testing/temp_folder.h"
#include "platform/machine/wall_clock.h"

namespace pc {
namespace {

// Calls interrupts of a fresh PC the way a program does: "int n; retf" through call_far.
class BiosRig {
 public:
  explicit BiosRig(MachineConfig config = {}) : machine_(with_virtual_time(config)) {}

  Machine& machine() { return machine_; }
  Memory& memory() { return machine_.memory(); }

  struct Result {
    Registers regs;
    uint16_t flags;
    Machine::RunEnd end;
  };
  Result call(uint8_t vector, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    const uint8_t code[] = {0xCD, vector, 0xCB};
    memory().load(linear_address(kCallerSegment, 0), code, sizeof code);
    Registers& r = machine_.cpu().regs();
    r.w[AX] = ax;
    r.w[BX] = bx;
    r.w[CX] = cx;
    r.w[DX] = dx;
    r[SS] = 0x9000;
    r.w[SP] = 0xFFF0;
    machine_.cpu().set_flag(flag::CF | flag::ZF, false);
    const Machine::RunEnd end = machine_.call_far({kCallerSegment, 0}).end;
    return {r, machine_.cpu().flags(), end};
  }

 private:
  static constexpr uint16_t kCallerSegment = 0x0500;
  static MachineConfig with_virtual_time(MachineConfig config) {
    config.virtual_time = true;
    return config;
  }
  Machine machine_;
};

TEST(Bios, ModelAndConfigurationTableMatchTheAdapter) {
  struct Case {
    AdapterKind adapter;
    uint8_t model, submodel;
  };
  const std::vector<Case> cases = {
      {AdapterKind::kVga, 0xFC, 0x04}, {AdapterKind::kMcga, 0xFA, 0x00}, {AdapterKind::kEga, 0xFB, 0x00},
      {AdapterKind::kCga, 0xFB, 0x00}, {AdapterKind::kMda, 0xFB, 0x00},  {AdapterKind::kHercules, 0xFB, 0x00},
  };
  for (const Case& c : cases) {
    MachineConfig config;
    config.adapter = c.adapter;
    BiosRig rig(config);
    EXPECT_EQ(rig.memory().read8(0xFFFFE), c.model);
    const auto result = rig.call(0x15, 0xC000);
    ASSERT_EQ(result.end, Machine::RunEnd::kReturned);
    EXPECT_FALSE(result.flags & flag::CF);
    EXPECT_EQ(result.regs[AH], 0);
    const uint32_t table = linear_address(result.regs[ES], result.regs.w[BX]);
    EXPECT_EQ(rig.memory().read16(table), 8);
    EXPECT_EQ(rig.memory().read8(table + 2), c.model);
    EXPECT_EQ(rig.memory().read8(table + 3), c.submodel);
  }
}

TEST(Bios, UnsupportedSystemFunctionsSetCarryWith86h) {
  BiosRig rig;
  for (const uint16_t ax : {0x8800, 0x2401, 0x8600}) {
    const auto result = rig.call(0x15, ax);
    EXPECT_TRUE(result.flags & flag::CF) << std::hex << ax;
    EXPECT_EQ(result.regs[AH], 0x86) << std::hex << ax;
  }
}

TEST(Bios, EquipmentAndMemorySizeFollowTheConfiguration) {
  struct Case {
    bool fpu;
    uint32_t memory_kb;
    AdapterKind adapter;
  };
  for (const Case& c : std::vector<Case>{{true, 640, AdapterKind::kVga}, {false, 256, AdapterKind::kCga}, {true, 64, AdapterKind::kMda}}) {
    MachineConfig config;
    config.fpu = c.fpu;
    config.memory_kb = c.memory_kb;
    config.adapter = c.adapter;
    BiosRig rig(config);
    const uint16_t equipment = rig.call(0x11, 0).regs.w[AX];
    EXPECT_EQ((equipment & 0x0002) != 0, c.fpu);
    EXPECT_EQ(equipment & 0xC000, 0);  // no printers
    // Monochrome or colour: the video BIOS's bits.
    EXPECT_EQ((equipment & 0x0030) == 0x0030, c.adapter == AdapterKind::kMda);
    EXPECT_EQ(rig.call(0x12, 0).regs.w[AX], c.memory_kb);
  }
}

// Interrupt 15h 84h and the equipment word's game adapter bit, with joystick A at power-on
// and B plugged in and both pulled out later.
TEST(Bios, JoystickServiceReadsTheGamePortAndTheEquipmentWordShowsAStick) {
  MachineConfig config;
  config.joysticks[0] = GamePort::Stick{.x = -1, .y = 1, .buttons = 1};
  BiosRig rig(config);
  EXPECT_EQ(rig.call(0x11, 0).regs.w[AX] & 0x1000, 0x1000);
  auto result = rig.call(0x15, 0x8400, 0, 0, 0);
  EXPECT_FALSE(result.flags & flag::CF);
  EXPECT_EQ(result.regs[AL], 0xE0);  // A's button 1 pressed
  rig.machine().game_port().set_stick(1, GamePort::Stick{.x = 0, .y = 0.5, .buttons = 2});
  result = rig.call(0x15, 0x8400, 0, 0, 1);
  EXPECT_FALSE(result.flags & flag::CF);
  // One-shots of 29, 1341, 685 and 1013 timer ticks, in units of 8.
  EXPECT_EQ(result.regs.w[AX], 3);
  EXPECT_EQ(result.regs.w[BX], 167);
  EXPECT_EQ(result.regs.w[CX], 85);
  EXPECT_EQ(result.regs.w[DX], 126);
  EXPECT_EQ(rig.call(0x15, 0x8400, 0, 0, 0).regs[AL], 0x60);
  rig.machine().game_port().set_stick(0, std::nullopt);
  EXPECT_EQ(rig.call(0x11, 0).regs.w[AX] & 0x1000, 0x1000);
  rig.machine().game_port().set_stick(1, std::nullopt);
  EXPECT_EQ(rig.call(0x11, 0).regs.w[AX] & 0x1000, 0);
  result = rig.call(0x15, 0x8400, 0, 0, 1);
  EXPECT_EQ(result.regs.w[AX] | result.regs.w[BX] | result.regs.w[CX] | result.regs.w[DX], 0);
  EXPECT_EQ(rig.call(0x15, 0x8400, 0, 0, 0).regs[AL], 0xF0);
  result = rig.call(0x15, 0x8400, 0, 0, 2);
  EXPECT_TRUE(result.flags & flag::CF);
}

// COM2 alone, on a file: it keeps its place in the table, and interrupt 14h drives it.
TEST(Bios, SerialPortsAreListedWhereTheyAreAndInterrupt14hDrivesThem) {
  dos::TempFolder folder;
  MachineConfig config;
  config.serial_ports[1] = SerialHost{SerialHost::Kind::kFile, folder / "com2.txt"};
  BiosRig rig(config);
  EXPECT_EQ(bda::read16(rig.memory(), bda::kSerialPorts), 0);
  EXPECT_EQ(bda::read16(rig.memory(), bda::kSerialPorts + 2), 0x2F8);
  EXPECT_EQ(rig.call(0x11, 0).regs.w[AX] & 0x0E00, 0x0200);  // one serial port
  // COM1 is not there: every function times out.
  EXPECT_EQ(rig.call(0x14, 0x0300, 0, 0, 0).regs[AH], 0x80);
  EXPECT_EQ(rig.call(0x14, 0x0141, 0, 0, 4).regs[AH], 0x80);
  // Function 0: 2400 baud (divisor 48), even parity, 2 stop bits, 7 data bits; then the
  // status: the transmitter empty, the file's line always has its carrier.
  const Registers init = rig.call(0x14, 0x00BE, 0, 0, 1).regs;
  EXPECT_EQ(init[AH], 0x60);
  EXPECT_EQ(init[AL], 0xB0);
  IoBus& io = rig.machine().io();
  EXPECT_EQ(io.in8(0x2FB), 0x1E);
  io.out8(0x2FB, 0x9E);
  EXPECT_EQ(io.in8(0x2F8) | io.in8(0x2F9) << 8, 48);
  io.out8(0x2FB, 0x1E);
  EXPECT_EQ(rig.call(0x14, 0x0141, 0, 0, 1).regs[AH] & 0x80, 0);
  EXPECT_EQ(io.in8(0x2FC) & 0x03, 0x03);  // DTR and RTS
  // Nothing arrives from a file: function 2 waits its second (40:7Dh) and times out.
  const uint64_t before = rig.machine().now();
  const BiosRig::Result receive = rig.call(0x14, 0x0200, 0, 0, 1);
  EXPECT_EQ(receive.end, Machine::RunEnd::kReturned);
  EXPECT_EQ(receive.regs[AH] & 0x80, 0x80);
  EXPECT_GE(rig.machine().now() - before, Machine::kPitHz);
  EXPECT_LT(rig.machine().now() - before, Machine::kPitHz * 11 / 10);
  // By now the byte sent has reached the file.
  EXPECT_EQ(folder.read("com2.txt"), "A");
}

// A PC configured without a printer (the printer with one is in parallel_printer_test).
TEST(Bios, NoPrinterAnswersAsDosExpects) {
  BiosRig rig;
  EXPECT_EQ(rig.call(0x17, 0x0241).regs[AH], 0x30);
  EXPECT_EQ(rig.call(0x17, 0x0041).regs[AH], 0x31);
  rig.call(0x05, 0);
  EXPECT_EQ(rig.memory().read8(bda::kPrintScreenStatus), 0xFF);
}

TEST(Bios, KeyboardServicesReadTheBufferInBothViews) {
  BiosRig rig;
  // Stored as typed: Alt-[ (extended only), grey Up, then 'a'.
  for (const uint16_t word : {0x1AF0, 0x48E0, 0x1E61}) EXPECT_EQ(rig.call(0x16, 0x0500, 0, word).regs[AL], 0);
  auto result = rig.call(0x16, 0x1100);
  EXPECT_FALSE(result.flags & flag::ZF);
  EXPECT_EQ(result.regs.w[AX], 0x1A00);
  EXPECT_EQ(rig.call(0x16, 0x1000).regs.w[AX], 0x1A00);
  EXPECT_EQ(rig.call(0x16, 0x0000).regs.w[AX], 0x4800);
  EXPECT_EQ(rig.call(0x16, 0x0100).regs.w[AX], 0x1E61);
  EXPECT_EQ(rig.call(0x16, 0x0000).regs.w[AX], 0x1E61);
  EXPECT_TRUE(rig.call(0x16, 0x0100).flags & flag::ZF);
  // The standard view drops what it does not know.
  rig.call(0x16, 0x0500, 0, 0x8500);
  EXPECT_TRUE(rig.call(0x16, 0x0100).flags & flag::ZF);
  // Sixteen words fill the ring of the default buffer, which holds fifteen.
  int stored = 0;
  for (int i = 0; i < 16; ++i) stored += rig.call(0x16, 0x0500, 0, 0x3920).regs[AL] == 0;
  EXPECT_EQ(stored, 15);

  bda::write8(rig.memory(), bda::kShiftFlags, bda::shift::kLeftShift | bda::shift::kNumLock);
  bda::write8(rig.memory(), bda::kShiftFlags2, bda::shift2::kLeftCtrl | bda::shift2::kSysReq);
  bda::write8(rig.memory(), bda::kKeyboardFlags3, bda::flags3::kRightAlt | bda::flags3::kEnhancedKeyboard);
  EXPECT_EQ(rig.call(0x16, 0x0200).regs[AL], 0x22);
  EXPECT_EQ(rig.call(0x16, 0x1200).regs.w[AX], 0x8922);
}

TEST(Bios, ReadingAKeyWithNoInputToComeEndsTheRun) {
  BiosRig rig;
  EXPECT_EQ(rig.call(0x16, 0x0000).end, Machine::RunEnd::kInputExhausted);
}

TEST(Bios, TickCountPassesMidnightAndReportsItOnce) {
  BiosRig rig;
  rig.call(0x1A, 0x0100, 0, 0x0018, 0x00AF);  // the last tick before midnight
  // Halt until the timer has ticked once.
  const uint8_t code[] = {0xFB, 0xF4, 0xCB};  // sti; hlt; retf
  rig.memory().load(0x6000, code, sizeof code);
  ASSERT_EQ(rig.machine().call_far({0x0600, 0}).end, Machine::RunEnd::kReturned);
  auto result = rig.call(0x1A, 0x0000);
  EXPECT_EQ(result.regs.w[CX], 0);
  EXPECT_EQ(result.regs.w[DX], 0);
  EXPECT_EQ(result.regs[AL], 1);
  EXPECT_EQ(rig.call(0x1A, 0x0000).regs[AL], 0);
}

TEST(Bios, RealTimeClockServicesReadAndSetTheWallClock) {
  BiosRig rig;
  WallClock& clock = rig.machine().wall_clock();
  ASSERT_TRUE(clock.set_date(1999, 12, 31));
  ASSERT_TRUE(clock.set_time(23, 58, 30, 50));
  auto result = rig.call(0x1A, 0x0400);
  EXPECT_EQ(result.regs.w[CX], 0x1999);
  EXPECT_EQ(result.regs.w[DX], 0x1231);
  result = rig.call(0x1A, 0x0200);
  EXPECT_EQ(result.regs.w[CX], 0x2358);
  EXPECT_FALSE(rig.call(0x1A, 0x0300, 0, 0x1205, 0x3000).flags & flag::CF);
  EXPECT_EQ(clock.local_time().hour, 12);
  EXPECT_EQ(clock.local_time().minute, 5);
  EXPECT_FALSE(rig.call(0x1A, 0x0500, 0, 0x2024, 0x0715).flags & flag::CF);
  EXPECT_EQ(clock.local_time().year, 2024);
  EXPECT_TRUE(rig.call(0x1A, 0x0500, 0, 0x2024, 0x021A).flags & flag::CF);  // not BCD
  EXPECT_TRUE(rig.call(0x1A, 0x0300, 0, 0x2500, 0).flags & flag::CF);       // hour 25
}

}  // namespace
}  // namespace pc
