/*
 * Compiles short BASIC lines and checks them in two ways: the code tests compare the emitted bytes
 * with an expected listing, the run tests execute the program in an emulated PC and read integer
 * variables from its memory. A listing mixes hex bytes with run-time routine names, each name
 * standing for a 3-byte CALL. The cases that go through expect_cases() start from the declarations
 * in kSetup, so the addresses in their listings depend on its order and sizes. The last test
 * compares the messages of lines that must not compile.
 */
#include "compiler/floating_expressions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/control_flow.h"
#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::compare_code;
using testing::LineCompiler;

// A! at 0 and B# at 4 in the FloatArea, C% at 05B4h; D!(10) at paragraph 0 of the
// ArrayArea (3 paragraphs), H#(9000) (72,008 bytes: huge) at 3, G!(200,200) at 1198h.
constexpr const char* kSetup = "DIM A!,B#,C%,D!(10),H#(9000),G!(200,200)";
// The constants' doubles as the code carries them.
#define ONE "00 00 00 00 00 00 F0 3F"
// Bytes go from lowest to highest: 2.0 is 4000000000000000h. As macros they join the string
// literals beside them at compile time.
#define TWO "00 00 00 00 00 00 00 40"
#define SEVEN "00 00 00 00 00 00 1C 40"

struct CodeCase {
  std::string text;
  std::string code;  // hex bytes and run-time routines by name
  CompileOptions options = {};
};

void expect_cases(std::span<const CodeCase> cases) {
  for (const CodeCase& test : cases) {
    // A new compiler for each case, so variables, code position and options of one case do not
    // reach the next.
    LineCompiler compiler(test.options);
    const auto [actual, expected] = compare_code(compiler, kSetup, test.text, test.code);
    EXPECT_CODE(actual, expected) << test.text;
  }
}

TEST(FloatingCode, ConstantsVariablesAndConversionsAtTheEndOfAnExpression) {
  // In the listings B8 loads AX with a constant, BF loads DI, A1 and A3 move AX from and to
  // memory, and 93 swaps AX and BX. For the integer C%=7/2 the 7 goes to BX and 2 to AX, the swap
  // puts 7 in AX and 2 in BX, 99 extends the sign into DX and F7 FB divides, giving 3. The lowest
  // byte of .1 is 9A, not 99, because its endless fraction is rounded up.
  const CodeCase cases[] = {
      {"A!=1.5", "LoadInlineDouble 00 00 00 00 00 00 F8 3F BF 00 00 StoreSingle"},
      {"B#=0", "LoadZero BF 04 00 StoreDouble"},
      {"B#=-0.0", "LoadZero BF 04 00 StoreDouble"},
      {"B#=-2.5", "LoadInlineDouble 00 00 00 00 00 00 04 C0 BF 04 00 StoreDouble"},
      {"B#=1E3", "LoadInlineDouble 00 00 00 00 00 40 8F 40 BF 04 00 StoreDouble"},
      {"B#=1 E 3", "LoadInlineDouble 00 00 00 00 00 40 8F 40 BF 04 00 StoreDouble"},
      {"B#=1D3#", "LoadInlineDouble 00 00 00 00 00 40 8F 40 BF 04 00 StoreDouble"},
      {"B#=.1", "LoadInlineDouble 9A 99 99 99 99 99 B9 3F BF 04 00 StoreDouble"},
      {"B#=7!", "LoadInlineDouble " SEVEN " BF 04 00 StoreDouble"},
      // "&" forms and "%" constants are integers, converted.
      {"B#=5%", "B8 05 00 IntegerToFloat BF 04 00 StoreDouble"},
      {"B#=&H10", "B8 10 00 IntegerToFloat BF 04 00 StoreDouble"},
      {"B#=C%", "A1 B4 05 IntegerToFloat BF 04 00 StoreDouble"},
      {"A!=B#", "B8 04 00 LoadDouble BF 00 00 StoreSingle"},
      {"B#=-A!", "B8 00 00 LoadSingle FloatNegate BF 04 00 StoreDouble"},
      {"C%=A!", "B8 00 00 LoadSingle FloatToInteger A3 B4 05"},
      // A floating group inside an integer expression is converted once.
      {"C%=(B#+1)", "B8 04 00 LoadDouble PushFloat LoadInlineDouble " ONE " FloatAdd FloatToInteger A3 B4 05"},
      // The assignment to a floating variable compiles in floating mode, but a group
      // inside it is typed on its own.
      {"B#=7/2",
       "LoadInlineDouble " SEVEN " PushFloat LoadInlineDouble " TWO " PopFloatB FloatDivide BF 04 00 StoreDouble"},
      {"B#=(7/2)", "B8 07 00 93 B8 02 00 93 99 F7 FB IntegerToFloat BF 04 00 StoreDouble"},
      // Integer optimisation: / is the integer quotient, \ the floating one.
      {"C%=7/2", "B8 07 00 93 B8 02 00 93 99 F7 FB A3 B4 05"},
      {"C%=7\\2",
       "LoadInlineDouble " SEVEN " PushFloat LoadInlineDouble " TWO " PopFloatB FloatDivide FloatToInteger A3 B4 05"},
      {"C%=7/2",
       "LoadInlineDouble " SEVEN " PushFloat LoadInlineDouble " TWO " PopFloatB FloatDivide FloatToInteger A3 B4 05",
       {.optimize_as_integer = false}},
  };
  expect_cases(cases);
}

TEST(FloatingCode, EveryOperatorCallsItsRoutine) {
  // Puts A! on the stack and 2 in the accumulator, the state in which each operator's routines are
  // called.
  const char* kLeft = "B8 00 00 LoadSingle PushFloat LoadInlineDouble " TWO;
  const std::pair<std::string, std::string> operators[] = {
      {"+", "FloatAdd"},  // + and - take the left operand off the stack themselves
      {"-", "FloatSubtract"},
      {"*", "PopFloatB FloatMultiply"},
      {"/", "PopFloatB FloatDivide"},
      {"\\", "PopFloatB FloatDivide"},
      {" MOD ", "PopFloatB FloatModulo"},
      {" AND ", "PopFloatB FloatAnd"},
      {" OR ", "PopFloatB FloatOr"},
      {" XOR ", "PopFloatB FloatXor"},
      {"^", "PopFloatB FloatPower"},
      {"[", "PopFloatB FloatPower"},
      {"<", "PopFloatB FloatLess"},
      {"=", "PopFloatB FloatEqual"},
      {"<=", "PopFloatB FloatLessEqual"},
      {"=<", "PopFloatB FloatLessEqual"},
      {">", "PopFloatB FloatGreater"},
      {"<>", "PopFloatB FloatNotEqual"},
      {"><", "PopFloatB FloatNotEqual"},
      {">=", "PopFloatB FloatGreaterEqual"},
      {"<<", "PopFloatB FloatShiftLeft"},
      {">>", "PopFloatB FloatShiftRight"},
  };
  std::vector<CodeCase> cases;
  // The operator goes between A! and 2: for "=" the line is B#=A!=2, where the first = assigns and
  // the second compares.
  for (const auto& [op, calls] : operators)
    cases.push_back({"B#=A!" + op + "2", std::string(kLeft) + " " + calls + " BF 04 00 StoreDouble"});
  // Precedence and the left-to-right order of the power.
  cases.push_back({"B#=A!+2*C%",
                   "B8 00 00 LoadSingle PushFloat LoadInlineDouble " TWO
                   " PushFloat A1 B4 05 IntegerToFloat PopFloatB FloatMultiply FloatAdd BF 04 00 StoreDouble"});
  // The first FloatPower comes before C% is loaded, so the line means (A!^2)^C%.
  cases.push_back({"B#=A!^2^C%", std::string(kLeft) +
                                     " PopFloatB FloatPower PushFloat A1 B4 05 IntegerToFloat PopFloatB FloatPower"
                                     " BF 04 00 StoreDouble"});
  cases.push_back({"B#=NOT C%", "A1 B4 05 F7 D0 IntegerToFloat BF 04 00 StoreDouble"});
  expect_cases(cases);
}

TEST(FloatingCode, IntegerShiftsCallTheRunTimeWithTheValueInBxAndTheCountInAx) {
  // The left operand is computed into AX and 93 swaps it into BX, which frees AX for the count. In
  // the third case 40 is the one-byte increment of AX that adds the 1.
  const CodeCase cases[] = {
      {"C%=5>>1", "B8 05 00 93 B8 01 00 IntegerShiftRight A3 B4 05"},
      {"C%=C%<<C%", "A1 B4 05 93 A1 B4 05 IntegerShiftLeft A3 B4 05"},
      {"C%=(C%+1)<<2", "A1 B4 05 40 93 B8 02 00 IntegerShiftLeft A3 B4 05"},
  };
  expect_cases(cases);
}

TEST(FloatingCode, ElementsOfSingleDoubleAndHugeArrays) {
  // The shift multiplies the index by the element size, 3 << 2 = 12 for D!(3), and BA loads the
  // array's paragraph into DX. Sizes give the later addresses: D! has 11 * 4 = 44 bytes, 3
  // paragraphs; H# has 9001 * 8 = 72,008 bytes, 4501 paragraphs, so G! starts at 3 + 4501 = 4504 =
  // 1198h. In H#(3)=A! 52 and 50 push DX and AX before the value, and 5F and 5A pop DI and DX
  // after it.
  const CodeCase cases[] = {
      {"B#=D!(3)", "B8 03 00 B1 02 D3 E0 BA 00 00 LoadSingleElement BF 04 00 StoreDouble"},
      {"D!(3)=A!", "B8 03 00 B1 02 D3 E0 50 B8 00 00 LoadSingle 5F BA 00 00 StoreSingleElement"},
      {"D!(C%)=1", "A1 B4 05 B1 02 D3 E0 50 LoadInlineDouble " ONE " 5F BA 00 00 StoreSingleElement"},
      {"B#=H#(3)", "B8 03 00 BB 08 00 IndexStartProduct B9 03 00 IndexSplit LoadDoubleElement BF 04 00 StoreDouble"},
      {"H#(3)=A!",
       "B8 03 00 BB 08 00 IndexStartProduct B9 03 00 IndexSplit 52 50 B8 00 00 LoadSingle 5F 5A"
       " StoreDoubleElement"},
      // Row-major: (1 * 201 + 2) * 4.
      {"B#=G!(1,2)",
       "B8 01 00 BB C9 00 IndexSetAndMultiply B8 02 00 IndexAdd BB 04 00 IndexMultiply"
       " B9 98 11 IndexSplit LoadSingleElement BF 04 00 StoreDouble"},
  };
  expect_cases(cases);
}

TEST(FloatingCode, FunctionsChooseTheirEntryByArgumentAndContext) {
  // FRAC of an integer is 0 whatever its value, yet its argument's code stays in front of
  // LoadZero. ABS works in floating point even on an integer, which carries the whole sum
  // ABS(C%)+C% into floating mode. For INP, 92 moves the port to DX, EC reads a byte into AL and
  // 2A E4 clears AH, so the result is 0 to 255.
  const CodeCase cases[] = {
      // FIX, INT and CINT: nothing for an integer in integer mode, the conversions across
      // modes, the truncation for floating values.
      {"C%=INT(C%)", "A1 B4 05 A3 B4 05"},
      {"C%=CINT(A!)", "B8 00 00 LoadSingle FloatToInteger A3 B4 05"},
      {"B#=INT(C%)", "A1 B4 05 IntegerToFloat BF 04 00 StoreDouble"},
      {"B#=FIX(A!)", "B8 00 00 LoadSingle FloatTruncate BF 04 00 StoreDouble"},
      {"B#=SQR(C%)", "A1 B4 05 IntegerToFloat FloatSqr BF 04 00 StoreDouble"},
      {"B#=SIN(A!)", "B8 00 00 LoadSingle FloatSin BF 04 00 StoreDouble"},
      {"C%=SGN(C%)", "A1 B4 05 IntegerSign A3 B4 05"},
      {"C%=SGN(A!)", "B8 00 00 LoadSingle FloatSign FloatToInteger A3 B4 05"},
      {"B#=ABS(C%)", "A1 B4 05 IntegerToFloat FloatAbs BF 04 00 StoreDouble"},
      {"C%=ABS(C%)+C%",
       "A1 B4 05 IntegerToFloat FloatAbs PushFloat A1 B4 05 IntegerToFloat FloatAdd FloatToInteger"
       " A3 B4 05"},
      {"B#=ABS(A!)", "B8 00 00 LoadSingle FloatAbs BF 04 00 StoreDouble"},
      {"B#=FRAC(C%)", "A1 B4 05 LoadZero BF 04 00 StoreDouble"},
      {"C%=RND(10)", "B8 0A 00 Random A3 B4 05"},
      {"B#=RND(A!)", "B8 00 00 LoadSingle FloatToInteger Random IntegerToFloat BF 04 00 StoreDouble"},
      {"C%=INP(C%)", "A1 B4 05 92 EC 2A E4 A3 B4 05"},
      {"B#=INP(&H60)", "B8 60 00 92 EC 2A E4 IntegerToFloat BF 04 00 StoreDouble"},
      {"C%=MAYBE", "Maybe A3 B4 05"},
      {"B#=MAYBE", "Maybe IntegerToFloat BF 04 00 StoreDouble"},
  };
  expect_cases(cases);
}

TEST(FloatingCode, ConditionsAndPrintKeepTheNaturalType) {
  // 75 03 skips the 3-byte jump E9 when the condition is true; the jump's distance is still 00 00,
  // waiting for the end of the line to be known. C7 06 stores 1 in C%. An integer condition is
  // tested with 0B C0, which ORs AX with itself to set the flags.
  const CodeCase cases[] = {
      // The float-to-integer conversion is taken back for the truth test.
      {"IF A! THEN C%=1", "B8 00 00 LoadSingle FloatZeroTest 75 03 E9 00 00 C7 06 B4 05 01 00"},
      {"IF A!>1 THEN C%=1", "B8 00 00 LoadSingle PushFloat LoadInlineDouble " ONE
                            " PopFloatB FloatGreater FloatZeroTest 75 03 E9 00 00 C7 06 B4 05 01 00"},
      // INT in integer mode converts its argument: that is no conversion of the condition.
      {"IF INT(A!) THEN C%=1", "B8 00 00 LoadSingle FloatToInteger 0B C0 75 03 E9 00 00 C7 06 B4 05 01 00"},
      {"PRINT A!", "B8 00 00 LoadSingle PrintFloat NewLine"},
      {"PRINT C%;A!+1",
       "A1 B4 05 PrintInteger B8 00 00 LoadSingle PushFloat LoadInlineDouble " ONE " FloatAdd PrintFloat NewLine"},
      {"PRINT 7\\2", "LoadInlineDouble " SEVEN " PushFloat LoadInlineDouble " TWO " PopFloatB FloatDivide PrintFloat"
                     " NewLine"},
      {"PRINT INT(A!)", "B8 00 00 LoadSingle FloatToInteger PrintInteger NewLine"},
  };
  expect_cases(cases);
}

// A PRINT item that begins with FN is a numeric item when the function is numeric.
TEST(FloatingCode, APrintItemWithAUserFunctionPrintsItsNumber) {
  const std::pair<std::string, std::string> cases[] = {
      {"PRINT FN SQ#(1.5)", "PrintFloat NewLine"},
      {"PRINT FN SQ#(2)+1", "FloatAdd PrintFloat NewLine"},
      {"PRINT FN N%(1)", "PrintInteger NewLine"},
      {"PRINT FN N%(1)*1.5", "PopFloatB FloatMultiply PrintFloat NewLine"},
  };
  for (const auto& [text, tail] : cases) {
    LineCompiler compiler;
    compiler.compile("DEF FN SQ#(X#)=X#*X#:DEF FN N%(X%)=X%+1");
    const std::string code = testing::code_of(compiler, "", text);
    // Each name in the tail is a 3-byte CALL and there is one more name than blanks: "FloatAdd
    // PrintFloat NewLine" is 9 bytes, or 26 characters of hex text with blanks between the bytes.
    const std::size_t tail_bytes = 3 * std::size_t(std::count(tail.begin(), tail.end(), ' ') + 1);
    // A near CALL holds the distance to its target, so the expected bytes depend on the address
    // where the tail begins.
    const auto tail_start = std::uint16_t(LineCompiler::kMainEntry + compiler.code().size() - tail_bytes);
    EXPECT_CODE(code.substr(code.size() - (3 * tail_bytes - 1)), testing::expected_code(tail_start, tail)) << text;
  }
}

// Floating expressions run in the emulated PC, their values stored into integer variables
// (truncated toward zero) so that both arithmetic paths give the same numbers.
TEST(FloatingRun, ExpressionsComputeWhatTheyMean) {
  struct Case {
    std::string expression;
    int expected;
  };
  // The result is truncated and kept in 16 bits: 40000.5 becomes 40000 - 65536 = -25536, but 1E10
  // gives 0, not its low 16 bits (58368). 7\2*10 is 3.5 * 10 = 35, while the group in (7/2)*10 is
  // the integer 3, so 30. AND, OR and XOR truncate their operands (6 AND 3 = 2); << keeps the
  // fraction of its left one (1.5 * 4 = 6). NOT takes in the whole sum: NOT 8192 is -8193, whereas
  // (NOT 8192)+.5 would truncate to -8192.
  const Case cases[] = {
      {"7\\2*10", 35},
      {"(7/2)*10", 30},
      {"10/4*4", 8},
      {"10\\4*4", 10},
      {"1.5+2.25", 3},
      {"-2.5*2", -5},
      {"-(1.5+2)*2", -6},
      {"2^10", 1024},
      {"0^0", 1},
      {"0^2", 0},
      {"(-2)^3", -8},
      {"3^2=9", -1},
      {"2[3", 8},
      {"7.5 MOD 2", 1},
      {"6.9 AND 3", 2},
      {"2.5 OR 4", 6},
      {"6 XOR 3.5", 5},
      {"1.5<<2", 6},
      {"12>>2.5", 3},
      {"1.5<2.5", -1},
      {"2.5<=1.5", 0},
      {"1.5=1.5", -1},
      {"1.5<>1.5", 0},
      {"40000.5", -25536},
      {"1E10", 0},
      {"A!*4", 1},
      {"B#*3+.5", 1},
      {"D!(3)*2", 2},
      {"H#(8192)", 7},
      {"H#(C%)*2", 15},
      {"SQR(16)", 4},
      {"SQR(-4)", 2},
      {"INT(-2.5)", -2},
      {"FIX(-2.5)", -2},
      {"CINT(2.9)", 2},
      {"SGN(-3.5)", -1},
      {"ABS(-7.5)", 7},
      {"ABS(C%-9000)", 808},
      {"ABS(-32768)/2", 16384},
      {"FRAC(2.75)*100", 75},
      {"LOG(1)", 0},
      {"EXP(0)", 1},
      {"SIN(0)", 0},
      {"INT(ATN(1)*4000)", 3141},
      {"INT(SQR(2)*1000)", 1414},
      {"INT(EXP(1)*1000)", 2718},
      {"INT(LOG(10)*1000)", 2302},
      {"1/0>1E300", -1},
      {"LOG(0)<-1E300", -1},
      {"RND(1)+RND(1.5)", 2},
      {"G!(1,H#(2))*2", 19},
      {"G!(H#(1)-1,H#(H#(1)))*2", 19},
      {"C%+.5", 8192},
      {"NOT C%+.5", -8193},
      {"(B#+1)*3", 3},
  };
  LineCompiler compiler;
  compiler.compile(kSetup);
  // H#(8192) lies 65,536 bytes into its array, so reaching it needs more than a 16-bit offset.
  // H#(1) = 2 and H#(2) = 3 serve as indexes: G!(H#(1)-1,H#(H#(1))) is G!(1,3) = 9.5, doubled to
  // 19.
  compiler.compile("A!=.25:B#=1/3:D!(3)=1.25:H#(8192)=7.5:C%=8192:H#(2)=3:H#(1)=2:G!(1,3)=9.5");
  std::vector<std::uint16_t> results;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "R" + std::to_string(i) + "%";
    compiler.compile(name + "=" + cases[i].expression);
    // The new variable took the last 2 bytes of the low data, so its address is the mark less 2.
    // It has to be noted before the next line adds another variable.
    results.push_back(compiler.symbols().marks().low_data - 2);
  }
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(LineCompiler::integer_at(*run, results[i]), cases[i].expected) << cases[i].expression;
}

TEST(FloatingRun, ConditionsTestTheFloatingValue) {
  LineCompiler compiler;
  compiler.compile("A!=.5:B#=0:R%=0:S%=0:T%=0:U%=0");
  // Each IF on a line of its own: the line's end is where its jump goes.
  for (const char* line : {"IF A! THEN R%=1", "IF B# THEN S%=1", "IF INT(A!) THEN T%=1" /* INT(.5) is 0 */,
                           "IF A!>.25 AND B#<1 THEN U%=1"}) {
    compiler.compile(line);
    resolve_pending_ifs(compiler.compilation());
  }
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  // R%, S%, T% and U% were created last and in this order, 2 bytes each, and the IF lines use no
  // new variables, so R% starts 8 bytes below the mark. A! = .5 must count as true, which a test
  // of the truncated value would miss.
  const std::uint16_t first = compiler.symbols().marks().low_data - 8;
  EXPECT_EQ(LineCompiler::integer_at(*run, first), 1);
  EXPECT_EQ(LineCompiler::integer_at(*run, first + 2), 0);
  EXPECT_EQ(LineCompiler::integer_at(*run, first + 4), 0);
  EXPECT_EQ(LineCompiler::integer_at(*run, first + 6), 1);
}

TEST(FloatingErrors, ReportTheirMessages) {
  // A "+" is taken before a number or "&" but not before A!; a bare "&" has no digits to read; and
  // C%=A$=5 compares a string with a number.
  const std::pair<std::string, std::string> cases[] = {
      {"C%=\"X\"", "Type Mismatch"},
      {"A!=\"X\"", "Type Mismatch"},
      {"C%=1+A$", "Type Mismatch"},
      {"A!=A$", "Type Mismatch"},
      {"C%=SQR(\"X\")", "Type Mismatch"},
      {"C%=SQR(CHR$(1))", "Type Mismatch"},
      {"C%=A$=5", "Type Mismatch"},
      {"C%=SQR(1,2)", "')' Expected"},
      {"C%=SQR()", "Syntax"},
      {"C%=SQR", "'(' Expected"},
      {"C%=SIN 1", "'(' Expected"},
      {"A!=*2", "Syntax"},
      {"A!=+A!", "Syntax"},
      {"A!=2^", "Syntax"},
      {"A!=&", "Syntax"},
      {"A!=LEN(A!)", "Type Mismatch"},
      {"PRINT A$+1", "Type Mismatch"},
      {"PRINT CHR$(\"A\")", "Type Mismatch"},
      {"PRINT 1+A$", "Type Mismatch"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

}  // namespace
}  // namespace torvik::compiler
