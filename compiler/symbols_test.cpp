#include "compiler/symbols.h"

#include <gtest/gtest.h>

#include "compiler/testing/line_compiler.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

using testing::Bytes;
using testing::hex;
using testing::LineCompiler;

// The code `text` adds after `setup`.
std::string code_of(LineCompiler& compiler, const std::string& setup, const std::string& text) {
  compiler.compile(setup);
  const std::size_t before = compiler.code().size();
  compiler.compile(text);
  const Bytes code = compiler.code();
  return hex(Bytes(code.begin() + std::ptrdiff_t(before), code.end()));
}

// The n-th entry of the SymbolTable (simple and array entries only).
std::uint16_t entry(const CompileState& state, int n) {
  std::uint16_t at = layout::kSymbolRegion;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t header = state.byte(at);
    std::uint16_t size = 1 + (header & 0x0F) + 2;
    if (header & kArrayFlag) size += 2 + 2 * (state.byte(std::uint16_t(at + size + 1)) & 0x7F);
    at = std::uint16_t(at + size);
  }
  return at;
}

TEST(Symbols, NamesKeepFifteenCharactersAndTheirSuffixAndDefaultType) {
  LineCompiler compiler;
  // 16 characters, equal in the first 15: one variable.
  EXPECT_EQ(code_of(compiler, "", "XXXXXXXXXXXXXXXA=1:XXXXXXXXXXXXXXXB=2"), "C7 06 B4 05 01 00 C7 06 B4 05 02 00");
  // A% and A& are two variables; A& takes four bytes.
  EXPECT_EQ(code_of(compiler, "", "A%=1:A&=2:B%=3"), "C7 06 B6 05 01 00 C7 06 B8 05 02 00 C7 06 BC 05 03 00");
  // Blanks between the characters of a name are skipped.
  EXPECT_EQ(code_of(compiler, "", "B %=4"), "C7 06 BC 05 04 00");
  EXPECT_EQ(compiler.error_of("A`=1"), "Variable");
}

TEST(Symbols, TheDefaultTypeTableDecidesTheAreaOfANewName) {
  LineCompiler compiler;
  compiler.compile("DEFSTR S:DIM SUM");
  EXPECT_EQ(compiler.symbols().marks().string_area, 256);
  compiler.compile("DIM SUM%");
  EXPECT_EQ(compiler.symbols().marks().low_data, 0x05B6);
  compiler.compile("DEFDBL D-F:DIM E, G");
  EXPECT_EQ(compiler.symbols().marks().float_area, 8);
  EXPECT_EQ(compiler.symbols().marks().low_data, 0x05B8);
  compiler.compile("DEFSNG A, C-D:DIM C");
  EXPECT_EQ(compiler.symbols().marks().float_area, 12);
}

TEST(Symbols, TheLowDataMarkStartsAfterTheFileControlBlocks) {
  CompileOptions options;
  options.file_buffers = 0;
  LineCompiler compiler(options);
  EXPECT_EQ(code_of(compiler, "", "A%=5"), "C7 06 8C 03 05 00");
}

struct DimCase {
  std::string text;
  bool base_one;
  AllocationMarks marks;
};

TEST(Dim, ArraysTakeTheirSizeFromTheirBoundsAndTheArrayBase) {
  const DimCase cases[] = {
      {"DIM A%(10)", false, {0x05B4 + 22, 0, 0, 0}},
      {"DIM A%(10)", true, {0x05B4 + 20, 0, 0, 0}},
      {"DIM A&(2,3)", false, {0x05B4 + 48, 0, 0, 0}},
      {"COMMON A%(1), B%", false, {0x05B4 + 6, 0, 0, 0}},
      {"DIM A!(7), B!(7)", false, {0x05B4, 0, 0, 6}},  // 32 bytes: three paragraphs each
      {"DEF LEN = 20:DIM A$(3)", false, {0x05B4, 0, 0, 84 / 16 + 1}},
      {"DIM 10 B$, C$:DIM D$", false, {0x05B4, 0, 11 + 11 + 256, 0}},
      {"DIM 10 B$(1), C$:DIM D$(1)", false, {0x05B4, 0, 11, 2 + 33}},
      {"DIM A!(32767)", false, {0x05B4, 0, 0, 0x20000 / 16 + 1}},
  };
  for (const DimCase& test : cases) {
    CompileOptions options;
    options.array_base_one = test.base_one;
    LineCompiler compiler(options);
    compiler.compile(test.text);
    const AllocationMarks& marks = compiler.symbols().marks();
    EXPECT_EQ(marks.low_data, test.marks.low_data) << test.text;
    EXPECT_EQ(marks.float_area, test.marks.float_area) << test.text;
    EXPECT_EQ(marks.string_area, test.marks.string_area) << test.text;
    EXPECT_EQ(marks.array_area, test.marks.array_area) << test.text;
    EXPECT_TRUE(compiler.code().empty()) << test.text;
  }
}

TEST(Dim, AnArrayEntryHoldsItsAddressElementSizeDimensionsAndExtents) {
  LineCompiler compiler;
  compiler.compile("DIM AB%(2,3), S!(40000)");
  const CompileState& s = compiler.compilation().state;
  const std::uint16_t first = entry(s, 0);
  const Bytes expected = {0x12, 'A', 'B', 0xB4, 0x05, 1, 2, 3, 0, 4, 0};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(s.byte(std::uint16_t(first + i)), expected[i]) << i;
  const std::uint16_t second = entry(s, 1);
  EXPECT_EQ(s.byte(second), 0x51);                                 // single, array, one character
  EXPECT_EQ(s.byte(std::uint16_t(second + 4)), 3);                  // element size - 1
  EXPECT_EQ(s.byte(std::uint16_t(second + 5)), 0x81);               // huge, one dimension
  EXPECT_EQ(s.word(std::uint16_t(second + 6)), 40001);
  EXPECT_EQ(s.byte(entry(s, 2)), 0);                                 // the terminator
  EXPECT_EQ(s.symbol_top, entry(s, 2));
}

TEST(Dim, ErrorsReportTheirMessages) {
  const std::pair<std::string, std::string> cases[] = {
      {"DIM A%(0)", "DIM"},
      {"DIM A%(X)", "DIM"},
      {"DIM A%(5):DIM A%(6)", "DIM"},
      {"DIM A%(5,0)", "DIM"},
      {"DIM A%(5", "')' Expected"},
      {"DIM A%(32767)", "Var Overflow"},  // 65536 bytes
      {"DIM A%(30000), B%(30000)", "Var Overflow"},
      {"DIM A!(255,255,255)", "Var Overflow"},
      {"DIM 0 A$", "Overflow"},
      {"DIM 256 A$", "Overflow"},
      {"DIM 1", "Variable"},
      {"DIM A%(5) B%", "':' Expected"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

TEST(Dim, AFailedLengthFormHoldsNoLongerThanItsStatement) {
  LineCompiler compiler;
  EXPECT_EQ(compiler.error_of("DIM 10 A$, B%(0)"), "DIM");
  compiler.compile("DIM C$");
  EXPECT_EQ(compiler.symbols().marks().string_area, 11 + 256);
}

TEST(Symbols, TheTableMustNotMeetTheLineReferences) {
  LineCompiler compiler;
  compiler.compilation().state.line_ref_bottom = layout::kSymbolRegion + 26;
  compiler.compile("A%=1");
  EXPECT_EQ(compiler.error_of("B%=1"), "Var Overflow");
  EXPECT_EQ(compiler.error_of("DIM QQQQQQQQQQQQ%(2,2,2,2)"), "Var Overflow");
}

struct ElementCase {
  std::string setup;
  std::string text;
  std::string bytes;
  bool base_one = false;
  bool bounds = false;
};

std::string jump_to_bounds_error(std::uint16_t at) {
  const std::uint16_t displacement = std::uint16_t(runtime::code::ArrayBoundsError - (at + 3));
  return "E9 " + hex(Bytes{std::uint8_t(displacement), std::uint8_t(displacement >> 8)});
}

TEST(ElementAddressing, SubscriptsScaleAddAndTestAsTheEmissionRulesSay) {
  constexpr std::uint16_t kStart = LineCompiler::kMainEntry;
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
    EXPECT_EQ(code_of(compiler, test.setup, test.text), test.bytes) << test.text;
  }
}

TEST(ElementAddressing, AFarBoundsTestReachesTheExitWithANearJump) {
  CompileOptions options;
  options.test_array_bounds = true;
  LineCompiler compiler(options);
  std::string long_subscript = "1";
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
  compiler.compile("I%=2:U%(I%-1)=T%(I%+1,I%*2):U%(0)=T%(I%,I%)+U%(1)");
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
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
    const std::uint16_t b = compiler.symbols().marks().low_data - 2;
    EXPECT_EQ(LineCompiler::integer_at(*run, b), test.fails ? 5 : 6) << test.text;
    EXPECT_EQ(run->screen_text().find("Array bounds error") != std::string::npos, test.fails) << test.text;
  }
}

}  // namespace
}  // namespace torvik::compiler
