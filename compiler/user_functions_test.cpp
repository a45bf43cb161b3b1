#include "compiler/user_functions.h"

#include <gtest/gtest.h>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"
#include "compiler/testing/statement_test_program.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

using testing::Bytes;
using testing::code_of;
using testing::hex;
using testing::LineCompiler;

constexpr std::uint16_t kStart = LineCompiler::kMainEntry;

std::string word_bytes(std::uint16_t word) { return hex(Bytes{std::uint8_t(word), std::uint8_t(word >> 8)}); }
// CALL from `at` to `target`.
std::string call_bytes(std::uint16_t at, std::uint16_t target) {
  return "E8 " + word_bytes(std::uint16_t(target - (at + 3)));
}

struct BytesCase {
  std::string setup;
  std::string text;
  std::string bytes;
};

// Integer variables from 05B4h in the order they first appear.
TEST(UserFunctionCode, DefinitionsJumpOverTheirEntryThatStoresTheArguments) {
  const BytesCase cases[] = {
      // JMP over; MOV [X%],AX; the expression; RET.
      {"X%=0", "DEF FN D%(X%)=X%*2", "E9 09 00 A3 B4 05 A1 B4 05 D1 E0 C3"},
      // The last argument from AX, the one before it from the stack.
      {"A%=0:B%=0", "DEF FN S%(A%,B%)=A%-B%", "E9 0F 00 A3 B6 05 58 A3 B4 05 A1 B4 05 2B 06 B6 05 C3"},
      {"", "DEF FN K%=42", "E9 04 00 B8 2A 00 C3"},
      {"", "DEF FN K&=-1", "E9 04 00 B8 FF FF C3"},
      // The default type: the function and its parameter are integers.
      {"", "DEF FN TWICE(V)=V+V", "E9 09 00 A3 B4 05 A1 B4 05 D1 E0 C3"},
  };
  for (const BytesCase& test : cases) {
    LineCompiler compiler;
    EXPECT_CODE(code_of(compiler, test.setup, test.text), test.bytes) << test.text;
  }
}

TEST(UserFunctionCode, FloatingParametersAreStoredByTheRunTimesStores) {
  namespace code = runtime::code;
  LineCompiler compiler;
  compiler.compile("DEF FN T%(X!,Y#,N%)=N%");
  // X! at FloatArea 0, Y# at 4, N% at 05B4h.
  const std::uint16_t entry = kStart + 3;
  EXPECT_CODE(hex(compiler.code()), "E9 19 00 A3 B4 05 " + call_bytes(entry + 3, code::PopFloatA) + " BF 04 00 " +
                                        call_bytes(entry + 9, code::StoreDouble) + " " +
                                        call_bytes(entry + 12, code::PopFloatA) + " BF 00 00 " +
                                        call_bytes(entry + 18, code::StoreSingle) + " A1 B4 05 C3");
}

TEST(UserFunctionCode, CallsPassTheLastArgumentInAxAndJumpWhenThereAreSeveral) {
  // One argument: CALL the entry.
  LineCompiler one;
  const std::string one_setup = "X%=0:Y%=0:DEF FN D%(X%)=X%*2";  // the entry at 15, the call at 24
  EXPECT_CODE(code_of(one, one_setup, "Y%=FN D%(7)"), "B8 07 00 " + call_bytes(kStart + 27, kStart + 15) + " A3 B6 05");

  // Two: the return address pushed, the first argument pushed, the last in AX, JMP.
  LineCompiler two;
  const std::string two_setup = "A%=0:B%=0:Y%=0:DEF FN S%(A%,B%)=A%-B%";  // the entry at 21, the call at 36
  const std::uint16_t after_jump = kStart + 36 + 14;
  EXPECT_CODE(code_of(two, two_setup, "Y%=FN S%(5,3)"),
              "B8 " + word_bytes(after_jump) + " 50 B8 05 00 50 B8 03 00 E9 " +
                  word_bytes(std::uint16_t(kStart + 21 - after_jump)) + " A3 B8 05");

  // None: no parentheses.
  LineCompiler none;
  EXPECT_CODE(code_of(none, "Y%=0:DEF FN K%=42", "Y%=FN K%"), call_bytes(kStart + 13, kStart + 9) + " A3 B4 05");

  // As a statement: the call alone.
  LineCompiler statement;
  EXPECT_CODE(code_of(statement, "DEF FN K%=42", "FN K%"), call_bytes(kStart + 7, kStart + 3));
}

// 1.5 as the IEEE double after a CALL LoadInlineDouble.
#define ONE_AND_A_HALF "00 00 00 00 00 00 F8 3F"

TEST(UserFunctionCode, FloatingArgumentsArePushedByTheRunTime) {
  // X# at FloatArea 0, then Y# at 8; N% at 05B4h. The entry at 3.
  LineCompiler compiler;
  compiler.compile("DEF FN H#(X#,N%)=X#*N%");
  const std::uint16_t call = std::uint16_t(LineCompiler::kMainEntry + compiler.code().size());
  // MOV AX,return; PUSH AX; 1.5; PushFloat; MOV AX,2; JMP entry; the store of Y#.
  const std::uint16_t after_jump = call + 4 + 11 + 3 + 3 + 3;
  const testing::CodeComparison code = testing::compare_code(
      compiler, "", "Y#=FN H#(1.5,2)",
      "B8 " + word_bytes(after_jump) + " 50 LoadInlineDouble " ONE_AND_A_HALF " PushFloat B8 02 00 E9 " +
          word_bytes(std::uint16_t(kStart + 3 - after_jump)) + " BF 08 00 StoreDouble");
  EXPECT_CODE(code.actual, code.expected);

  // An argument for a floating parameter is compiled in floating mode, as an assignment
  // would compile it (3/2 is 1.5 there); an integer result in a floating expression is
  // converted.
  LineCompiler one;
  const testing::CodeComparison converted =
      testing::compare_code(one, "C%=0:DEF FN Q%(X!)=1", "Y!=FN Q%(C%)",
                            "A1 B4 05 IntegerToFloat E8 ED FF IntegerToFloat BF 04 00 StoreSingle");
  EXPECT_CODE(converted.actual, converted.expected);
}

TEST(UserFunctionRun, FloatingFunctionsAndParametersComputeTheirValuesOnBothPaths) {
  for (const bool coprocessor : {true, false}) {
    EXPECT_EQ(
        testing::compile_and_run(
            {
                "10 DEF FN HYP#(A#, B#) = SQR(A# * A# + B# * B#)",
                "20 DEF FN AVG!(A!, B!, C!) = (A! + B! + C!) / 3",
                "30 DEF FN HALF#(X%) = X% / 2",
                "40 LONG FN POLY#(X#)",
                "50 P# = 2 * X# * X# - 3 * X#",
                "60 END FN = P# + 1",
                "70 DEF FN CUT%(X#, N%) = X# * N%",
                "80 PRINT FN HYP#(3, 4); FN AVG!(1, 2, 6); FN HALF#(3); FN POLY#(1.5); FN CUT%(2.25, 4)",
                "90 PRINT FN HYP#(FN AVG!(3, 3, 3), FN HALF#(8)); FN HALF#(FN CUT%(1.5, 2)) * 4; FN AVG!(1, 2, 3 / 2)",
                "100 FN POLY#(2): PRINT P#; A!; B!; C!; X#",
            },
            nullptr, coprocessor),
        " 5  3  1.5  1  9\n 5  6  1.5\n 2  1  2  1.5  2")
        << (coprocessor ? "with" : "without") << " the 8087";
  }
}

TEST(UserFunctionEntry, HoldsTheNameAfter88hTheEntryAndTheParameterTypesLastFirst) {
  LineCompiler compiler;
  compiler.compile("DEF FN AB%(X!,Y#)=1");
  const CompileState& s = compiler.compilation().state;
  // After X! and Y# (4 bytes each): the header (integer, function, 3 name bytes), 88h "AB",
  // the entry, the parameter count twice, Y#'s header, X!'s, then the table's end.
  const std::uint16_t function = layout::kSymbolRegion + 2 * 4;
  const std::uint16_t entry = kStart + 3;
  const Bytes expected = {0x13, 0x88, 'A', 'B', std::uint8_t(entry), std::uint8_t(entry >> 8), 2, 2, 0x61,
                          0,    0x41, 0,   0};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(s.byte(std::uint16_t(function + i)), expected[i]) << i;
  EXPECT_EQ(s.symbol_top, function + expected.size() - 1);
}

TEST(UserFunctionEntry, TheTableIsSearchedPastFunctions) {
  LineCompiler compiler;
  // Z% after a function entry is found again: the same address, the in-place increment.
  EXPECT_CODE(code_of(compiler, "DEF FN F%(A%,B%,C%)=1:Z%=5", "Z%=Z%+1"), "FF 06 BA 05");
  // Names are compared in their first 14 characters after the 88h byte.
  compiler.compile("DEF FN QQQQQQQQQQQQQQAB%=1");
  EXPECT_EQ(compiler.error_of("Y%=FN QQQQQQQQQQQQQQZZ%"), "");
  EXPECT_EQ(compiler.error_of("Y%=FN QQQQQQQQQQQQQZZZ%"), "Definition");
}

TEST(UserFunctionRun, ArgumentsReachTheirParametersInOrder) {
  LineCompiler compiler;
  compiler.compile("DEF FN S%(A%,B%)=A%-B%:DEF FN D%(X%)=X%*2:DEF FN P%(A%,B%,C%)=A%*100+B%*10+C%");
  compiler.compile("R1%=FN S%(10,3)*FN S%(2,7)");                // 7 * -5
  compiler.compile("R2%=FN S%(FN S%(9,4),FN D%(3))");            // calls inside the arguments: 5 - 6
  compiler.compile("R3%=FN P%(1,2,3)+FN P%(4,FN P%(0,0,5),6)");  // 123 + 456
  compiler.compile("R4%=FN D%(FN D%(FN D%(1)))");
  compiler.compile("DEF FN K%=42:FN K%:R5%=FN K%+FN D%(A%)");  // A% holds 4 from the last call of P%
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  const std::uint16_t first = 0x05B4 + 2 * 4;  // after A%, B%, X%, C%
  EXPECT_EQ(LineCompiler::integer_at(*run, first), -35);
  EXPECT_EQ(LineCompiler::integer_at(*run, first + 2), -1);
  EXPECT_EQ(LineCompiler::integer_at(*run, first + 4), 579);
  EXPECT_EQ(LineCompiler::integer_at(*run, first + 6), 8);
  EXPECT_EQ(LineCompiler::integer_at(*run, first + 8), 50);
}

TEST(UserFunctionRun, ParametersAreTheProgramsOwnVariables) {
  LineCompiler compiler;
  compiler.compile("X=5:DEF FN F(X)=X*2:Y=FN F(3):Z=X");
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05B6), 6);  // Y
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05B8), 3);  // Z: X is the parameter
}

TEST(UserFunctionErrors, ReportTheirMessages) {
  const std::pair<std::string, std::string> cases[] = {
      {"DEF FN A%=1:DEF FN A%=2", "ReDefinition"},
      {"DEF FN A%(X%)=1:LONG FN A%", "ReDefinition"},
      {"Y%=FN Q%(1)", "Definition"},
      {"FN Q%", "Definition"},
      {"DEF FN A%=1:Y%=FN A&", "Definition"},  // another type, another function
      {"DEF FN A%=1:Y%=FN A!", "Definition"},
      {"DEF FN F%(A%)=1:Y%=FN F%(\"X\")", "Type Mismatch"},
      {"DEF FN F!(A!)=1:Y%=FN F!(A$)", "Type Mismatch"},
      {"DEF FN F%(A%,B%,C%)=1:Y%=FN F%(1,2)", "Mismatch"},
      {"DEF FN F%(A%,B%,C%)=1:Y%=FN F%(1,2,3,4)", "Mismatch"},
      {"DEF FN F%(A%)=1:Y%=FN F%", "Mismatch"},
      {"DEF FN F%=1:Y%=FN F%(1)", "Mismatch"},
      {"DEF FN F%(A%)=1:Y%=FN F%(1", "')' Expected"},
      {"DIM A%(3):DEF FN F%(A%(1))=1", "Syntax"},
      {"DEF FN F%(A%", "')' Expected"},
      {"DEF FN F%(A%) 1", "'=' Expected"},
      {"DEF FN 1=1", "Variable"},
      {"DEF FN A$=1", "Type Mismatch"},
      {"DEF FN F%(A$)=1:Y%=FN F%(1)", "Type Mismatch"},
      {"DEF FN F$(A$)=A$:Y$=FN F$(LEFT$(A$,1))", "Type Mismatch"},
      {"DEF FN F%(A%)=1:Y$=FN F%(1)", "Type Mismatch"},
      {"DEF FN F$=\"A\":Y%=FN F$", "Type Mismatch"},
      {"END FN", "Structure"},
      {"END FN = 1", "Structure"},
      {"LONG PRINT", "Syntax"},
      {"LONG", "Syntax"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

// Each open LONG FN takes 5 bytes of the 1024-byte BlockStack; one more is "Out Of Memory"
// before its record is written past the stack, into the EmitHistory.
TEST(LongFunction, OpenBlocksFillTheBlockStack) {
  LineCompiler compiler;
  const CompileState& s = compiler.compilation().state;
  for (int i = 0; i < 204; ++i) compiler.compile("LONG FN F" + std::to_string(i) + "%");
  EXPECT_EQ(s.block_top, layout::kBlockStack + 204 * 5);
  EXPECT_EQ(compiler.error_of("LONG FN G%"), "Out Of Memory");
  EXPECT_EQ(s.block_top, layout::kBlockStack + 204 * 5);
  compiler.compile("END FN:END FN = 7");  // the newest two close
  EXPECT_EQ(s.block_top, layout::kBlockStack + 202 * 5);
}

TEST(LongFunction, BodyOverSeveralLinesEndsWithItsValueOrWithout) {
  EXPECT_EQ(testing::compile_and_run({
                "10 LONG FN SUM%(N%)",
                "20 T% = 0",
                "30 T% = T% + N%: N% = N% - 1: IF N% > 0 THEN 30",
                "40 END FN = T%",
                "50 LONG FN BUMP%",
                "60 C% = C% + 1",
                "70 END FN",
                "80 FN BUMP%: FN BUMP%",
                "90 PRINT FN SUM%(4); FN SUM%(100); C%",
            }),
            " 10  5050  2");
}

TEST(LongFunction, BlocksNestAndMustBeClosed) {
  EXPECT_EQ(testing::compile_and_run({
                "10 LONG FN WRAP%(N%)",
                "20 DEF FN TRIPLE%(M%) = M% * 3",
                "30 END FN = FN TRIPLE%(N%) + 1",
                "40 PRINT FN WRAP%(5); FN TRIPLE%(2)",
            }),
            " 16  6");
  const testing::CompiledProgram open = testing::compile({"10 LONG FN F%(N%)", "20 PRINT N%"}, mode::kListErrors);
  EXPECT_EQ(open.outcome, CompileOutcome::kErrors);
  EXPECT_NE(open.screen().find("Structure"), std::string::npos) << open.screen();
}

}  // namespace
}  // namespace torvik::compiler
