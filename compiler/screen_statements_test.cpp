/*
 * Compiles one screen statement at a time and compares the result with an expected listing that
 * mixes hexadecimal machine bytes with the names of the called runtime routines. The tables of
 * accepted forms go through one helper, which makes a new compiler for each row so that no row
 * depends on an earlier one. Malformed statements are tried separately and must throw a
 * CompileError.
 */
#include "compiler/screen_statements.h"

#include <gtest/gtest.h>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

struct CodeCase {
  std::string text;
  std::string code;
};

// DIM A% is passed along with each row, so a row may read that variable: WIDTH LPRINT = A% loads
// it from 05B4.
void expect_cases(const CodeCase* begin, const CodeCase* end, const CompileOptions& options = {}) {
  for (const CodeCase* c = begin; c != end; ++c) {
    LineCompiler compiler(options);
    const auto [actual, expected] = testing::compare_code(compiler, "DIM A%", c->text, c->code);
    EXPECT_CODE(actual, expected) << c->text;
  }
}

// B8 loads AX, low byte first, and 93 (XCHG AX,BX) keeps the first of two values in BX while the
// second is loaded. MODE 256+5 loads 256 and adds 5 at run time. WIDTH 80 decrements before it
// stores, so the byte at offset 7 receives 79.
TEST(ScreenStatements, CompileToTheirRoutinesAndInlineBytes) {
  const CodeCase cases[] = {
      {"CLS", "ClearScreen"},
      {"CLS LINE", "ClearLine"},
      {"CLS PAGE", "ClearToEnd"},
      {"CLS 65", "B8 41 00 ClearWithChar"},
      {"COLOR 1,2,3", "B8 01 00 ColorForeground B8 02 00 ColorBackground B8 03 00 ColorBorder"},
      {"COLOR ,2", "B8 02 00 ColorBackground"},
      {"COLOR = ,,4", "B8 04 00 ColorBorder"},
      {"COLOR 1,", "B8 01 00 ColorForeground"},
      {"MODE 256+5", "B8 00 01 05 05 00 SetMode"},
      {"SCREEN 9", "B8 09 00 ScreenStatement"},
      {"WIDTH 80", "B8 50 00 BE 07 00 48 88 04"},
      {"WIDTH LPRINT = A%", "A1 B4 05 BE 05 00 48 88 04"},
      {"PAGE", "PageEject"},
      {"PAGE LPRINT", "CD 05"},
      {"PAGE 60,66,3", "B8 3C 00 SetPageLastLine B8 42 00 SetPageLength B8 03 00 SetPageTopMargin"},
      {"PAGE ,,2", "B8 02 00 SetPageTopMargin"},
      {"VIEW PRINT 2 TO 20", "B8 02 00 93 B8 14 00 ViewPrint"},
      {"TFORMAT = 1", "B8 01 00 TextFormat"},
      {"PALETTE", "PaletteReset"},
      {"PALETTE 1,4", "B8 01 00 93 B8 04 00 PaletteStatement"},
      {"DEF PAGE READ 1", "B8 01 00 DefPageRead"},
      {"DEF PAGE WRITE = 2", "B8 02 00 DefPageWrite"},
      // the corners as column and row bytes of the window, the left column also the wrap indent
      {"DEF PAGE 5,2 TO 70,20",
       "B8 05 00 93 B8 02 00 8A F8 89 1E 38 03 88 1E 3F 03 B8 46 00 93 B8 14 00 8A F8 89 1E 3A 03"},
      {"DEF COLOR 5,40,20,10", "B8 05 00 50 B8 28 00 50 B8 14 00 50 B8 0A 00 50 DefColour"},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// An omitted position emits no code. The two cursor lines share one CursorShape call when both are
// given, and each has its own routine when it stands alone.
TEST(ScreenStatements, LocateTakesThePositionInTheConfiguredOrderThenTheCursor) {
  const CodeCase cases[] = {
      {"LOCATE 5,10", "B8 05 00 93 B8 0A 00 Locate"},
      {"LOCATE 5,10,0", "B8 05 00 93 B8 0A 00 Locate B8 00 00 CursorOnOff"},
      {"LOCATE ,,1", "B8 01 00 CursorOnOff"},
      {"LOCATE ,,,6", "B8 06 00 CursorStartLine"},
      {"LOCATE ,,,6,7", "B8 06 00 93 B8 07 00 CursorShape"},
      {"LOCATE ,,,,7", "B8 07 00 CursorEndLine"},
      {"LOCATE 1,2,1,6,7", "B8 01 00 93 B8 02 00 Locate B8 01 00 CursorOnOff B8 06 00 93 B8 07 00 CursorShape"},
  };
  expect_cases(std::begin(cases), std::end(cases));
  // The option changes only the routine called; the two values are still loaded in the order
  // written.
  const CodeCase row_first[] = {{"LOCATE 5,10", "B8 05 00 93 B8 0A 00 LocateColumnFirst"}};
  expect_cases(std::begin(row_first), std::end(row_first), CompileOptions{.locate_column_first = false});
}

// A fourth colour, VIEW without PRINT, a range or corner pair without TO, and a single PALETTE
// value are all refused.
TEST(ScreenStatements, RefuseWrongForms) {
  for (const char* text : {"COLOR 1,2,3,4", "VIEW 1 TO 2", "VIEW PRINT 1,2", "DEF PAGE 1,2,3,4", "PALETTE 1"}) {
    LineCompiler compiler;
    EXPECT_THROW(compiler.compile(text), CompileError) << text;
  }
}

}  // namespace
}  // namespace torvik::compiler
