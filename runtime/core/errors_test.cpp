// The errors that end a program or ask whether to go on: STOP and Break, the failed
// bounds test and division by zero, in test images run as a .COM.
#include <gtest/gtest.h>

#include "runtime/testing/image_run.h"
#include "runtime/testing/test_material.h"

namespace torvik::runtime {
namespace {

using test_material::image_of;
using test_material::main_code;
using test_material::second_piece;

// mov byte [State.outputDevice], 80h: output to the printer.
void route_to_printer(MachineCode& code) { code.raw({0xC6, 0x06}).word(state::outputDevice).raw({0x80}); }

TEST(Errors, BreakMessagesNameTheLineAndEndTheProgram) {
  struct {
    const char* what;
    void (*program)(MachineCode&);
    const char* message;
  } const cases[] = {
      {"STOP in line 120",
       [](MachineCode& c) { c.mov(Word::dx, 120).call(code::StopStatement); },
       "Break in 00120"},
      {"STOP without a line",
       [](MachineCode& c) { c.mov(Word::dx, 0xFFFF).call(code::StopStatement); },
       "Break"},
      {"STOP while PRINT goes to the printer",
       [](MachineCode& c) {
         route_to_printer(c);
         c.mov(Word::dx, 7).call(code::StopStatement);
       },
       "Break in 00007"},
      {"bounds failure without a recorded line",
       [](MachineCode& c) { c.jmp(code::ArrayBoundsError); },
       "Array bounds error"},
      {"bounds failure after BreakCheck recorded line 30",
       [](MachineCode& c) {
         c.raw({0x2E, 0xC7, 0x06}).word(code::lastTracedLine).word(30);  // mov word [cs:...], 30
         c.jmp(code::ArrayBoundsError);
       },
       "Array bounds error in 00030"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MachineCode program = main_code();
    program.print("X");
    c.program(program);
    program.print("NOT REACHED");
    ImageRun run(image_of(program));
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.exit_code(), 0);
    EXPECT_EQ(run.screen_line(0), "X");
    EXPECT_EQ(run.screen_line(1), c.message);
    EXPECT_EQ(run.screen_line(2), "");
    EXPECT_EQ(run.state().get(field::outputDevice), 0);
  }
}

// A Break handler installed in interrupt 23h that returns: the message follows anyway.
TEST(Errors, BreakPrinterFollowsTheInterrupt) {
  MachineCode handler = second_piece();
  handler.print("H").raw({0xCF});  // iret
  MachineCode program = main_code();
  program.raw({0x1E, 0x0E, 0x1F});  // push ds; push cs; pop ds
  program.mov(Word::dx, test_material::kSecondPiece).mov(Word::ax, 0x2523);
  program.interrupt(0x21).raw({0x1F});  // pop ds
  program.mov(Word::dx, 5).call(code::StopStatement).print("NOT REACHED");
  ImageRun run(image_of(program, handler));
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(run.screen_line(0), "H");
  EXPECT_EQ(run.screen_line(1), "Break in 00005");
}

// Ctrl-C during a DOS console read: DOS raises interrupt 23h with nothing set up, and
// the Break printer prints Break with the recorded line and ends the program.
TEST(Errors, CtrlCThatDosRaisesEndsWithBreak) {
  MachineCode program = main_code();
  program.raw({0x2E, 0xC7, 0x06}).word(code::lastTracedLine).word(40);  // mov word [cs:...], 40
  program.raw({0xB4, 0x01}).interrupt(0x21);                            // read a key with echo
  program.print("NOT REACHED");
  ImageRunOptions options;
  options.keys = "{Ctrl-C}";
  ImageRun run(image_of(program), options);
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_NE(run.screen_text().find("Break in 00040"), std::string::npos) << run.screen_text();
  EXPECT_EQ(run.screen_text().find("NOT REACHED"), std::string::npos);
}

// 1234 \ 0, then the registers the program goes on with: AX, DX, BX.
TEST(Errors, DivisionByZeroAsksAndContinuesWithZeroResults) {
  struct {
    const char* keys;
    bool printer_routing;
    bool continues;
  } const cases[] = {
      {"C", false, true}, {"xc", false, true}, {"s", false, false}, {"{F1}S", false, false}, {"c", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    MachineCode program = main_code();
    if (c.printer_routing) route_to_printer(program);
    program.mov(Word::bx, 0).mov(Word::ax, 1234).raw({0x99, 0xF7, 0xFB});  // cwd; idiv bx
    program.call(code::PrintInteger).raw({0x92}).call(code::PrintInteger);   // AX; xchg dx,ax: DX
    program.raw({0x89, 0xD8}).call(code::PrintInteger).ret();                // mov ax,bx: BX
    ImageRunOptions options;
    options.keys = c.keys;
    ImageRun run(image_of(program), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.screen_line(0), "Division By Zero Error");
    EXPECT_EQ(run.screen_line(1), "(C)ontinue or (S)top?");
    // Continued output goes where the program routed it.
    EXPECT_EQ(run.screen_line(2), c.continues && !c.printer_routing ? " 0  0  1" : "");
    EXPECT_EQ(run.state().get(field::outputDevice), c.printer_routing ? 0x80 : 0);
  }
}

}  // namespace
}  // namespace torvik::runtime
