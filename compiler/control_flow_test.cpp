// The control-flow statements: their bytes, the IfPatchStack's resolution at the next
// line, and whole programs run as .COM programs.
#include "compiler/control_flow.h"

#include <gtest/gtest.h>

#include "compiler/testing/statement_test_program.h"

namespace torvik::compiler {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace code = runtime::code;

constexpr std::uint16_t kA = 0x05B4;  // the first integer variables with four file buffers
constexpr std::uint16_t kB = 0x05B6;

std::uint8_t lo(std::uint16_t value) { return std::uint8_t(value); }
std::uint8_t hi(std::uint16_t value) { return std::uint8_t(value >> 8); }

// CALL rel16 at `at` to a run-time routine.
Bytes call_at(std::uint16_t at, std::uint16_t target) {
  const std::uint16_t displacement = std::uint16_t(target - (at + 3));
  return {0xE8, lo(displacement), hi(displacement)};
}

// JMP rel16 at `at` to a run-time routine.
Bytes jump_at(std::uint16_t at, std::uint16_t target) {
  Bytes bytes = call_at(at, target);
  bytes[0] = 0xE9;
  return bytes;
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

using testing::compile;
using testing::compile_and_run;

TEST(ControlFlow, JumpsCallsAndEndsCompileToTheirInstructions) {
  // Every program starts at MainEntry 6137h (no DATA, no literals); the line's code first.
  constexpr std::uint16_t kMain = 0x6137;
  struct {
    std::vector<std::string> program;
    Bytes code;
  } const cases[] = {
      // GOTO forward over one line, then back to the first line: displacements from the
      // end of each JMP.
      {{"10 GOTO 30", "20 A%=1", "30 GOTO 10"},
       {0xE9, 0x06, 0x00, 0xC7, 0x06, lo(kA), hi(kA), 0x01, 0x00, 0xE9, 0xF4, 0xFF}},
      {{"10 GOSUB 20", "20 RETURN"}, {0xE8, 0x00, 0x00, 0xC3}},
      {{"10 RETURN 10"}, {0x58, 0xE9, 0xFC, 0xFF}},
      {{"10 END"}, call_at(kMain, code::EndStatement)},
      {{"10 SYSTEM"}, call_at(kMain, code::EndStatement)},
      {{"10 END = 3"}, join({{0xB8, 0x03, 0x00}, call_at(kMain + 3, code::EndWithExitCode)})},
      {{"10 SYSTEM = A%"}, join({{0xA1, lo(kA), hi(kA)}, call_at(kMain + 3, code::EndWithExitCode)})},
      {{"120 STOP"}, join({{0xBA, 120, 0x00}, call_at(kMain + 3, code::StopStatement)})},
      // RUN jumps to the restart, RUN n to the chain loader with the file number in AX.
      {{"10 RUN"}, jump_at(kMain, code::RestartProgram)},
      {{"10 RUN #2"}, join({{0xB8, 0x02, 0x00}, jump_at(kMain + 3, code::ChainProgram)})},
      {{"10 RUN A%"}, join({{0xA1, lo(kA), hi(kA)}, jump_at(kMain + 3, code::ChainProgram)})},
      // ON: the dispatcher's call, the address after the table, a displacement per line.
      {{"10 ON A% GOTO 10, 20", "20 RETURN"},
       join({{0xA1, lo(kA), hi(kA)}, call_at(kMain + 3, code::OnGoto),
             {lo(kMain + 12), hi(kMain + 12), 0xF6, 0xFF, 0x00, 0x00, 0xC3}})},
      {{"10 ON 2 GOSUB 20", "20 RETURN"},
       join({{0xB8, 0x02, 0x00}, call_at(kMain + 3, code::OnGosub), {lo(kMain + 10), hi(kMain + 10), 0x00, 0x00, 0xC3}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.front());
    const testing::CompiledProgram compiled = compile(c.program);
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    ASSERT_EQ(compiled.main_entry, kMain);
    EXPECT_EQ(compiled.code(), c.code);
  }
}

// A label at the start of a line is a target; pass 1 counts it as a literal.
TEST(ControlFlow, GotoALabel) {
  const testing::CompiledProgram compiled = compile({"10 GOTO \"TOP\"", "\"TOP\" RETURN"});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  EXPECT_EQ(compiled.code(), (Bytes{0xE9, 0x00, 0x00, 0xC3}));
}

// The branch of an IF whose then-part a short jump passes becomes Jcc (the opposite
// condition) to the next line and three filler bytes: MOV AX/CX/DX/BX,imm16 with a word
// from 1 to 32768.
void expect_short_if(const Bytes& code, std::size_t at, std::uint8_t jump_if_false, std::uint8_t distance) {
  ASSERT_GE(code.size(), at + 5);
  EXPECT_EQ(code[at], jump_if_false);
  EXPECT_EQ(code[at + 1], distance + 3);
  EXPECT_GE(code[at + 2], 0xB8);
  EXPECT_LE(code[at + 2], 0xBB);
  const int filler = code[at + 3] | code[at + 4] << 8;
  EXPECT_GE(filler, 1);
  EXPECT_LE(filler, 32768);
}

TEST(ControlFlow, ShortIfBecomesATwoByteJumpToTheNextLine) {
  const Bytes store_b = {0xC7, 0x06, lo(kB), hi(kB), 0x01, 0x00};  // B%=1
  struct {
    const char* condition;
    Bytes test;
    std::uint8_t jump_if_false;
  } const cases[] = {
      {"A% = 10", {0x81, 0x3E, lo(kA), hi(kA), 0x0A, 0x00}, 0x75},
      {"A%", {0xA1, lo(kA), hi(kA), 0x0B, 0xC0}, 0x74},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    const testing::CompiledProgram compiled = compile({std::string("10 IF ") + c.condition + " THEN B%=1"});
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    const Bytes code = compiled.code();
    ASSERT_EQ(code.size(), c.test.size() + 5 + store_b.size());
    EXPECT_EQ(Bytes(code.begin(), code.begin() + c.test.size()), c.test);
    expect_short_if(code, c.test.size(), c.jump_if_false, std::uint8_t(store_b.size()));
    EXPECT_EQ(Bytes(code.end() - store_b.size(), code.end()), store_b);
  }
}

// IF A% = 10 THEN with 126 bytes of then-part: the jump stays Jcc +3; JMP rel16.
TEST(ControlFlow, LongThenPartKeepsTheBranchSequence) {
  std::string then_part = "B%=1";
  for (int i = 1; i < 21; ++i) then_part += ":B%=1";
  const testing::CompiledProgram compiled = compile({"10 IF A% = 10 THEN " + then_part, "20 END"});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  const Bytes code = compiled.code();
  const Bytes expected = {0x81, 0x3E, lo(kA), hi(kA), 0x0A, 0x00, 0x74, 0x03, 0xE9, 126, 0x00};
  EXPECT_EQ(Bytes(code.begin(), code.begin() + expected.size()), expected);
}

// The shortest then-part that no longer fits: 125 bytes do not, 124 do.
TEST(ControlFlow, ShortFormReachesExactly127Bytes) {
  for (const bool fits : {true, false}) {
    // 20 constant stores (120 bytes) and a 4- or 5-byte tail.
    std::string then_part = "B%=1";
    for (int i = 1; i < 20; ++i) then_part += ":B%=1";
    then_part += fits ? ":B%=B%+1" : ":B%=B%+3";  // INC WORD PTR [B%]: 4 bytes; ADD ..., 3: 5
    const testing::CompiledProgram compiled = compile({"10 IF A% THEN " + then_part});
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    const Bytes code = compiled.code();
    const std::size_t then_size = code.size() - 5 - 5;
    SCOPED_TRACE(then_size);
    if (then_size + 3 <= 127) {
      expect_short_if(code, 5, 0x74, std::uint8_t(then_size));
    } else {
      EXPECT_EQ(Bytes(code.begin() + 5, code.begin() + 8), (Bytes{0x75, 0x03, 0xE9}));
    }
    EXPECT_EQ(then_size + 3 <= 127, fits);
  }
}

// IF X THEN 100 ELSE 200: the branch, JMP 100, JMP to the next line, JMP 200.
TEST(ControlFlow, ElseJumpsOverItsPartAndTakesTheIfsJump) {
  const testing::CompiledProgram compiled =
      compile({"10 IF A% THEN 100 ELSE 200", "20 END", "100 END", "200 END"});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  const Bytes code = compiled.code();
  // 0: MOV AX,[A%]; OR AX,AX   5: JNE +3; JMP else (+3)   10: JMP 100   13: JMP 20   16: JMP 200
  // 19: line 20 (CALL, 3 bytes)   22: line 100   25: line 200
  const Bytes expected = {0xA1, lo(kA), hi(kA), 0x0B, 0xC0, 0x75, 0x03, 0xE9, 0x06, 0x00, 0xE9, 9, 0x00,
                          0xE9, 3, 0x00, 0xE9, 6, 0x00};
  EXPECT_EQ(Bytes(code.begin(), code.begin() + expected.size()), expected);
}

TEST(ControlFlow, ProgramsRun) {
  struct {
    const char* what;
    std::vector<std::string> program;
    std::string screen;
    int exit_code = 0;
  } const cases[] = {
      {"a loop of IF and GOTO",
       {"10 I%=1", "20 PRINT I%;", "30 I%=I%+1", "40 IF I% <= 3 THEN 20", "50 PRINT \"END\""},
       " 1  2  3 END"},
      {"IF ... ELSE both ways",
       {"10 A%=0",
        "20 IF A% = 1 THEN PRINT \"ONE\"; ELSE PRINT \"NOT\";",
        "30 A%=A%+1: IF A% < 2 THEN 20"},
       "NOTONE"},
      {"a nested IF binds ELSE to the inner one",
       {"10 A%=1: B%=0", "20 IF A% THEN IF B% THEN PRINT \"X\"; ELSE PRINT \"Y\";", "30 PRINT \"Z\""},
       "YZ"},
      {"statements after THEN belong to the then-part",
       {"10 IF 0 THEN PRINT \"A\"; : PRINT \"B\";", "20 PRINT \"C\""},
       "C"},
      {"GOSUB, RETURN and RETURN line",
       {"10 GOSUB 100: PRINT \"B\";",
        "20 GOSUB 200",
        "30 PRINT \"NOT REACHED\"",
        "40 PRINT \"D\": END",
        "100 PRINT \"A\";: RETURN",
        "200 PRINT \"C\";: RETURN 40"},
       "ABCD"},
      {"ON n GOTO for n = 0 to 3",
       {"10 N%=0",
        "20 ON N% GOTO 100, 200",
        "30 PRINT \"-\";",
        "40 N%=N%+1: IF N% < 4 THEN 20",
        "50 END",
        "100 PRINT \"A\";: GOTO 40",
        "200 PRINT \"B\";: GOTO 40"},
       "-AB-"},
      {"ON n GOSUB returns after the list",
       {"20 ON 2 GOSUB 100, 200: PRINT \"!\";",
        "30 END",
        "100 PRINT \"A\";: RETURN",
        "200 PRINT \"B\";: RETURN"},
       "B!"},
      {"END = n", {"10 PRINT \"X\": END = 44", "20 PRINT \"Y\""}, "X", 44},
      {"END = n with a high byte sets the start-up mode again",
       {"10 PRINT \"X\": END = 300", "20 PRINT \"Y\""}, "", 44},
      {"STOP names its line", {"10 PRINT \"X\";", "30 STOP", "40 PRINT \"Y\""}, "X\nBreak in 00030"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int exit_code = -1;
    EXPECT_EQ(compile_and_run(c.program, &exit_code), c.screen);
    EXPECT_EQ(exit_code, c.exit_code);
  }
}

TEST(ControlFlow, ErrorsOfControlFlowStatements) {
  struct {
    std::vector<std::string> program;
    Message message;
  } const cases[] = {
      {{"10 PRINT 1: ELSE PRINT 2"}, Message::kStructure},
      {{"10 GOTO 99"}, Message::kLineNumber},
      {{"10 GOSUB \"NOWHERE\""}, Message::kLineNumber},
      {{"10 ON A% GOTO 10, 99"}, Message::kLineNumber},
      {{"10 ON ERROR GOTO 10"}, Message::kSyntax},
      {{"10 ON A% PRINT"}, Message::kSyntax},
      {{"10 END IF"}, Message::kStructure},
      {{"10 END 5"}, Message::kSyntax},
      {{"10 GOTO"}, Message::kSyntax},
      {{"10 RUN #"}, Message::kSyntax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.front());
    const testing::CompiledProgram compiled = compile(c.program, mode::kListErrors);
    EXPECT_EQ(compiled.outcome, CompileOutcome::kErrors);
    EXPECT_NE(compiled.screen().find(message_text(CompileError{c.message})), std::string::npos) << compiled.screen();
  }
}

}  // namespace
}  // namespace torvik::compiler
