#include "compiler/symbols.h"

#include <gtest/gtest.h>

#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::code_of;
using testing::LineCompiler;

TEST(Symbols, NamesKeepFifteenCharactersAndTheirSuffixAndDefaultType) {
  LineCompiler compiler;
  // 16 characters, equal in the first 15: one variable.
  EXPECT_CODE(code_of(compiler, "", "XXXXXXXXXXXXXXXA=1:XXXXXXXXXXXXXXXB=2"), "C7 06 B4 05 01 00 C7 06 B4 05 02 00");
  // A% and A& are two variables; A& takes four bytes.
  EXPECT_CODE(code_of(compiler, "", "A%=1:A&=2:B%=3"), "C7 06 B6 05 01 00 C7 06 B8 05 02 00 C7 06 BC 05 03 00");
  // Blanks between the characters of a name are skipped.
  EXPECT_CODE(code_of(compiler, "", "B %=4"), "C7 06 BC 05 04 00");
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
  EXPECT_CODE(code_of(compiler, "", "A%=5"), "C7 06 8C 03 05 00");
}

TEST(Symbols, TheTableMustNotMeetTheLineReferences) {
  LineCompiler compiler;
  compiler.compilation().state.line_ref_bottom = layout::kSymbolRegion + 26;
  compiler.compile("A%=1");
  EXPECT_EQ(compiler.error_of("B%=1"), "Var Overflow");
  EXPECT_EQ(compiler.error_of("DIM QQQQQQQQQQQQ%(2,2,2,2)"), "Var Overflow");
}

}  // namespace
}  // namespace torvik::compiler
