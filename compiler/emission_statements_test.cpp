// The emitter's peephole forms reached through whole statements: the expression
// compiler's calls in their real order, the bytes that result.
#include <gtest/gtest.h>

#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// A%, B%, C% at 05B4h, 05B6h, 05B8h (the first integer variables with four file buffers).
constexpr const char* kSetup = "A%=0:B%=0:C%=0";

// The code of `statement` alone, after the setup line.
std::string code_of(const std::string& statement) {
  LineCompiler compiler;
  return testing::code_of(compiler, kSetup, statement);
}

TEST(EmissionThroughStatements, StoresAdditionsAndMultiplications) {
  struct Case {
    const char* statement;
    const char* bytes;
  };
  const Case cases[] = {
      {"A%=A%+B%", "A1 B6 05 01 06 B4 05"},   // the load becomes one of B%, added in place
      {"A%=B%+A%", "A1 B6 05 01 06 B4 05"},
      {"A%=(B%-C%)+A%", "A1 B6 05 2B 06 B8 05 01 06 B4 05"},
      {"A%=B%+B%", "A1 B6 05 D1 E0 A3 B4 05"},
      {"A%=A%", "A1 B4 05 A3 B4 05"},
      {"A%=A%-1", "FF 0E B4 05"},
      {"A%=A%+-1", "FF 0E B4 05"},
      {"A%=A%+127", "83 06 B4 05 7F"},
      {"A%=A%+128", "81 06 B4 05 80 00"},
      {"A%=A%-128", "83 06 B4 05 80"},
      {"A%=B%+1", "A1 B6 05 40 A3 B4 05"},  // another variable: computed, then stored
      {"A%=B%-C%", "A1 B6 05 2B 06 B8 05 A3 B4 05"},
      {"A%=5-B%", "B8 05 00 2B 06 B6 05 A3 B4 05"},
      {"A%=B%-(C%+1)", "A1 B6 05 50 A1 B8 05 40 5B 93 2B C3 A3 B4 05"},
      {"A%=B%*1", "A1 B6 05 A3 B4 05"},
      {"A%=B%*2", "A1 B6 05 D1 E0 A3 B4 05"},
      {"A%=B%*3", "A1 B6 05 93 B8 03 00 F7 EB A3 B4 05"},
      {"A%=B%*-8", "A1 B6 05 93 B8 F8 FF F7 EB A3 B4 05"},
      {"A%=B%*C%", "A1 B6 05 93 A1 B8 05 F7 EB A3 B4 05"},
  };
  for (const Case& c : cases) EXPECT_CODE(code_of(c.statement), c.bytes) << c.statement;
}

// IF condition THEN A%=1: the test, then Jcc +3; JMP rel16 (resolved at the next line).
TEST(EmissionThroughStatements, IfConditionForms) {
  struct Case {
    const char* condition;
    const char* test;
    const char* jump;
  };
  const Case cases[] = {
      {"A%=10", "81 3E B4 05 0A 00", "74"},
      {"A%<>0", "81 3E B4 05 00 00", "75"},
      {"A%", "A1 B4 05 0B C0", "75"},
      {"-A%", "A1 B4 05 F7 D8 0B C0", "75"},
      {"B%+C%=0", "A1 B6 05 03 06 B8 05 0B C0", "74"},
      {"B%+C%<>0", "A1 B6 05 03 06 B8 05 0B C0", "75"},
      {"B%+C%<0", "A1 B6 05 03 06 B8 05 3D 00 00", "7C"},
      {"B%+C%<5", "A1 B6 05 03 06 B8 05 3D 05 00", "7C"},
      {"B%+C%>A%", "A1 B6 05 03 06 B8 05 3B 06 B4 05", "7F"},
      {"A%>=B%", "A1 B4 05 3B 06 B6 05", "7D"},
      {"A%<=B%+1", "A1 B4 05 50 A1 B6 05 40 5B 3B D8", "7E"},
      // A relation that is not the last operation leaves its value for the truth test.
      {"A%=B% AND C%", "A1 B4 05 93 A1 B6 05 3B D8 B8 00 00 75 01 48 93 A1 B8 05 23 C3 0B C0", "75"},
  };
  for (const Case& c : cases) {
    const std::string expected = std::string(c.test) + " " + c.jump + " 03 E9 00 00 C7 06 B4 05 01 00";
    EXPECT_CODE(code_of(std::string("IF ") + c.condition + " THEN A%=1"), expected) << c.condition;
  }
}

}  // namespace
}  // namespace torvik::compiler
