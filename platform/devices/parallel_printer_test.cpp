// The printer on LPT1: its ports, and what DOS and the BIOS send it.
#include "platform/devices/parallel_printer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/bios/bios_data_area.h"
#include "platform/dos/dos.h"
#include "platform/dos/testing/temp_folder.h"

namespace pc {
namespace {

constexpr uint16_t kData = ParallelPrinter::kBasePort, kStatus = kData + 1, kControl = kData + 2;

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Puts a byte on the data lines and pulses the strobe as the BIOS does.
void strobe(IoBus& io, uint8_t byte) {
  io.out8(kData, byte);
  io.out8(kControl, 0x0D);
  io.out8(kControl, 0x0C);
}

TEST(ParallelPrinter, TakesEachStrobedByteOnceAndAppendsToItsFile) {
  dos::TempFolder tmp;
  tmp.write("OUT.TXT", "before\n");
  IoBus io;
  {
    ParallelPrinter printer(io, tmp / "OUT.TXT");
    EXPECT_EQ(io.in8(kStatus), 0xDF);  // not busy, no acknowledge, paper, selected, no error
    strobe(io, 'A');
    io.out8(kData, 'X');
    io.out8(kControl, 0x0D);
    io.out8(kControl, 0x0D);  // the strobe held active takes nothing more
    io.out8(kData, 'Y');      // nor do the data lines without a strobe
    io.out8(kControl, 0x0C);
    io.out8(kData, '\r');
    io.out8(kControl, 0x0D);
    io.out8(kControl, 0x0C);
    EXPECT_EQ(io.in8(kData), '\r');
    EXPECT_EQ(io.in8(kControl), 0xEC);
  }
  EXPECT_EQ(contents(tmp / "OUT.TXT"), "before\nAX\r");
}

TEST(ParallelPrinter, MakesNoFileUntilSomethingIsPrintedAndReportsAFileItCannotWrite) {
  dos::TempFolder tmp;
  IoBus io;
  ParallelPrinter idle(io, tmp / "IDLE.TXT");
  EXPECT_FALSE(std::filesystem::exists(tmp / "IDLE.TXT"));
  ParallelPrinter broken(io, tmp / "missing" / "OUT.TXT");
  strobe(io, 'A');
  // An error, not selected; never busy, so no program waits on it for ever.
  EXPECT_EQ(io.in8(kStatus), 0xC7);
}

class PrintingPc : public ::testing::Test {
 protected:
  static constexpr uint16_t kCode = 0x0400, kText = 0x0500;

  PrintingPc() {
    tmp.write("PROG.COM", std::string("\xCD\x20", 2));
    MachineConfig config;
    config.drive_c = tmp.path();
    config.virtual_time = true;
    config.printer = tmp / "PRINTOUT.TXT";
    machine = std::make_unique<Machine>(config);
    EXPECT_EQ(machine->dos().load_program(tmp / "PROG.COM", {}), "");
    psp = machine->cpu().regs().seg[CS];
  }
  // Runs "int n; retf" with these registers and returns AX.
  uint16_t call(uint8_t vector, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    const uint8_t code[] = {0xCD, vector, 0xCB};
    machine->memory().load(linear_address(psp, kCode), code, sizeof code);
    Registers& r = machine->cpu().regs();
    r.w[AX] = ax;
    r.w[BX] = bx;
    r.w[CX] = cx;
    r.w[DX] = dx;
    r.seg[DS] = r.seg[ES] = r.seg[SS] = psp;
    r.w[SP] = 0xFF00;
    EXPECT_EQ(machine->call_far({psp, kCode}).end, Machine::RunEnd::kReturned);
    return r.w[AX];
  }

  dos::TempFolder tmp;
  std::unique_ptr<Machine> machine;
  uint16_t psp = 0;
};

TEST_F(PrintingPc, DosAndTheBiosPrintOnLpt1) {
  EXPECT_EQ(bda::read16(machine->memory(), bda::kPrinterPorts), ParallelPrinter::kBasePort);
  EXPECT_EQ(call(0x11, 0) & 0xC000, 0x4000);  // one printer
  call(0x21, 0x0500, 0, 0, 'A');             // DOS printer output
  const std::string text = "B\r\n";
  machine->memory().load(linear_address(psp, kText), reinterpret_cast<const uint8_t*>(text.data()), text.size());
  EXPECT_EQ(call(0x21, 0x4000, 4, uint16_t(text.size()), kText), text.size());  // handle 4, PRN
  EXPECT_EQ(call(0x17, 0x0043) >> 8, 0x90);  // printed: not busy, selected
  EXPECT_EQ(call(0x17, 0x0100) >> 8, 0x90);  // initialise
  EXPECT_EQ(call(0x17, 0x0200) >> 8, 0x90);  // status
  EXPECT_EQ(call(0x17, 0x0044, 0, 0, 1) >> 8, 0x31);  // LPT2 is not there: time-out, out of paper
  EXPECT_EQ(contents(tmp / "PRINTOUT.TXT"), "AB\r\nC");
}

}  // namespace
}  // namespace pc
