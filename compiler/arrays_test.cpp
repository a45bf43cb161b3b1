/*
 * Checks array element references in two ways: the exact machine code of single statements, and
 * compiled programs that are run and have their memory or screen read back. Variables are found by
 * address, so the expected values depend on the order of declaration in the setup statement, with
 * the first integer array at 05B4h. Bounds tests appear in their short and near jump forms and by
 * their effect on a running program.
 */
#include "compiler/arrays.h"

#include <gtest/gtest.h>

#include "compiler/testing/line_compiler.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

using testing::Bytes;
using testing::code_of;
using testing::hex;
using testing::LineCompiler;

// `bytes` is what `text` alone compiles to, after `setup` has been compiled.
struct ElementCase {
  std::string setup;
  std::string text;
  std::string bytes;
  bool base_one = false;
  bool bounds = false;
};

// The displacement counts from the byte after the three-byte JMP, hence at + 3. The 16-bit cast
// wraps for a target below the jump, and the low byte comes first.
std::string jump_to_bounds_error(std::uint16_t at) {
  const std::uint16_t displacement = std::uint16_t(runtime::code::ArrayBoundsError - (at + 3));
  return "E9 " + hex(Bytes{std::uint8_t(displacement), std::uint8_t(displacement >> 8)});
}

TEST(ElementAddressing, SubscriptsScaleAddAndTestAsTheEmissionRulesSay) {
  constexpr std::uint16_t kStart = LineCompiler::kMainEntry;
  // DIM bounds are inclusive: A%(10) has 11 elements, 22 bytes, so X% follows at 05CAh and the
  // bounds test compares with 0Bh. An extent of 4 scales by a shift, 5 by MUL BX.
  const ElementCase cases[] = {
      {"DIM A%(10)", "A%(3)=7", "B8 03 00 D1 E0 97 C7 85 B4 05 07 00"},
      {"DIM A%(10):X%=0", "X%=A%(3)", "B8 03 00 D1 E0 96 8B 84 B4 05 A3 CA 05"},
      {"DIM A&(10):X%=0", "X%=A&(X%)", "A1 E0 05 B1 02 D3 E0 96 8B 84 B4 05 A3 E0 05"},
      {"DIM A%(10)", "A%(3)=A%(4)", "B8 03 00 D1 E0 50 B8 04 00 D1 E0 96 8B 84 B4 05 5F 89 85 B4 05"},
      // Row-major: (1 * 4 + 2) * 2.
      {"DIM B%(2,3)", "B%(1,2)=0", "B8 01 00 B1 02 D3 E0 05 02 00 D1 E0 97 C7 85 B4 05 00 00"},
      {"DIM B%(2,4)", "B%(1,2)=0", "B8 01 00 BB 05 00 F7 E3 05 02 00 D1 E0 97 C7 85 B4 05 00 00"},
      {"DIM A%(10)", "A%(3)=7", "B8 03 00 48 D1 E0 97 C7 85 B4 05 07 00", true},
      {"DIM A%(10)", "A%(3)=7",
       "EB 03 " + jump_to_bounds_error(kStart + 2) + " B8 03 00 3D 0B 00 73 F5 D1 E0 97 C7 85 B4 05 07 00", false, true},
      {"DIM B%(2,3)", "B%(1,2)=0",
       "EB 03 " + jump_to_bounds_error(kStart + 2) +
           " B8 01 00 3D 03 00 73 F5 B1 02 D3 E0 50 B8 02 00 3D 04 00 73 F1 5B 03 C3 D1 E0 97 C7 85 B4 05 00 00",
       false, true},
  };
  for (const ElementCase& test : cases) {
    CompileOptions options;
    options.array_base_one = test.base_one;
    options.test_array_bounds = test.bounds;
    LineCompiler compiler(options);
    EXPECT_CODE(code_of(compiler, test.setup, test.text), test.bytes) << test.text;
  }
}

TEST(ElementAddressing, AFarBoundsTestReachesTheExitWithANearJump) {
  CompileOptions options;
  options.test_array_bounds = true;
  LineCompiler compiler(options);
  std::string long_subscript = "1";
  // The added terms put the first test more than 128 bytes behind the second, out of a short
  // jump's reach.
  for (int i = 0; i < 30; ++i) long_subscript += "+B%";
  compiler.compile("DIM A%(3,3):B%=0");
  const std::size_t before = compiler.code().size();
  compiler.compile("A%(1," + long_subscript + ")=1");
  const Bytes code = compiler.code();
  const std::string text = hex(Bytes(code.begin() + std::ptrdiff_t(before), code.end()));
  // The second test: CMP AX,4; JB +3; JMP back to the first test's JAE.
  EXPECT_NE(text.find("3D 04 00 72 03 E9"), std::string::npos) << text;
}

TEST(ElementAddressing, ElementsRunAsTheirSubscriptsSay) {
  LineCompiler compiler;
  compiler.compile("DIM T%(3,4), U%(2):I%=0");
  // T%(i,j) = 10 * i + j for all elements, read back through computed subscripts.
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 4; ++j)
      compiler.compile("T%(" + std::to_string(i) + "," + std::to_string(j) + ")=" + std::to_string(10 * i + j));
  // With I% = 2, U%(1) = T%(3,4) = 34 comes first, since U%(0) = T%(2,2) + U%(1) then reads it.
  compiler.compile("I%=2:U%(I%-1)=T%(I%+1,I%*2):U%(0)=T%(I%,I%)+U%(1)");
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  // T% holds 4 rows of 5 words, 40 bytes, and U% starts right behind it.
  const std::uint16_t t = 0x05B4, u = t + 4 * 5 * 2;
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 4; ++j)
      EXPECT_EQ(LineCompiler::integer_at(*run, std::uint16_t(t + 2 * (5 * i + j))), 10 * i + j);
  EXPECT_EQ(LineCompiler::integer_at(*run, std::uint16_t(u + 2)), 34);
  EXPECT_EQ(LineCompiler::integer_at(*run, u), 22 + 34);
}

TEST(ElementAddressing, ASubscriptOutOfBoundsEndsTheProgramWithTheBoundsError) {
  struct Case {
    std::string text;
    bool base_one;
    bool fails;
  };
  // The comparison is unsigned, so -1 counts as 65535 and fails like a subscript that is too
  // large. With base one, 0 fails the same way after the decrement.
  const Case cases[] = {
      {"A%(2,3)=1", false, false}, {"A%(3,0)=1", false, true}, {"A%(0,4)=1", false, true},
      {"A%(-1,0)=1", false, true}, {"A%(2,3)=1", true, false}, {"A%(0,1)=1", true, true},
      {"A%(3,4)=1", true, true},
  };
  for (const Case& test : cases) {
    CompileOptions options;
    options.test_array_bounds = true;
    options.array_base_one = test.base_one;
    LineCompiler compiler(options);
    compiler.compile("DIM A%(2,3):B%=5");
    compiler.compile(test.text);
    compiler.compile("B%=6");
    auto run = compiler.run();
    ASSERT_TRUE(run->exited()) << run->result().message;
    // B% is the newest variable in low data, so its word ends at the mark. It stays 5 when the
    // error stops the program before B%=6.
    const std::uint16_t b = compiler.symbols().marks().low_data - 2;
    EXPECT_EQ(LineCompiler::integer_at(*run, b), test.fails ? 5 : 6) << test.text;
    EXPECT_EQ(run->screen_text().find("Array bounds error") != std::string::npos, test.fails) << test.text;
  }
}

}  // namespace
}  // namespace torvik::compiler
