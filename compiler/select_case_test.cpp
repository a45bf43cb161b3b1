// SELECT, CASE and END SELECT: the bytes of an integer SELECT, the jump forms of the CASE
// items, the compare sequences of floating and string selectors, whole programs run as
// .COM programs, and the errors.
#include "compiler/select_case.h"

#include <gtest/gtest.h>

#include <string>

#include "compiler/testing/statement_test_program.h"

namespace torvik::compiler {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace code = runtime::code;

// Call displacements depend on where the code starts, so a test that builds its calls from this
// constant holds only for programs whose entry lies here.
constexpr std::uint16_t kMain = 0x6137;  // MainEntry of a program without DATA and literals
constexpr std::uint16_t kA = 0x05B4;     // the first integer variable with four file buffers

std::uint8_t lo(std::uint16_t value) { return std::uint8_t(value); }
std::uint8_t hi(std::uint16_t value) { return std::uint8_t(value >> 8); }

// A near call counts from the instruction after it, hence at + 3. The subtraction wraps at 16
// bits, which gives backward calls their negative displacement: from 6137 to 0100 it is 0100 -
// 613A = 9FC6, stored as C6 9F.
Bytes call_at(std::uint16_t at, std::uint16_t target) {
  const std::uint16_t displacement = std::uint16_t(target - (at + 3));
  return {0xE8, lo(displacement), hi(displacement)};
}

using testing::compile;
using testing::compile_and_run;

// The selector stays on the stack for the whole block: each item compares AX with the word at the
// top without popping it, and END SELECT drops it. The first JE skips the second item (10 bytes)
// and the JMP to the next case (3), so its operand is 13. That JMP skips the body (6) and the JMP
// that ends it (3), landing on the CASE ELSE body.
TEST(SelectCase, IntegerSelectorCompilesToTheCaseCompareAndItsJumps) {
  const testing::CompiledProgram compiled =
      compile({"10 SELECT A%", "20 CASE 1, 2", "30 A%=5", "40 CASE ELSE", "50 A%=6", "60 END SELECT"});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  // Checked apart from the code bytes, so that a shifted memory layout shows up as such.
  ASSERT_EQ(compiled.main_entry, kMain);
  const Bytes expected = {
      0xA1, lo(kA), hi(kA), 0x50,                            // MOV AX,[A%]; PUSH AX
      0xB8, 0x01,   0x00,   0x8B,   0xEC, 0x39, 0x46, 0x00,  // MOV AX,1; MOV BP,SP; CMP [BP+0],AX
      0x74, 0x0D,                                            // JE body
      0xB8, 0x02,   0x00,   0x8B,   0xEC, 0x39, 0x46, 0x00,  // the same for 2
      0x74, 0x03,                                            // JE body
      0xE9, 0x09,   0x00,                                    // JMP next case (the CASE ELSE)
      0xC7, 0x06,   lo(kA), hi(kA), 0x05, 0x00,              // the body: A%=5
      0xE9, 0x06,   0x00,                                    // CASE ELSE: JMP END SELECT
      0xC7, 0x06,   lo(kA), hi(kA), 0x06, 0x00,              // A%=6
      0x58,                                                  // END SELECT: POP AX
  };
  EXPECT_EQ(compiled.code(), expected);
}

// The compare sets its flags from selector minus value, so the jump reads in the order of the
// source: with A%=2, IS < 3 gives 2 - 3, which is negative, and JL (7C) is taken. A missing
// relation means equality, IS adds no code, and =< and => are accepted as other spellings of <=
// and >=.
TEST(SelectCase, RelationsAndIsChooseTheSignedJumps) {
  struct {
    std::string item;
    // The opcode of the short jump that is taken when the item holds.
    std::uint8_t jump;
  } const cases[] = {
      {"3", 0x74},    {"= 3", 0x74},    {"IS = 3", 0x74}, {"<> 3", 0x75}, {"IS < 3", 0x7C},
      {"<= 3", 0x7E}, {"IS > 3", 0x7F}, {">= 3", 0x7D},   {"=< 3", 0x7E}, {"=> 3", 0x7D},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const testing::CompiledProgram compiled = compile({"10 SELECT A%", "20 CASE " + c.item, "30 END SELECT"});
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    // Only the jump opcode varies. Its operand 3 steps over the JMP to the next case, and that JMP
    // has displacement 0 because the body is empty and END SELECT follows at once.
    const Bytes expected = {0xA1, lo(kA), hi(kA), 0x50,   0xB8, 0x03, 0x00, 0x8B, 0xEC,
                            0x39, 0x46,   0x00,   c.jump, 0x03, 0xE9, 0x00, 0x00, 0x58};
    EXPECT_EQ(compiled.code(), expected);
  }
}

// The stack holds the address of the string variable, not its text. Each item pops it into DI and
// pushes it straight back, so it is still there for the next item and for the final POP AX.
TEST(SelectCase, StringSelectorReloadsItsAddressForEveryItem) {
  const testing::CompiledProgram compiled = compile({"10 SELECT A$", "20 CASE \"X\"", "30 END SELECT"});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  const Bytes code = compiled.code();
  // The size is asserted first because the lines below index and slice the code.
  ASSERT_EQ(code.size(), 25u);
  // The entry is read from the result instead of taken from kMain, because the literal stored
  // before it moves it.
  const std::uint16_t main = compiled.main_entry;
  const std::uint16_t literal = std::uint16_t(main - 2);  // the counted "X", just before MainEntry
  // Of the first instruction only the opcode is compared; its two address bytes are left out of
  // the comparison.
  const Bytes tail(code.begin() + 3, code.end());
  EXPECT_EQ(code[0], 0xBE);                                 // MOV SI,A$
  Bytes expected = {0x56, 0xBE, lo(literal), hi(literal)};  // PUSH SI; MOV SI,"X"
  auto call = [&](std::uint16_t target) {
    // The expected bytes begin after the 3-byte MOV SI, so the next call lies at main + 3 plus
    // what has been collected so far. Calls must therefore be appended in code order.
    const Bytes bytes = call_at(std::uint16_t(main + 3 + expected.size()), target);
    expected.insert(expected.end(), bytes.begin(), bytes.end());
  };
  call(code::CopyCodeToSecond);
  expected.insert(expected.end(), {0x5F, 0x57, 0xB3, 0x06});  // POP DI; PUSH DI; MOV BL,2 x (3 x 1 + 0)
  call(code::StringEqual);
  // OR AX,AX; JNE body; JMP next case; END SELECT: POP AX
  expected.insert(expected.end(), {0x0B, 0xC0, 0x75, 0x03, 0xE9, 0x00, 0x00, 0x58});
  EXPECT_EQ(tail, expected);
}

// Nothing is pushed without a selector, so END SELECT emits no POP and the code ends with the
// body. The condition compares the variable in memory directly; JE skips the 3-byte JMP, and the
// JMP skips the 6-byte body.
TEST(SelectCase, SelectWithoutSelectorTakesAConditionLikeIf) {
  const testing::CompiledProgram compiled = compile({"10 SELECT", "20 CASE A% = 10", "30 A%=1", "40 END SELECT"});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  const Bytes expected = {
      0x81, 0x3E, lo(kA), hi(kA), 0x0A, 0x00,  // CMP WORD PTR [A%],10
      0x74, 0x03, 0xE9,   0x06,   0x00,        // JE +3; JMP next case (END SELECT)
      0xC7, 0x06, lo(kA), hi(kA), 0x01, 0x00,  // A%=1
  };
  EXPECT_EQ(compiled.code(), expected);
}

// The first item pops the selector from the stack into B. Loading a later value may change B, so
// each later item pushes B first and pops it again before comparing. Once an item has taken the
// selector off the stack, END SELECT has nothing left to remove, and the expected code ends with
// the JMP to the next case.
TEST(SelectCase, FloatingSelectorIsPoppedIntoBOnceAndPushedBackForLaterItems) {
  constexpr std::uint16_t kX = 0x0000;  // the first FloatArea variable
  const testing::CompiledProgram compiled = compile({"10 SELECT X!", "20 CASE 0, X!", "30 END SELECT"});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  std::uint16_t at = kMain;
  Bytes expected = {0xB8, lo(kX), hi(kX)};
  auto raw = [&](Bytes bytes) { expected.insert(expected.end(), bytes.begin(), bytes.end()); };
  // Works out each call's address from the bytes gathered so far, so the sequence has to be built
  // in order.
  auto call = [&](std::uint16_t target) {
    at = std::uint16_t(kMain + expected.size());
    const Bytes bytes = call_at(at, target);
    expected.insert(expected.end(), bytes.begin(), bytes.end());
  };
  call(code::LoadSingle);
  call(code::PushFloat);
  raw({0xB8, 0x00, 0x00});  // CASE 0: the value, then the selector into B
  call(code::IntegerToFloat);
  call(code::PopFloatB);
  call(code::FloatCompareBA);
  // The operand is a placeholder until the length of the second item is known.
  raw({0x74, 0x00});
  const std::size_t first_jump = expected.size();
  call(code::PushFloatB);  // CASE X!: the selector saved while the value is loaded
  raw({0xB8, lo(kX), hi(kX)});
  call(code::LoadSingle);
  call(code::PopFloatB);
  call(code::FloatCompareBA);
  raw({0x74, 0x03, 0xE9, 0x00, 0x00});
  // The first jump must pass the second item (five 3-byte instructions and a 2-byte jump) and the
  // 3-byte JMP, so the operand becomes 15 + 2 + 3 = 20.
  expected[first_jump - 1] = std::uint8_t(expected.size() - first_jump);
  EXPECT_EQ(compiled.code(), expected);
}

// A short jump reaches 127 bytes forward. When one item falls short of the body, the whole list is
// compiled again from its first token with long jumps, so even the last item, only 3 bytes from
// the body, takes the 5-byte form.
TEST(SelectCase, ItemsFarFromTheirBodyTakeTheLongJumpForm) {
  // 14 items: the first item's Jcc would need 13 x 10 + 3 = 133 bytes.
  std::string items = "1";
  for (int i = 2; i <= 14; ++i) items += ", " + std::to_string(i);
  const testing::CompiledProgram compiled = compile({"10 SELECT A%", "20 CASE " + items, "30 A%=0", "40 END SELECT"});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  const Bytes code = compiled.code();
  // In order: loading and pushing the selector, the 14 items, the JMP to the next case, the body
  // and the final POP AX, 196 bytes in all.
  ASSERT_EQ(code.size(), 4 + 14 * (8 + 5) + 3 + 6 + 1);
  // Each item: the compare, JNE +3 and JMP rel16 to the body, which lies after the JMP to
  // the next case.
  const std::size_t body = 4 + 14 * 13 + 3;
  for (std::size_t item = 0; item < 14; ++item) {
    SCOPED_TRACE(item);
    const std::size_t jump = 4 + item * 13 + 8;
    // The condition is inverted: JNE skips the 3-byte JMP when the item fails, and an item that
    // holds falls into it.
    EXPECT_EQ(code[jump], 0x75);
    EXPECT_EQ(code[jump + 1], 0x03);
    EXPECT_EQ(code[jump + 2], 0xE9);
    // The displacement counts from the end of the 5-byte jump pair. The body starts at 189, so the
    // first item, whose pair starts at 12, needs 189 - 17 = 172, and the last needs 3.
    EXPECT_EQ(std::uint16_t(code[jump + 3] | code[jump + 4] << 8), std::uint16_t(body - (jump + 5)));
  }
  // 13 items still reach their body with the short form: 12 x 10 + 3 = 123 bytes.
  std::string fewer = "1";
  for (int i = 2; i <= 13; ++i) fewer += ", " + std::to_string(i);
  const testing::CompiledProgram near = compile({"10 SELECT A%", "20 CASE " + fewer, "30 END SELECT"});
  ASSERT_EQ(near.outcome, CompileOutcome::kDone) << near.screen();
  EXPECT_EQ(near.code().size(), 4 + 13 * 10 + 3 + 1);
  EXPECT_EQ(near.code()[4 + 8], 0x74);
  EXPECT_EQ(near.code()[4 + 9], 12 * 10 + 3);
}

// These programs check behaviour where the byte tests check encoding. Output mostly ends in a
// semicolon, so the screen text lists the chosen cases in order: nzdd comes from -5, 0, 7 and 40,
// where 0 also satisfies <= 9 but CASE 0 stands first.
TEST(SelectCase, ProgramsChooseTheirCase) {
  struct {
    const char* what;
    std::vector<std::string> program;
    std::string screen;
  } const cases[] = {
      {"CASE 1, 2 and CASE ELSE",
       {"10 I%=0", "20 A%=I%: GOSUB 100: I%=I%+1: IF I%<4 THEN 20", "30 END", "100 SELECT A%", "110 CASE 1, 2",
        "120 PRINT \"a\";", "130 CASE ELSE", "140 PRINT \"e\";", "150 END SELECT", "160 RETURN"},
       "eaae"},
      {"relations with IS, the first case that holds wins",
       {"10 A%=-5: GOSUB 100: A%=0: GOSUB 100: A%=7: GOSUB 100: A%=40: GOSUB 100: END", "100 SELECT CASE A%",
        "110 CASE IS < 0", "120 PRINT \"n\";", "130 CASE 0", "140 PRINT \"z\";", "150 CASE <= 9, 40",
        "160 PRINT \"d\";", "170 END SELECT", "180 RETURN"},
       "nzdd"},
      {"no case holds and no ELSE",
       {"10 A%=3", "20 SELECT A%", "30 CASE 1", "40 PRINT \"one\"", "50 END SELECT", "60 PRINT \"after\""},
       "after"},
      {"SELECT without selector",
       {"10 A%=3", "20 SELECT", "30 CASE A% > 5", "40 PRINT \"big\"", "50 CASE A% > 2", "60 PRINT \"mid\"",
        "70 CASE ELSE", "80 PRINT \"small\"", "90 END SELECT"},
       "mid"},
      {"floating selector against integer and floating values",
       {"10 X#=2.5: GOSUB 100: X#=-1: GOSUB 100: X#=1E10: GOSUB 100: END", "100 SELECT X#", "110 CASE 2.5",
        "120 PRINT \"h\";", "130 CASE IS < 0, 7", "140 PRINT \"n\";", "150 CASE ELSE", "160 PRINT \"e\";",
        "170 END SELECT", "180 RETURN"},
       "hne"},
      {"string selector, a simple variable and an element",
       {"10 DIM N$(3)", "20 N$(2)=\"pear\": A$=\"fig\"", "30 SELECT A$", "40 CASE \"apple\", N$(2)", "50 PRINT \"x\";",
        "60 CASE IS > \"b\"", "70 PRINT \"g\";", "80 END SELECT", "90 SELECT N$(2)", "100 CASE A$", "110 PRINT \"x\";",
        "120 CASE \"pear\"", "130 PRINT \"p\";", "140 END SELECT"},
       "gp"},
      {"long lists of string literals and floating values, compiled again with the long jumps",
       {"10 A$=\"j\": GOSUB 100: A$=\"a\": GOSUB 100: A$=\"k\": GOSUB 100", "20 X!=9: GOSUB 200: X!=0: GOSUB 200: END",
        "100 SELECT A$", "110 CASE \"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\", \"h\", \"i\", \"j\"",
        "120 PRINT A$;", "130 CASE ELSE", "140 PRINT \"-\";", "150 END SELECT", "160 RETURN", "200 SELECT X!",
        "210 CASE 0, 1, 2, 3, 4, 5, 6, 7, 8, 9", "220 PRINT X!;", "230 END SELECT", "240 RETURN"},
       "ja- 9  0"},
      {"one line, CASE ELSE with its statement after ELSE",
       {"10 A%=3: SELECT A%: CASE 1: PRINT 1: CASE ELSE PRINT A%: END SELECT: PRINT \"!\""},
       " 3\n!"},
      {"every path through a SELECT leaves the stack as it found it, so RETURN finds its address",
       {"10 DIM N$(1): N$(1)=\"b\"",
        "20 GOSUB 100: A%=1: X!=1: A$=\"b\": GOSUB 100: PRINT \"ok\": END",
        "100 SELECT X!",
        "110 END SELECT",
        "120 SELECT A$",
        "130 END SELECT",
        "140 SELECT N$(1)",
        "150 END SELECT",
        "160 SELECT A%",
        "170 END SELECT",
        "200 SELECT X!",
        "210 CASE 1",
        "220 PRINT \"x\";",
        "230 END SELECT",
        "240 SELECT N$(1)",
        "250 CASE A$",
        "260 PRINT \"n\";",
        "270 END SELECT",
        "280 SELECT A%",
        "290 CASE 1",
        "300 PRINT \"a\";",
        "310 END SELECT",
        "320 RETURN"},
       "xnaok"},
      {"nested SELECTs, each with its own selector on the stack",
       {"10 A%=1: B%=2", "20 SELECT A%", "30 CASE 1", "40 SELECT B%", "50 CASE 2", "60 PRINT \"12\";", "70 END SELECT",
        "80 PRINT \"-\";", "90 CASE 2", "100 PRINT \"no\";", "110 END SELECT", "120 PRINT A%; B%"},
       "12- 1  2"},
  };
  // In the long lists each later string or floating item takes 17 bytes, so the first jump would
  // need 9 x 17 + 3 = 156 and the list is compiled twice. The second pass must start from the
  // saved record, or the first floating item would push B before the selector had been popped into
  // it. In the stack test a selector left behind would lie above the GOSUB return address, and
  // RETURN would take it instead.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(compile_and_run(c.program), c.screen);
  }
}

// CASE ELSE needs a pending jump from an earlier CASE, so it fails as the first case and also
// after another CASE ELSE, which leaves none pending. An open LONG FN hides the SELECT beneath it,
// because only the newest block may be closed. A string literal cannot be a selector, since only a
// variable or an element has an address worth keeping, and a shift operator is not a relation.
TEST(SelectCase, ErrorsOfSelectStatementsAtTheirLine) {
  struct {
    std::vector<std::string> program;
    std::string error;  // the message and the line it names
  } const cases[] = {
      {{"10 CASE 1"}, "Structure Error in Stmt 1 ,Line 1"},
      {{"10 PRINT", "20 END SELECT"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 SELECT A%", "20 CASE ELSE", "30 END SELECT"}, "Structure Error in Stmt 1 ,Line 2"},
      {{"10 SELECT A%", "20 CASE 1", "30 CASE ELSE", "40 CASE ELSE", "50 END SELECT"},
       "Structure Error in Stmt 1 ,Line 4"},
      {{"10 SELECT A%", "20 CASE 1", "30 LONG FN F%", "40 END SELECT"}, "Structure Error in Stmt 1 ,Line 4"},
      {{"10 SELECT", "20 CASE A%: END SELECT: CASE 2"}, "Structure Error in Stmt 3 ,Line 2"},
      {{"10 SELECT A%", "20 CASE \"X\"", "30 END SELECT"}, "Type Mismatch Error in Stmt 1 ,Line 2"},
      {{"10 SELECT A$", "20 CASE 1", "30 END SELECT"}, "Type Mismatch Error in Stmt 1 ,Line 2"},
      {{"10 SELECT \"X\"", "20 END SELECT"}, "Type Mismatch Error in Stmt 1 ,Line 1"},
      {{"10 SELECT A%", "20 CASE", "30 END SELECT"}, "Syntax Error in Stmt 1 ,Line 2"},
      {{"10 SELECT A%", "20 CASE << 2", "30 END SELECT"}, "Syntax Error in Stmt 1 ,Line 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.back());
    const testing::CompiledProgram compiled = compile(c.program, mode::kListErrors);
    EXPECT_EQ(compiled.outcome, CompileOutcome::kErrors);
    const std::string screen = compiled.screen();
    // The message only has to appear somewhere in the screen text, which is printed in full when
    // it does not.
    EXPECT_NE(screen.find(c.error), std::string::npos) << screen;
  }
  // A SELECT still open after the last line.
  const testing::CompiledProgram open = compile({"10 SELECT A%", "20 CASE 1"}, mode::kListErrors);
  // No statement is left to report this error at, so only the kind of message is checked and not
  // its line.
  EXPECT_EQ(open.outcome, CompileOutcome::kErrors);
  EXPECT_NE(open.screen().find("Structure"), std::string::npos) << open.screen();
}

}  // namespace
}  // namespace torvik::compiler
