// The control-transfer helpers of generated code: the line address of a stored handler
// and the ON n GOTO / ON n GOSUB dispatch, in test images run as a .COM.
#include <gtest/gtest.h>

#include <string>

#include "runtime/testing/image_run.h"
#include "runtime/testing/test_material.h"

namespace torvik::runtime {
namespace {

using test_material::image_of;
using test_material::main_code;
using test_material::second_piece;

// Three targets in the second piece, each printing its letter and returning.
struct Targets {
  MachineCode code = second_piece();
  std::uint16_t address[3];
  Targets() {
    for (int i = 0; i < 3; ++i) {
      address[i] = code.here();
      code.print(std::string(1, char('A' + i))).ret();
    }
  }
};

// CALL dispatcher, the table with an entry for each target, then "*" after the table.
MachineCode on_statement(std::uint16_t n, std::uint16_t dispatcher, const Targets& targets) {
  MachineCode program = main_code();
  program.mov(Word::ax, n).call(dispatcher);
  const std::uint16_t after_table = std::uint16_t(program.here() + 2 + 2 * 3);
  program.word(after_table);
  for (std::uint16_t target : targets.address) program.word(std::uint16_t(target - (program.here() + 2)));
  program.print("*").ret();
  return program;
}

TEST(Dispatch, OnGotoAndOnGosubTakeEntryNOrGoOnAfterTheTable) {
  struct {
    std::uint16_t n;
    const char* after_goto;
    const char* after_gosub;
  } const cases[] = {
      {1, "A", "A*"}, {2, "B", "B*"},   {3, "C", "C*"},       {0, "*", "*"},
      {4, "*", "*"},  {0xFFFF, "*", "*"}, {0x8000, "*", "*"}, {0x8001, "*", "*"},
  };
  const Targets targets;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    ImageRun on_goto(image_of(on_statement(c.n, code::OnGoto, targets), targets.code));
    ASSERT_TRUE(on_goto.exited()) << on_goto.result().message;
    EXPECT_EQ(on_goto.screen_line(0), c.after_goto);
    ImageRun on_gosub(image_of(on_statement(c.n, code::OnGosub, targets), targets.code));
    ASSERT_TRUE(on_gosub.exited()) << on_gosub.result().message;
    EXPECT_EQ(on_gosub.screen_line(0), c.after_gosub);
  }
}

// A backward target: the displacement is negative.
TEST(Dispatch, OnGotoReachesABackwardTarget) {
  MachineCode program = main_code();
  program.jmp(std::uint16_t(program.here() + 3 + 6));  // over the target
  const std::uint16_t target = program.here();
  program.print("T").ret();
  program.mov(Word::ax, 1).call(code::OnGoto);
  program.word(std::uint16_t(program.here() + 4)).word(std::uint16_t(target - (program.here() + 2)));
  program.print("*").ret();
  ImageRun run(image_of(program));
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(run.screen_line(0), "T");
}

// MOV AX, displacement from the end of the MOV; CALL LineAddress gives the address.
TEST(Dispatch, LineAddressTurnsTheStoredDisplacementIntoTheAddress) {
  for (std::uint16_t target : {std::uint16_t(0x6200), std::uint16_t(0x6140), std::uint16_t(0x7000)}) {
    SCOPED_TRACE(target);
    MachineCode program = main_code();
    program.mov(Word::ax, std::uint16_t(target - (program.here() + 3))).call(code::LineAddress);
    program.call(code::PrintInteger).ret();
    ImageRun run(image_of(program));
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(std::stoi(run.screen_line(0)), target);
  }
}

}  // namespace
}  // namespace torvik::runtime
