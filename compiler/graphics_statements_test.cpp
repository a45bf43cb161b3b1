/*
 * Compiles single drawing statements and compares the result with the expected machine code, in
 * which run-time routines stand by name. A second group holds statements with a part missing or
 * wrong, which must be refused. Every statement gets a compiler of its own, so no case depends on
 * another.
 */
#include "compiler/graphics_statements.h"

#include <gtest/gtest.h>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

TEST(GraphicsStatements, PassPointsInBxAndAx) {
  // B8 loads AX with a word, low byte first, and 93 exchanges it with BX: PLOT 1,2 ends with 1 in
  // BX and 2 in AX. An element's offset is its index doubled (D1 E0) plus the array's base 05B4h.
  // A%(0) to A%(10) take 22 bytes, which puts the simple variable A% at 05B4h + 16h = 05CAh.
  const std::pair<std::string, std::string> cases[] = {
      {"PLOT 1,2", "B8 01 00 93 B8 02 00 PlotStatement"},
      {"PLOT 1,2 TO 3,4 TO 5,6",
       "B8 01 00 93 B8 02 00 SetGraphicsPosition B8 03 00 93 B8 04 00 PlotLineTo B8 05 00 93 B8 06 00 "
       "PlotLineTo"},
      {"PLOT TO 3,4", "B8 03 00 93 B8 04 00 PlotLineTo"},
      {"PLOT = 1", "B8 01 00 PlotModeSet"},
      {"PLOT USING 1,2,S$", "B8 01 00 50 B8 02 00 50 BE 00 00 AppendStringArea 58 5B PlotUsing"},
      {"PLOT USING 1,2,S$,5",
       "B8 01 00 50 B8 02 00 50 BE 00 00 AppendStringArea 56 B8 05 00 91 5E 58 5B PlotUsingStep"},
      {"BOX 1,2 TO 3,4", "B8 01 00 93 B8 02 00 SetGraphicsPosition B8 03 00 93 B8 04 00 BoxTo"},
      {"BOX FILL 1,2 TO 3,4", "B8 01 00 93 B8 02 00 SetGraphicsPosition B8 03 00 93 B8 04 00 FilledBoxTo"},
      // x and y pushed, r in AX; an arc part with r pushed around it; BX = y, CX = x
      {"CIRCLE 1,2,3", "B8 01 00 50 B8 02 00 50 B8 03 00 5B 59 CircleStatement"},
      {"CIRCLE FILL 1,2,3", "B8 01 00 50 B8 02 00 50 B8 03 00 5B 59 FilledCircle"},
      {"CIRCLE 1,2,3 TO 0,64",
       "B8 01 00 50 B8 02 00 50 B8 03 00 50 B8 00 00 93 B8 40 00 ArcPie 58 5B 59 "
       "CircleStatement"},
      {"CIRCLE 1,2,3 PLOT 0,64",
       "B8 01 00 50 B8 02 00 50 B8 03 00 50 B8 00 00 93 B8 40 00 ArcOnly 58 5B 59 "
       "CircleStatement"},
      {"FILL 1,2", "B8 01 00 93 B8 02 00 FloodFill"},
      {"PAINT (1,2)", "B8 01 00 93 B8 02 00 FloodFill"},
      {"COORDINATE 640,480", "B8 80 02 93 B8 E0 01 CoordinateScale"},
      {"COORDINATE WINDOW", "CoordinateWindow"},
      {"RATIO 0,-64", "B8 00 00 93 B8 C0 FF RatioStatement"},
      // GET: the first corner as LastPoint, the second pushed around the array's address
      {"GET (1,2)-(3,4),A%(0)",
       "B8 01 00 93 B8 02 00 SetGraphicsPosition B8 03 00 93 B8 04 00 53 50 B8 00 00 D1 E0 05 B4 05 "
       "5B 59 GetBlock"},
      {"PUT (1,2),A%(0)", "B8 01 00 93 B8 02 00 SetGraphicsPosition B8 00 00 D1 E0 05 B4 05 B1 04 PutBlock"},
      {"PUT (1,2),A%(0),PRESET", "B8 01 00 93 B8 02 00 SetGraphicsPosition B8 00 00 D1 E0 05 B4 05 B1 01 PutBlock"},
      {"PUT (1,2),A%(0),AS", "B8 01 00 93 B8 02 00 SetGraphicsPosition B8 00 00 D1 E0 05 B4 05 B1 05 PutBlock"},
      {"A%=POINT(1,2)", "B8 01 00 93 B8 02 00 PointFunction A3 CA 05"},
  };
  for (const auto& [text, code] : cases) {
    LineCompiler compiler;
    // The DIM comes first so that A%(0) names an element of a known integer array.
    const auto [actual, expected] = testing::compare_code(compiler, "DIM A%(10)", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

TEST(GraphicsStatements, RefuseMissingParts) {
  // Among them are a missing TO corner, a point without parentheses, a simple variable for the
  // array, a word that is no PUT rule, and a comma where GET needs a minus.
  for (const char* text : {"BOX 1,2", "BOX 1,2,3,4", "PAINT 1,2", "CIRCLE 1,2", "PLOT 1", "GET (1,2)-(3,4),A%",
                           "PUT (1,2),A%(0),NOT", "GET (1,2),(3,4),A%(0)"}) {
    LineCompiler compiler;
    // Only the refusal is checked, not which message it carries.
    EXPECT_THROW(compiler.compile(text), CompileError) << text;
  }
}

}  // namespace
}  // namespace torvik::compiler
