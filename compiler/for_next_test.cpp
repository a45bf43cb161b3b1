// FOR and NEXT: the bytes of every NEXT form, the backward jump's two sizes, whole loops
// run, and the errors with the line they are reported at.
#include "compiler/for_next.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/statement_test_program.h"
#include "program/tokenizer.h"

namespace torvik::compiler {
namespace {

using testing::code_of;
using testing::expected_code;
using testing::LineCompiler;

constexpr std::uint16_t kStart = LineCompiler::kMainEntry;

std::string repeated(const std::string& statement, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += ":" + statement;
  return text;
}

TEST(ForNext, EveryNextFormCompilesToItsBytes) {
  // I% at 05B4h, N% at 05B6h; A! at 0 in the FloatArea, B# after it. The loop top is
  // after the start value's store.
  struct {
    const char* text;
    const char* code;
  } const cases[] = {
      // Integer, constant limit: the increment in AX, CMP AX,L and a 2-byte JLE.
      {"FOR I=1 TO 10:NEXT", "C7 06 B4 05 01 00  A1 B4 05 40 A3 B4 05 3D 0A 00 7E F4"},
      {"FOR I=-3 TO -1:NEXT I", "C7 06 B4 05 FD FF  A1 B4 05 40 A3 B4 05 3D FF FF 7E F4"},
      // 32767: every value is at most that, so the loop ends on the increment's overflow.
      {"FOR I=1 TO 32767:NEXT", "C7 06 B4 05 01 00  A1 B4 05 40 A3 B4 05 71 F7"},
      // Integer, computed limit: INC WORD PTR [I]; CMP AX,[I]; JGE.
      {"FOR I=N TO N+5:NEXT", "A1 B6 05 A3 B4 05  A1 B6 05 05 05 00 FF 06 B4 05 3B 06 B4 05 7D F0"},
      // STEP: limit in BX, step in AX (XCHG BX,AX in place of PUSH AX before a single load).
      {"FOR I=10 TO 1 STEP -1:NEXT", "C7 06 B4 05 0A 00  B8 01 00 93 B8 FF FF BF B4 05 IntegerForStep 7D F1"},
      {"FOR I=0 TO N*2 STEP N:NEXT", "C7 06 B4 05 00 00  A1 B6 05 D1 E0 93 A1 B6 05 BF B4 05 IntegerForStep 7D EF"},
      // Floating: the FOR-step routine of the variable's type, JAE.
      {"FOR A!=1 TO 2:NEXT A!",
       "LoadInlineDouble 00 00 00 00 00 00 F0 3F BF 00 00 StoreSingle"
       "  LoadInlineDouble 00 00 00 00 00 00 00 40 BF 00 00 FloatForStep1Single 73 ED"},
      {"FOR B#=0 TO 1 STEP .5:NEXT",
       "LoadZero BF 00 00 StoreDouble  LoadInlineDouble 00 00 00 00 00 00 F0 3F PushFloat"
       " LoadInlineDouble 00 00 00 00 00 00 E0 3F PopFloatB BF 00 00 FloatForStepDouble 73 DC"},
  };
  for (const auto& test : cases) {
    LineCompiler compiler;
    EXPECT_CODE(code_of(compiler, "", test.text), expected_code(kStart, test.code)) << test.text;
  }
}

TEST(ForNext, TheBackwardJumpIsShortAsFarAsItReaches) {
  // The body from 0006h: 18 x J=5 (6 bytes) and 2 x J=J+1 (4 bytes) are 116 bytes, so
  // the JLE after the 10 bytes of the test jumps from 0080h back to 0006h: -128. One byte
  // more (17 x J=5 and 3 x J=J-3, 5 bytes each) and it becomes JG +3; JMP rel16.
  LineCompiler near;
  const std::string near_code =
      code_of(near, "", "FOR I=1 TO 10" + repeated("J=5", 18) + repeated("J=J+1", 2) + ":NEXT");
  EXPECT_EQ(near_code.substr(near_code.size() - 5), "7E 80");
  LineCompiler far;
  const std::string far_code = code_of(far, "", "FOR I=1 TO 10" + repeated("J=5", 17) + repeated("J=J-3", 3) + ":NEXT");
  // The JMP ends at 0006h + 117 + 15 = 008Ah: 0006h - 008Ah = FF7Ch.
  EXPECT_CODE(far_code.substr(far_code.size() - 44), "A1 B4 05 40 A3 B4 05 3D 0A 00 7F 03 E9 7C FF");
}

TEST(ForNext, ALoopClosedOnALaterLineReadsItsSavedLimit) {
  LineCompiler compiler;
  compiler.compile("FOR I=1 TO LEN(\"A:B\") STEP 1");
  EXPECT_EQ(compiler.error_of("NEXT J"), "Structure");
  EXPECT_EQ(compiler.error_of("NEXT I"), "");
  EXPECT_EQ(compiler.error_of("NEXT"), "Structure");
}

TEST(ForNext, ControlVariablesMustBeSimpleNumbers) {
  LineCompiler compiler;
  EXPECT_EQ(compiler.error_of("FOR A$=1 TO 2"), "Structure");
  compiler.compile("DIM A(5)");
  EXPECT_EQ(compiler.error_of("FOR A(1)=1 TO 2"), "Structure");
  EXPECT_EQ(compiler.error_of("FOR I=1 2"), "Syntax");
  EXPECT_EQ(compiler.error_of("FOR I 1 TO 2"), "'=' Expected");
}

TEST(ForNext, NestingUntilTheBlockStackIsFullIsOutOfMemory) {
  // Each record is 16 bytes: its text ("2" and the blank after it) and 14 bytes of fields.
  LineCompiler compiler;
  int opened = 0;
  std::string error;
  for (; opened < 1000 && error.empty(); ++opened) error = compiler.error_of("FOR I=1 TO 2 ");
  EXPECT_EQ(error, "Out Of Memory");
  EXPECT_EQ(opened - 1, 1024 / 16);
}

struct LoopRun {
  std::vector<std::string> program;
  std::string screen;
};

TEST(ForNext, LoopsRunAsTheyRead) {
  const LoopRun runs[] = {
      // The test is at NEXT: the body runs once however the limit lies.
      {{"10 FOR I=1 TO 0: PRINT I;: NEXT: PRINT I"}, " 1  2"},
      {{"10 FOR I=5 TO 1 STEP -2: PRINT I;: NEXT: PRINT I"}, " 5  3  1 -1"},
      {{"10 FOR I=32765 TO 32767: N=N+1: NEXT: PRINT N"}, " 3"},
      {{"10 FOR I=-32767 TO -32768 STEP -1: N=N+1: NEXT: PRINT N"}, " 2"},
      {{"10 FOR I=1 TO 3", "20 FOR J=I TO 3", "30 N=N+1", "40 NEXT J, I", "50 PRINT N; I; J"}, " 6  4  4"},
      {{"10 M=4: FOR I=M TO M*2 STEP M/2: PRINT I;: NEXT I"}, " 4  6  8"},
      // Other blocks nest inside a loop and loops inside them.
      {{"10 FOR I=1 TO 3", "20 SELECT I", "30 CASE 2: FOR J=1 TO 2: PRINT \"two\";: NEXT", "40 CASE ELSE: PRINT I;",
        "50 END SELECT", "60 NEXT"},
       " 1 twotwo 3"},
      // A body longer than a short jump reaches.
      {{"10 FOR I=1 TO 3: N=N+1" + repeated("J=J+1", 20), "20 J=J" + repeated("J=J+1", 20), "30 NEXT: PRINT N; J"},
       " 3  120"},
      {{"10 FOR I=9 TO 1 STEP -4" + repeated("J=J+1", 36), "20 NEXT: PRINT I; J"}, "-3  108"},
      {{"10 FOR I=1 TO N+2" + repeated("J=J+1", 36), "20 NEXT: PRINT I; J"}, " 3  72"},
      {{"10 FOR A!=1 TO 2 STEP .5" + repeated("J=J+1", 36), "20 NEXT: PRINT A!; J"}, " 2.5  108"},
      {{"10 FOR A!=1 TO 2 STEP .25: PRINT A!;: NEXT"}, " 1  1.25  1.5  1.75  2"},
      {{"10 FOR B#=3 TO 1 STEP -1: PRINT B#;: NEXT: PRINT B#"}, " 3  2  1  0"},
      // 0.1 ten times in single precision passes 1 (1.0000001); in double it stays below.
      {{"10 FOR A!=0 TO 1 STEP .1: N=N+1: NEXT: PRINT N; A! > 1"}, " 10 -1"},
      {{"10 FOR B#=0 TO 1 STEP .1: N=N+1: NEXT: PRINT N"}, " 11"},
  };
  for (const LoopRun& run : runs) {
    SCOPED_TRACE(run.program.front());
    EXPECT_EQ(testing::compile_and_run(run.program), run.screen);
    EXPECT_EQ(testing::compile_and_run(run.program, nullptr, false), run.screen);
  }
}

TEST(ForNext, ErrorsAreListedAtTheirLines) {
  struct {
    std::vector<std::string> program;
    std::vector<std::string> errors;
  } const cases[] = {
      {{"10 PRINT 1", "20 NEXT"}, {"Structure Error in Stmt 1 ,Line 2"}},
      {{"10 FOR I=1 TO 2: FOR J=1 TO 2", "20 NEXT I"},
       {"Structure Error in Stmt 1 ,Line 2", "Structure Error in Stmt 1 ,Line 2"}},
      // A FOR left open: the error after the last line, which is not listed.
      {{"10 FOR I=1 TO 2", "20 PRINT I"}, {"Structure Error in Stmt 1 ,Line 2"}},
      // An error in the limit is found at NEXT and shown at the FOR; later lines keep theirs.
      // That NEXT has closed the loop: it is not left open at the end.
      {{"10 A=1: FOR I=1 TO )", "20 PRINT 1", "30 NEXT", "40 X%=1 Y%"},
       {"Syntax Error in Stmt 2 ,Line 1", "':' Expected Error in Stmt 1 ,Line 4"}},
      {{"10 FOR I=1 TO 5 STEP 1 X: NEXT"}, {"':' Expected Error in Stmt 1 ,Line 1"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.program.back());
    const testing::CompiledProgram compiled = testing::compile(test.program, mode::kListErrors);
    EXPECT_EQ(compiled.outcome, CompileOutcome::kErrors);
    std::vector<std::string> errors;
    for (const std::string& row : compiled.rows)
      if (row.find(" Error in Stmt") != std::string::npos) errors.push_back(row);
    EXPECT_EQ(errors, test.errors) << compiled.screen();
  }
}

TEST(ForNext, ALoopTypedAtTheReadyPromptIsOneLine) {
  // The FOR's line is the direct statement itself: an error in its limit is shown there.
  const auto compile_direct = [](std::string_view line) {
    CompileOutcome outcome = CompileOutcome::kErrors;
    const auto run =
        program::testing::run_with_program({}, "", [&](workspace::WorkspacePc& pc, program::ProgramText& text) {
          const auto tokenized = program::tokenize_line(line, 0, program::kNumberedLine, {.case_mask = 0x5F});
          ASSERT_TRUE(tokenized.ok());
          Driver driver(pc, text, {});
          outcome = driver.compile_direct_code(std::span(tokenized.record).subspan(program::kRecordHeaderSize));
        });
    return std::pair(outcome, run.rows);
  };
  EXPECT_EQ(compile_direct("FOR I=1 TO 3: A=A+I: NEXT").first, CompileOutcome::kDone);
  const auto [outcome, rows] = compile_direct("A=1: FOR I=1 TO (: NEXT");
  EXPECT_EQ(outcome, CompileOutcome::kErrors);
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Syntax Error in Stmt 2"), rows.end());
}

}  // namespace
}  // namespace torvik::compiler
