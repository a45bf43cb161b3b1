// The drawing statements: PLOT, BOX [FILL], CIRCLE [FILL], FILL, PAINT, COORDINATE
// [WINDOW], RATIO, GET and PUT of screen blocks, and the POINT function.  Coordinates are the logical ones; the
// run-time scales them.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// The statement table's entries: the current token is the statement's keyword.
void compile_plot(Compilation& c);
void compile_box(Compilation& c);
void compile_circle(Compilation& c);
void compile_fill(Compilation& c);
void compile_paint(Compilation& c);
void compile_coordinate(Compilation& c);
void compile_ratio(Compilation& c);
void compile_get(Compilation& c);
void compile_put(Compilation& c);
// POINT(x, y) at the current token POINT: the colour in AX.
void compile_point_function(Compilation& c);

}  // namespace torvik::compiler
