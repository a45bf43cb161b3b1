#include "compiler/index_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// The INDEX$ list as a run left it.
std::vector<std::string> index_list(runtime::ImageRun& run) {
  runtime::RuntimeStateView state = run.state();
  const std::uint16_t segment = state.get(runtime::field::indexAreaSegment);
  std::vector<std::string> list;
  std::uint16_t at = 0;
  for (std::uint16_t i = 0; i < state.get(runtime::field::indexCount); ++i) {
    const std::uint8_t length = run.machine().memory().read8(pc::linear_address(segment, at));
    std::string text;
    for (int k = 1; k <= length; ++k) text += char(run.machine().memory().read8(pc::linear_address(segment, at + k)));
    list.push_back(text);
    at = std::uint16_t(at + 1 + length);
  }
  EXPECT_EQ(at, state.get(runtime::field::indexBytesUsed));
  return list;
}

// n (or INDEXF's start) is pushed while the string is built in the accumulator; INDEXF
// without a start passes 0.
TEST(IndexStatements, PassNumberAndString) {
  const std::pair<std::string, std::string> cases[] = {
      {"INDEX$ D(A%)", "A1 B4 05 IndexDelete"},
      {"INDEX$ I(2)=A$", "B8 02 00 50 BE 00 00 AppendStringArea 58 IndexInsert"},
      {"INDEX$(A%+1)=A$+A$", "A1 B4 05 40 50 BE 00 00 AppendStringArea BE 00 00 AppendStringArea 58 IndexAssign"},
      {"A%=INDEXF(A$)", "BE 00 00 AppendStringArea B8 00 00 IndexFind A3 B4 05"},
      {"A%=INDEXF(A$,A%)", "A1 B4 05 50 BE 00 00 AppendStringArea 58 IndexFind A3 B4 05"},
  };
  for (const auto& [text, code] : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = testing::compare_code(compiler, "DIM A%,A$", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

TEST(IndexStatements, ChangeAndSearchTheList) {
  LineCompiler compiler;
  compiler.compile("INDEX$(2)=CHR$(97)+CHR$(98):INDEX$ I(0)=CHR$(120):INDEX$ D(1):INDEX$ i(9-8)=CHR$(99)");
  // The start of INDEXF is compiled before the key: a comparison in it empties the
  // accumulator, which would lose a key built first.
  compiler.compile("N%=INDEXF(CHR$(97)):M%=INDEXF(CHR$(120),1):K%=INDEXF(CHR$(97),-(CHR$(1)<CHR$(2)))");
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  EXPECT_EQ(index_list(*run), (std::vector<std::string>{"x", "c", "", "ab"}));
  const std::uint16_t first = compiler.symbols().marks().low_data - 6;
  EXPECT_EQ(LineCompiler::integer_at(*run, first), 3);
  EXPECT_EQ(LineCompiler::integer_at(*run, first + 2), -1);
  EXPECT_EQ(LineCompiler::integer_at(*run, first + 4), 3);
}

TEST(IndexStatements, ReportTheirErrors) {
  const std::pair<std::string, CompileError> cases[] = {
      {"INDEX$ X(1)=CHR$(1)", {Message::kSyntax}},
      {"INDEX$ I 1=CHR$(1)", {Message::kExpected, '('}},
      {"INDEX$(1)", {Message::kExpected, '='}},
      {"INDEX$(1 CHR$(1)", {Message::kExpected, ')'}},
      {"INDEX$ D(1)=CHR$(1)", {Message::kExpected, ':'}},
      {"INDEX$(1)=2", {Message::kTypeMismatch}},
      {"A%=INDEXF(1)", {Message::kTypeMismatch}},
      {"A%=INDEXF(CHR$(1),CHR$(2))", {Message::kTypeMismatch}},
      {"A%=INDEXF(CHR$(1)", {Message::kExpected, ')'}},
      {"A%=INDEXF(CHR$(1),1", {Message::kExpected, ')'}},
      {"A%=INDEXF(CHR$(1),1;2)", {Message::kExpected, ')'}},
  };
  for (const auto& [text, error] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message_text(error)) << text;
  }
}

}  // namespace
}  // namespace torvik::compiler
