// LONG IF, WHILE and DO, and the branch forms of the one-line IF with floating and string
// conditions: their bytes, the BlockStack's checks, and programs run.
#include "compiler/blocks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/statement_test_program.h"

namespace torvik::compiler {
namespace {

using testing::compile;
using testing::compile_and_run;
using testing::expected_code;
using testing::hex;

// MainEntry of a program without DATA and literals. A% and B% are the first integer
// variables (05B4h, 05B6h), X! the first floating one (0), A$ and B$ the first strings
// (0, 0100h).
constexpr std::uint16_t kMain = 0x6137;

// A short one-line IF's three never-executed bytes at `at`, checked (MOV AX/CX/DX/BX with
// a word from 1 to 32768) and written as "?? ?? ??".
std::string with_filler_masked(const std::vector<std::uint8_t>& code, std::size_t at) {
  std::string text = hex(code);
  if (code.size() < at + 3) return text;
  EXPECT_GE(code[at], 0xB8);
  EXPECT_LE(code[at], 0xBB);
  const int word = code[at + 1] | code[at + 2] << 8;
  EXPECT_GE(word, 1);
  EXPECT_LE(word, 32768);
  return text.replace(3 * at, 8, "?? ?? ??");
}

TEST(Blocks, ShortIfWithFloatingAndStringConditions) {
  struct {
    const char* line;
    std::size_t filler;  // where the three bytes stand
    const char* code;    // with the filler as "?? ?? ??"
  } const cases[] = {
      // The truth test in place of the conversion, the inverted JNE over the store.
      {"10 IF X! THEN B%=1", 11, "B8 00 00 LoadSingle FloatZeroTest 74 09 ?? ?? ?? C7 06 B4 05 01 00"},
      {"10 IF A$ = B$ THEN A%=1", 17,
       "BE 00 00 56 BE 00 01 5F B3 08 StringEqual 0B C0 74 09 ?? ?? ?? C7 06 B4 05 01 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const testing::CompiledProgram compiled = compile({c.line});
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    ASSERT_EQ(compiled.main_entry, kMain);
    std::string expected =
        expected_code(kMain, std::string(c.code).replace(std::string(c.code).find("??"), 8, "00 00 00"));
    expected.replace(3 * c.filler, 8, "?? ?? ??");
    EXPECT_EQ(with_filler_masked(compiled.code(), c.filler), expected);
  }
}

// The three bytes change from one compilation to the next (one chance in 2^17 that two
// are the same; sixteen all alike would be a fixed filler).
TEST(Blocks, ShortIfFillerDiffersBetweenCompilations) {
  std::set<std::vector<std::uint8_t>> fillers;
  for (int i = 0; i < 16; ++i) {
    const std::vector<std::uint8_t> code = compile({"10 IF X! THEN B%=1"}).code();
    ASSERT_GE(code.size(), 14u);
    fillers.insert(std::vector<std::uint8_t>(code.begin() + 11, code.begin() + 14));
  }
  EXPECT_GT(fillers.size(), 1u);
}

// Programs whose whole code the test states, from MainEntry.
TEST(Blocks, CompileToTheirBranches) {
  struct {
    const char* what;
    std::vector<std::string> program;
    const char* code;
  } const cases[] = {
      {"IF X! > 2 THEN 100 ELSE 200: the branch sequence, JMP 100, JMP to the next line, JMP 200",
       {"10 IF X! > 2 THEN 100 ELSE 200", "100 A%=1", "200 A%=2"},
       "B8 00 00 LoadSingle PushFloat LoadInlineDouble 00 00 00 00 00 00 00 40 PopFloatB FloatGreater "
       "FloatZeroTest 75 03 E9 06 00 E9 06 00 E9 03 00 E9 06 00 C7 06 B4 05 01 00 C7 06 B4 05 02 00"},
      {"LONG IF: the branch sequence, XELSE's JMP to END IF, the IF's JMP past it",
       {"10 LONG IF A% = 10", "20 B%=1", "30 XELSE", "40 B%=2", "50 END IF"},
       "81 3E B4 05 0A 00 74 03 E9 09 00 C7 06 B6 05 01 00 E9 06 00 C7 06 B6 05 02 00"},
      {"LONG IF without XELSE, on one line with a string condition",
       {"10 LONG IF A$ < B$: A%=1: END IF"},
       "BE 00 00 56 BE 00 01 5F B3 08 StringLess 0B C0 75 03 E9 06 00 C7 06 B4 05 01 00"},
      {"WHILE jumps to WEND's test, which branches back to the body with a 2-byte JL",
       {"10 WHILE A% < 3", "20 A%=A%+1", "30 WEND"},
       "E9 04 00 FF 06 B4 05 81 3E B4 05 03 00 7C F4"},
      {"WHILE with a floating condition: JNE after the truth test",
       {"10 WHILE X!: X!=0: WEND"},
       "E9 09 00 LoadZero BF 00 00 StoreSingle B8 00 00 LoadSingle FloatZeroTest 75 EC"},
      {"DO ... UNTIL branches back while the condition does not hold",
       {"10 DO", "20 A%=A%+1", "30 UNTIL A% = 5"},
       "FF 06 B4 05 81 3E B4 05 05 00 75 F4"},
      {"UNTIL with a string condition",
       {"10 DO: UNTIL A$ >= B$"},
       "BE 00 00 56 BE 00 01 5F B3 08 StringGreaterEqual 0B C0 74 EF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::CompiledProgram compiled = compile(c.program);
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    ASSERT_EQ(compiled.main_entry, kMain);
    EXPECT_CODE(hex(compiled.code()), expected_code(kMain, c.code));
  }
}

// A body of 21 constant stores (126 bytes) puts the loop top out of a 2-byte jump's reach:
// the exit condition jumps over a JMP back.
TEST(Blocks, LongBodiesBranchBackWithAJump) {
  std::string body = "B%=1";
  for (int i = 1; i < 21; ++i) body += ":B%=1";
  std::string stores;
  for (int i = 0; i < 21; ++i) stores += "C7 06 B4 05 01 00 ";  // B% is the first variable here
  struct {
    std::vector<std::string> program;
    std::string code;
  } const cases[] = {
      // DO at 0, the test at 126, JE +3 at 132, JMP to 0 at 134 (displacement -137).
      {{"10 DO", "20 " + body, "30 UNTIL A% = 5"}, stores + "81 3E B6 05 05 00 74 03 E9 77 FF"},
      // The body at 3; WEND's test at 129, JGE +3, JMP to 3 from 140 (-137).
      {{"10 WHILE A% < 3", "20 " + body, "30 WEND"}, "E9 7E 00 " + stores + "81 3E B6 05 03 00 7D 03 E9 77 FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.front());
    const testing::CompiledProgram compiled = compile(c.program);
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    EXPECT_CODE(hex(compiled.code()), expected_code(kMain, c.code));
  }
}

TEST(Blocks, ProgramsRun) {
  struct {
    const char* what;
    std::vector<std::string> program;
    std::string screen;
  } const cases[] = {
      {"WHILE 0 never runs its body", {"10 WHILE 0: PRINT \"X\";: WEND: PRINT \"E\""}, "E"},
      {"DO ... UNTIL 1 runs its body once", {"10 DO: PRINT \"X\";: UNTIL 1: PRINT \"E\""}, "XE"},
      {"LONG IF both ways",
       {"10 A%=0", "20 LONG IF A%", "30 PRINT \"T\";", "40 XELSE", "50 PRINT \"F\";", "60 END IF",
        "70 A%=A%+1: IF A% < 2 THEN 20"},
       "FT"},
      {"a WHILE counts down, nested DO counts up",
       {"10 I%=3", "20 WHILE I%", "30 J%=0", "40 DO: J%=J%+1: PRINT J%;: UNTIL J% >= I%", "50 I%=I%-1", "60 WEND"},
       " 1  2  3  1  2  1"},
      {"a floating WHILE", {"10 X!=1", "20 WHILE X! < 100: X!=X!*3: WEND", "30 PRINT X!"}, " 243"},
      {"a string UNTIL", {"10 DO: A$=A$+\"ab\": UNTIL LEN(A$) > 5 OR A$ = \"abab\"", "20 PRINT A$"}, "abab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(compile_and_run(c.program), c.screen);
  }
}

TEST(Blocks, StructureErrorsAtTheirLine) {
  struct {
    std::vector<std::string> program;
    const char* error;
  } const cases[] = {
      {{"10 PRINT", "20 WEND"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 PRINT: UNTIL 1"}, "Structure Error in Stmt 2 ,Line 1"},
      {{"10 PRINT", "20 XELSE"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 END IF"}, "Structure Error in Stmt 1 ,Line 1"},
      // The wrong block on top.
      {{"10 DO", "20 WEND"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 WHILE 1", "20 UNTIL 1"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 LONG IF 1", "20 DO", "30 END IF"}, "Structure Error in Stmt 1 ,Line 3"},
      {{"10 LONG FN F%", "20 END IF"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 LONG IF 1", "20 END FN"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 LONG IF 1: XELSE: XELSE"}, "Structure Error in Stmt 3 ,Line 1"},
      {{"10 FOR I=1 TO 2", "20 WEND"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 WHILE 1", "20 NEXT"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 SELECT A%", "20 UNTIL 1"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 LONG IF 1", "20 END SELECT"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 DO", "20 CASE 1"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 SELECT A%", "20 CASE 1", "30 XELSE"}, "Structure Error in Stmt 1 ,Line 3"},
      // An error in WHILE's condition, compiled at the WEND, is the WHILE's.
      {{"10 PRINT", "20 A%=1: WHILE A% +", "30 A%=2", "40 WEND"}, "Syntax Error in Stmt 2 ,Line 2"},
      {{"10 WHILE A% B%", "20 WEND"}, "':' Expected Error in Stmt 1 ,Line 1"},
      {{"10 WHILE", "20 WEND"}, "Syntax Error in Stmt 1 ,Line 1"},
      {{"10 DO: UNTIL"}, "Syntax Error in Stmt 2 ,Line 1"},
      {{"10 LONG IF", "20 END IF"}, "Syntax Error in Stmt 1 ,Line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.back());
    const testing::CompiledProgram compiled = compile(c.program, mode::kListErrors);
    EXPECT_EQ(compiled.outcome, CompileOutcome::kErrors);
    EXPECT_NE(compiled.screen().find(c.error), std::string::npos) << compiled.screen();
  }
}

// After an error in a WHILE's condition or a FOR's limit the block is closed, and the
// lines go on being counted from the WEND or NEXT.
TEST(Blocks, ErrorsAfterASavedTextsErrorHaveTheirOwnLines) {
  for (const auto& [opening, closing] : {std::pair{"WHILE 1 +", "WEND"}, std::pair{"FOR I%=1 TO +", "NEXT"}}) {
    SCOPED_TRACE(opening);
    const std::string open = std::string("10 ") + opening, close = std::string(closing);
    const std::string screen = compile({open, "20 " + close, "30 PRINT", "40 " + close}, mode::kListErrors).screen();
    const std::size_t first = screen.find("Syntax Error in Stmt 1 ,Line 1");
    EXPECT_NE(first, std::string::npos) << screen;
    EXPECT_EQ(screen.find("Syntax", first + 1), std::string::npos) << screen;
    EXPECT_NE(screen.find("Structure Error in Stmt 1 ,Line 4\n00040 " + close), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Structure", screen.find("Line 4") + 1), std::string::npos) << screen;
  }
}

// Reported after the last line: counted at the last line, whose text is not listed.
TEST(Blocks, ABlockLeftOpenIsAStructureErrorWithoutALine) {
  for (const char* opening : {"WHILE A%", "DO", "LONG IF A%"}) {
    SCOPED_TRACE(opening);
    const testing::CompiledProgram compiled = compile({std::string("10 ") + opening, "20 PRINT"}, mode::kListErrors);
    EXPECT_EQ(compiled.outcome, CompileOutcome::kErrors);
    EXPECT_NE(compiled.screen().find("Structure Error in Stmt 1 ,Line 2"), std::string::npos) << compiled.screen();
    EXPECT_EQ(compiled.screen().find("000"), std::string::npos) << compiled.screen();
  }
}

std::vector<std::string> nested(const char* opening, int count) {
  std::vector<std::string> program;
  for (int i = 1; i <= count; ++i) program.push_back(std::to_string(i) + " " + opening);
  return program;
}

// 1,000 open blocks do not fit in the 1024-byte BlockStack: the first that does not is
// "Out Of Memory" at its line (DO and LONG IF records take 3 bytes, WHILE 1's 17).
TEST(Blocks, ThousandNestedBlocksAreOutOfMemory) {
  const std::pair<const char*, int> cases[] = {{"DO", 342}, {"LONG IF 1", 342}, {"WHILE 1", 61}};
  for (const auto& [opening, first_too_many] : cases) {
    SCOPED_TRACE(opening);
    const testing::CompiledProgram thousand = compile(nested(opening, 1000), mode::kListErrors);
    EXPECT_EQ(thousand.outcome, CompileOutcome::kErrors);
    EXPECT_NE(thousand.screen().find("Out Of Memory"), std::string::npos) << thousand.screen();
    const std::string message = "Out Of Memory Error in Stmt 1 ,Line " + std::to_string(first_too_many);
    EXPECT_NE(compile(nested(opening, first_too_many), mode::kListErrors).screen().find(message), std::string::npos);
    EXPECT_EQ(compile(nested(opening, first_too_many - 1), mode::kListErrors).screen().find("Out Of Memory"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace torvik::compiler
