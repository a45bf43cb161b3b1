#include "compiler/expressions.h"

#include <gtest/gtest.h>

#include "compiler/testing/line_compiler.h"
#include "compiler/type_scan.h"

namespace torvik::compiler {
namespace {

using testing::code_of;
using testing::LineCompiler;

// A%, B%, C% as the first three integer variables with four file buffers: 05B4h, 05B6h, 05B8h.
struct BytesCase {
  std::string text;
  std::string bytes;  // the statement's code, after `setup`
  std::string setup = "A%=0:B%=0:C%=0";
};

TEST(ExpressionCode, AssignmentsCompileToTheBytesOfTheEmissionRules) {
  const BytesCase cases[] = {
      {"A%=5", "C7 06 B4 05 05 00"},
      {"LET A%=5", "C7 06 B4 05 05 00"},
      {"A%=A%+1", "FF 06 B4 05"},
      {"A%=A%+200", "81 06 B4 05 C8 00"},
      {"A%=A%-3", "83 06 B4 05 FD"},
      {"A%=B%+C%", "A1 B6 05 03 06 B8 05 A3 B4 05"},
      {"A%=B%*8", "A1 B6 05 B1 03 D3 E0 A3 B4 05"},
      {"A%=2+3", "B8 02 00 05 03 00 A3 B4 05"},  // no constant folding
      {"A%=-5", "C7 06 B4 05 FB FF"},
      {"A%=-B%", "A1 B6 05 F7 D8 A3 B4 05"},
      {"A%=NOT B%", "A1 B6 05 F7 D0 A3 B4 05"},
      {"A%=B%/C%", "A1 B6 05 93 A1 B8 05 93 99 F7 FB A3 B4 05"},
      {"A%=B% MOD C%", "A1 B6 05 93 A1 B8 05 93 99 F7 FB 92 A3 B4 05"},
      {"A%=B% AND 6", "A1 B6 05 93 B8 06 00 23 C3 A3 B4 05"},
      {"A%=B%<C%", "A1 B6 05 93 A1 B8 05 3B D8 B8 00 00 7D 01 48 A3 B4 05"},
      {"A%=B%>=C%", "A1 B6 05 93 A1 B8 05 3B D8 B8 00 00 7C 01 48 A3 B4 05"},
      {"A%=B%=<C%", "A1 B6 05 93 A1 B8 05 3B D8 B8 00 00 7F 01 48 A3 B4 05"},
      {"A%=B%><C%", "A1 B6 05 93 A1 B8 05 3B D8 B8 00 00 74 01 48 A3 B4 05"},
      {"A%=(B%+1)*C%", "A1 B6 05 40 93 A1 B8 05 F7 EB A3 B4 05"},
      {"A%=&HFF", "C7 06 B4 05 FF 00"},
      {"A%=&hff", "C7 06 B4 05 FF 00"},
      {"A%=&HABCD", "C7 06 B4 05 CD AB"},  // BCD and DEF are keywords the tokenizer finds there
      {"A%=&HDEF0", "C7 06 B4 05 F0 DE"},
      {"A%=&O17", "C7 06 B4 05 0F 00"},
      {"A%=&X101", "C7 06 B4 05 05 00"},
      {"A%=&10", "C7 06 B4 05 10 00"},
      {"A%=+7%", "C7 06 B4 05 07 00"},
      {"A%=1 2 3", "C7 06 B4 05 7B 00"},
      {"A%=40000", "C7 06 B4 05 40 9C"},  // the 16-bit pattern
      {"A%=-32768", "C7 06 B4 05 00 80"},
      {"A&=B&", "A1 B8 05 A3 B4 05", "A&=0:B&=0"},  // "&" variables take 4 bytes, use 2
  };
  for (const BytesCase& test : cases) {
    LineCompiler compiler;
    EXPECT_CODE(code_of(compiler, test.setup, test.text), test.bytes) << test.text;
  }
}

TEST(ExpressionCode, AStatementNeverSharesAPeepholeWithThePreviousOne) {
  LineCompiler compiler;
  EXPECT_CODE(code_of(compiler, "A%=0:B%=0:C%=0", "A%=B%:C%=C%+1"), "A1 B6 05 A3 B4 05 FF 06 B8 05");
}

TEST(ExpressionErrors, ReportTheirMessages) {
  const std::pair<std::string, std::string> cases[] = {
      {"A%==5", "Syntax"},
      {"A%=B%==C%", "Syntax"},
      {"A%=(1", "')' Expected"},
      {"A% 5", "Syntax"},
      {"A%=", "Syntax"},
      {"A%=*2", "Syntax"},
      {"A%=+B%", "Syntax"},
      {"A%=&", "Syntax"},
      {"A%=1 B%=2", "':' Expected"},
      {"5=A%", "Variable"},
      {"A%(1)=5", "No DIM"},
      {"A%=B%(1)", "No DIM"},
      {"A$=\"X\"+", "Variable"},  // a string term missing
      {"A%=B$=\"X\"", ""},        // a comparison is a number
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

TEST(ExpressionCode, OptimisationOffMakesSlashFloatingAndBackslashInteger) {
  CompileOptions options;
  options.optimize_as_integer = false;
  LineCompiler compiler(options);
  EXPECT_CODE(code_of(compiler, "A%=0", "A%=7\\2"), "B8 07 00 93 B8 02 00 93 99 F7 FB A3 B4 05");
  const std::string floating = code_of(compiler, "", "A%=7/2");
  EXPECT_EQ(floating.substr(0, 2), "E8") << floating;  // CALL LoadInlineDouble
}

// Integer expressions run in the emulated PC against what the operators mean.
TEST(ExpressionRun, IntegerOperatorsComputeWhatTheyMean) {
  struct Case {
    std::string expression;
    int expected;
  };
  const Case cases[] = {
      {"B%+C%", -4}, {"B%-C%", -10}, {"B%*C%", -21}, {"B%/C%", -2}, {"B% MOD C%", -1},
      {"C% MOD B%", 3}, {"-B%", 7}, {"NOT B%", 6}, {"B% AND C%", 1}, {"B% OR C%", -5},
      {"B% XOR C%", -6}, {"B%<C%", -1}, {"B%>C%", 0}, {"B%=B%", -1}, {"B%<>C%", -1},
      {"B%<=-7", -1}, {"C%>=4", 0}, {"2+3*4", 14}, {"(2+3)*4", 20}, {"20-3-2", 15},
      {"100/7/2", 7}, {"2*-3", -6}, {"1+2<3+1", -1}, {"1 OR 2 AND 4", 0}, {"5 AND NOT 0", 5},
      {"NOT 0 AND 5", -1}, {"NOT 1=2", -1},  // NOT takes the rest of the expression
      {"32767+1", -32768}, {"200*200", -25536}, {"40000", -25536}, {"&HFFFF+2", 1},
      {"B%*4", -28}, {"B%*1", -7}, {"C%-1", 2}, {"C%+C%", 6}, {"-(B%+C%)", 4},
  };
  LineCompiler compiler;
  compiler.compile("B%=-7:C%=3");
  std::vector<std::uint16_t> results;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "R" + std::to_string(i) + "%";
    compiler.compile(name + "=" + cases[i].expression);
    results.push_back(compiler.symbols().marks().low_data - 2);
  }
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(LineCompiler::integer_at(*run, results[i]), cases[i].expected) << cases[i].expression;
}

struct ScanCase {
  std::string expression;
  bool optimize;
  ExpressionMode mode;
};

TEST(TypeScan, DecidesTheModeFromTheTokensUpToTheExpressionsEnd) {
  constexpr auto kInt = ExpressionMode::kInteger, kFloat = ExpressionMode::kFloating;
  const ScanCase cases[] = {
      {"1+2", true, kInt},          {"1.5", true, kFloat},        {".5", true, kFloat},
      {"70000", true, kFloat},      {"65535", true, kInt},        {"40000", true, kInt},
      {"40000", false, kFloat},     {"32767", false, kInt},       {"1E3", true, kFloat},
      {"2D0", true, kFloat},        {"&HE", true, kInt},          {"&H1D", true, kInt},
      {"A!", true, kFloat},         {"A#+1", true, kFloat},       {"A%+A", true, kInt},
      {"(B#+1)", true, kInt},       {"(B#+1)", false, kFloat},    {"(1)", false, kFloat},
      {"7/2", true, kInt},          {"7/2", false, kFloat},       {"7\\2", true, kFloat},
      {"7\\2", false, kInt},        {"2^3", true, kFloat},        {"A[2", true, kFloat},
      {"1#", true, kFloat},         {"1!", true, kFloat},         {"A$", true, kInt},
      {"\"1.5\"", true, kInt},      {"SQR(4)", true, kFloat},     {"TIMER", true, kFloat},
      {"LEN(A$)", true, kInt},      {"INT(A!)", true, kInt},      {"X%(A!)", true, kInt},
      {"X!(1)", true, kFloat},      {"1, A!", true, kInt},        {"1; A!", true, kInt},
      {"1) + A!", true, kInt},      {"1 THEN A!", true, kInt},    {"1 TO A!", true, kInt},
      {"1 STEP A!", true, kInt},    {"1 NOT A!", true, kInt},     {"1: A!", true, kInt},
      {"1 PRINT A!", true, kInt},   {"FN A!", true, kFloat},      {"FN A%(B!)", true, kInt},
      {"MEM S", true, kInt},        {"1 ' A!", true, kInt},
  };
  for (const ScanCase& test : cases) {
    CompileOptions options;
    options.optimize_as_integer = test.optimize;
    options.default_type = 0;
    LineCompiler compiler(options);
    Compilation& c = compiler.compilation();
    const program::TokenizedLine line = program::tokenize_line("?" + test.expression, 10, 0, {});
    ASSERT_TRUE(line.ok()) << test.expression;
    c.tokens->load(std::span(line.record).subspan(program::kRecordHeaderSize));
    c.tokens->next();  // past PRINT
    const std::size_t start = c.tokens->position();
    EXPECT_EQ(scan_expression_mode(c), test.mode) << test.expression << (test.optimize ? "" : " (optimisation off)");
    EXPECT_EQ(c.tokens->position(), start) << test.expression;
  }
}

TEST(TypeScan, NamesTakeTheirTypeFromTheDefaultTable) {
  CompileOptions options;
  options.default_type = 2;  // single
  LineCompiler compiler(options);
  // B is single: MOV AX,B; CALL LoadSingle (floating), then an integer.
  EXPECT_EQ(code_of(compiler, "A%=0", "A%=B").substr(0, 12), "B8 00 00 E8 ");
  EXPECT_CODE(code_of(compiler, "DEFINT B", "A%=B"), "A1 B6 05 A3 B4 05");
}

}  // namespace
}  // namespace torvik::compiler
