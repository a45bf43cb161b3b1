#include "compiler/serial_statements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"
#include "compiler/testing/statement_test_program.h"
#include "platform/devices/pic.h"
#include "platform/dos/testing/temp_folder.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// OPEN "C" selects the port, gives each field present to the routine of its place (an
// empty place calls nothing), applies and reports; COMBUFF and LOF take the port number
// in AX; COM(n) ON / OFF / STOP switch the receive interrupt.
TEST(SerialStatements, CodeOfEachForm) {
  const std::pair<std::string, std::string> cases[] = {
      {"OPEN \"C\", -1, 9600", "B8 FF FF SelectFile B8 80 25 SerialBaud SerialOpen ReportFileError"},
      {"OPEN C, #-1, 9600, 0, 0, 1",
       "B8 FF FF SelectFile B8 80 25 SerialBaud B8 00 00 SerialParity B8 00 00 SerialStopBits B8 01 00 "
       "SerialDataBits SerialOpen ReportFileError"},
      {"OPEN \"C\", -2, 2400, , , , , , 1024",
       "B8 FE FF SelectFile B8 60 09 SerialBaud B8 00 04 SerialBuffer SerialOpen ReportFileError"},
      {"OPEN \"C\", F%, , , , , &H3E8, 4",
       "A1 B4 05 SelectFile B8 E8 03 SerialBase B8 04 00 SerialIrq SerialOpen ReportFileError"},
      {"OPEN \"C\", -9", "B8 F7 FF SelectFile SerialOpen ReportFileError"},
      {"F% = COMBUFF(-2)", "B8 FE FF SerialBytesWaiting A3 B4 05"},
      {"F% = LOF(-1)", "B8 FF FF FileRecordCount A3 B4 05"},
      {"COM(-1) ON", "B8 FF FF SerialInterruptOn"},
      {"COM(F%) OFF", "A1 B4 05 SerialInterruptOff"},
      {"COM(-3) STOP", "B8 FD FF SerialInterruptOff"},
      {"CLOSE -1", "B8 FF FF CloseFile"},
  };
  for (const auto& [text, code] : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = testing::compare_code(compiler, "DIM F%", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

TEST(SerialStatements, WrongFormsAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"OPEN \"C\", -1, 1, 2, 3, 4, 5, 6, 7, 8", "Syntax"},
      {"OPEN \"C\" -1", "',' Expected"},
      {"COM(-1) GO", "Syntax"},
      {"COM -1 ON", "'(' Expected"},
      {"OPEN \"C\", -1, N$", "Type Mismatch"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    compiler.compile("DIM N$");
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

// A program reads back what OPEN "C", COM(n) and CLOSE leave in the UARTs of COM1 and
// COM2 (divisor, line control, modem control, interrupt enable), the 8259's mask bit of
// a buffered port, the counts of an empty port, and what it sent to COM1's file.
TEST(SerialStatements, PortsTakeTheirSettings) {
  const pc::dos::TempFolder folder;
  const std::filesystem::path sent = folder.path() / "COM1.TXT";
  const testing::CompiledProgram compiled = testing::compile({
      "10 B% = &H3F8: OPEN \"C\", -1, 9600, 0, 0, 1: GOSUB 100",
      "20 OPEN \"C\", -1, 2400, 1, 1, 0: GOSUB 100",
      "30 OPEN \"C\", -1, 300: GOSUB 100",
      "40 OPEN \"C\", -1, 0, 2: GOSUB 100",
      "50 B% = &H2F8: OPEN \"C\", -2, 110, 3, 0, 1, , , 1024: GOSUB 100: PRINT INP(&H21) AND 8",
      "60 COM(-2) OFF: GOSUB 200: COM(-2) ON: GOSUB 200: CLOSE -2: GOSUB 200",
      "70 PRINT COMBUFF(-2); LOF(-2); EOF(-2); USR5(-2) AND &H6000",
      "80 PRINT #-1, \"AB\": OPEN \"C\", -9: PRINT \"on\"",
      "90 END",
      "100 OUT B% + 3, INP(B% + 3) OR 128: D% = INP(B%) + 256 * INP(B% + 1): OUT B% + 3, INP(B% + 3) AND 127",
      "110 PRINT D%; INP(B% + 3); INP(B% + 4); INP(B% + 1): RETURN",
      "200 PRINT INP(B% + 4); INP(B% + 1): RETURN",
  });
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  runtime::ImageRunOptions options;
  options.machine.virtual_time = true;
  for (int port : {0, 1}) {
    pc::SerialHost host;
    host.kind = pc::SerialHost::Kind::kFile;
    host.file = port == 0 ? sent : folder.path() / "COM2.TXT";
    options.machine.serial_ports[port] = host;
  }
  options.keys = "c";
  runtime::ImageRun run(compiled.image(), options);
  ASSERT_TRUE(run.exited()) << run.result().message;
  const std::string screen = run.screen_text();
  EXPECT_EQ(screen.substr(0, screen.find_last_not_of('\n') + 1),
            " 12  3  3  0\n"           // 8 data bits, no parity, one stop bit; DTR and RTS
            " 48  14  3  0\n"          // odd parity, two stop bits, 7 data bits
            " 384  14  3  0\n"         // the rate alone
            " 1  30  3  0\n"           // the highest rate, even parity
            " 1047  27  11  1\n 0\n"   // COM2 buffered: OUT2 and the receive interrupt, IRQ 3 unmasked
            " 3  0\n 11  1\n 10  1\n"  // COM OFF, COM ON, CLOSE drops DTR
            " 0  0 -1  24576\n"        // nothing waiting, the transmitter empty
            "Bad File Number Error in File #-09\n(C)ontinue or (S)top?\non");
  std::ifstream in(sent, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "AB\r\n");

  // The program ended with COM2's buffer installed: its end put IRQ 3's vector (interrupt
  // 0Bh) and mask bit back as a PC has them that ran a program without ports.
  const testing::CompiledProgram plain = testing::compile({"10 END"});
  runtime::ImageRun bare(plain.image(), options);
  ASSERT_TRUE(bare.exited()) << bare.result().message;
  for (const std::uint16_t offset : {0x2C, 0x2E})
    EXPECT_EQ(run.machine().memory().read16(0, offset), bare.machine().memory().read16(0, offset)) << offset;
  EXPECT_EQ(run.machine().pic().in(0x21), bare.machine().pic().in(0x21));
}

// While a read waits for a byte that does not come, what the user types is taken as
// received (COM1's host end is a file: nothing arrives).
TEST(SerialStatements, TypedKeysAreReceived) {
  const pc::dos::TempFolder folder;
  const testing::CompiledProgram compiled =
      testing::compile({"10 OPEN \"C\", -1, 9600, 0, 0, 1: LINE INPUT #-1, A$: INPUT #-1, N%: PRINT A$; N%"});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  runtime::ImageRunOptions options;
  options.machine.virtual_time = true;
  pc::SerialHost host;
  host.kind = pc::SerialHost::Kind::kFile;
  host.file = folder.path() / "COM1.TXT";
  options.machine.serial_ports[0] = host;
  options.keys = "hi there{enter}42{enter}";
  runtime::ImageRun run(compiled.image(), options);
  ASSERT_TRUE(run.exited()) << run.result().message;
  const std::string screen = run.screen_text();
  EXPECT_EQ(screen.substr(0, screen.find_last_not_of('\n') + 1), "hi there 42");
}

}  // namespace
}  // namespace torvik::compiler
