#include "compiler/graphics_statements.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/integer_arguments.h"
#include "compiler/keyword_token.h"
#include "compiler/string_expressions.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;
using program::Token;

const Token kTo = keyword_token("TO");
const Token kFill = keyword_token("FILL");
const Token kPlot = keyword_token("PLOT");
const Token kWindow = keyword_token("WINDOW");
const Token kUsing = keyword_token("USING");
const Token kMinus = '-';

// PUT's rules by their words; AS is passed on as 5.
const std::pair<Token, std::uint8_t> kPutRules[] = {
    {keyword_token("PSET"), 0}, {keyword_token("PRESET"), 1}, {keyword_token("AND"), 2},
    {keyword_token("OR"), 3},   {keyword_token("XOR"), 4},    {keyword_token("AS"), 5},
};

// The array of GET and PUT, addressed as an element: AX = offset (DX = paragraph for an
// array in the array area); a simple variable is "Variable".
Variable block_array(Compilation& c) {
  const Variable array = compile_variable_address(c);
  if (!array.is_array()) fail(Message::kVariable);
  return array;
}

// TO x, y [TO ...] at the current token: one call of the routine per corner; at least one
// is required.
void corners(Compilation& c, std::uint16_t routine) {
  TokenReader& tokens = *c.tokens;
  if (tokens.peek() != kTo) fail(Message::kSyntax);
  while (tokens.peek() == kTo) {
    tokens.next();
    compile_two_integers(c);
    c.emit->emit_call(routine);
  }
}

// A statement of two integers for one routine.
void two_integer_statement(Compilation& c, std::uint16_t routine) {
  c.tokens->next();
  compile_two_integers(c);
  c.emit->emit_call(routine);
}

}  // namespace

// PLOT USING x, y, s$ [, step]: x and y pushed, the string into the accumulator; a step
// into CX around SI; then BX = x, AX = y.
void compile_plot_using(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  Emitter& emit = *c.emit;
  tokens.next();
  for (int i = 0; i < 2; ++i) {
    c.expressions->integer_expression();
    emit.push(Reg::kAx);
    tokens.expect_comma();
  }
  compile_string_expression(c);
  const bool step = tokens.at_comma();
  if (step) {
    tokens.next();
    emit.push(Reg::kSi);
    c.expressions->integer_expression();
    emit.xchg_ax(Reg::kCx);
    emit.pop(Reg::kSi);
  }
  emit.pop(Reg::kAx);
  emit.pop(Reg::kBx);
  emit.emit_call(step ? code::PlotUsingStep : code::PlotUsing);
}

// PLOT = n, PLOT TO x, y [TO ...], PLOT x, y, PLOT x1, y1 TO x2, y2 [TO ...], PLOT USING.
void compile_plot(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const Token form = tokens.next();
  if (form == kUsing) return compile_plot_using(c);
  if (form == token::kEquals) {
    tokens.next();
    c.expressions->integer_expression();
    return c.emit->emit_call(code::PlotModeSet);
  }
  if (form == kTo) return corners(c, code::PlotLineTo);
  compile_two_integers(c);
  if (tokens.peek() != kTo) return c.emit->emit_call(code::PlotStatement);
  c.emit->emit_call(code::SetGraphicsPosition);
  corners(c, code::PlotLineTo);
}

// BOX [FILL] x1, y1 TO x2, y2 [TO ...]: every further corner makes a box with the first.
void compile_box(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const bool filled = tokens.next() == kFill;
  if (filled) tokens.next();
  compile_two_integers(c);
  c.emit->emit_call(code::SetGraphicsPosition);
  corners(c, filled ? code::FilledBoxTo : code::BoxTo);
}

// CIRCLE [FILL] x, y, r [TO a, b | PLOT a, b]: x and y pushed, r in AX; an arc part sets
// the limits with r pushed around it; then BX = y, CX = x, AX = r.
void compile_circle(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  Emitter& emit = *c.emit;
  const bool filled = tokens.next() == kFill;
  if (filled) tokens.next();
  for (int i = 0; i < 2; ++i) {
    c.expressions->integer_expression();
    emit.push(Reg::kAx);
    tokens.expect_comma();
  }
  c.expressions->integer_expression();
  const Token part = tokens.peek();
  if (part == kTo || part == kPlot) {
    emit.push(Reg::kAx);
    tokens.next();
    compile_two_integers(c);
    emit.emit_call(part == kTo ? code::ArcPie : code::ArcOnly);
    emit.pop(Reg::kAx);
  }
  emit.pop(Reg::kBx);
  emit.pop(Reg::kCx);
  emit.emit_call(filled ? code::FilledCircle : code::CircleStatement);
}

void compile_fill(Compilation& c) { two_integer_statement(c, code::FloodFill); }

void compile_paint(Compilation& c) {
  c.tokens->next();
  compile_point(c);
  c.emit->emit_call(code::FloodFill);
}

// GET (x1, y1)-(x2, y2), array: the first corner as LastPoint; the second pushed (x2,
// then y2) around the array's address and taken back as BX = y2, CX = x2.
void compile_get(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  Emitter& emit = *c.emit;
  tokens.next();
  compile_point(c);
  emit.emit_call(code::SetGraphicsPosition);
  tokens.expect(kMinus);
  compile_point(c);
  emit.push(Reg::kBx);
  emit.push(Reg::kAx);
  tokens.expect_comma();
  const Variable array = block_array(c);
  emit.pop(Reg::kBx);
  emit.pop(Reg::kCx);
  emit.emit_call(array.is_integer() ? code::GetBlock : code::GetBlockFar);
}

// PUT (x, y), array [, rule]: the position as LastPoint, the array's address, CL = the
// rule (XOR when there is none).
void compile_put(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  Emitter& emit = *c.emit;
  tokens.next();
  compile_point(c);
  emit.emit_call(code::SetGraphicsPosition);
  tokens.expect_comma();
  const Variable array = block_array(c);
  std::uint8_t rule = 4;
  if (tokens.at_comma()) {
    const Token word = tokens.next();
    const auto found = std::find_if(std::begin(kPutRules), std::end(kPutRules),
                                    [word](const auto& entry) { return entry.first == word; });
    if (found == std::end(kPutRules)) fail(Message::kSyntax);
    rule = found->second;
    tokens.next();
  }
  emit.mov_imm8(Reg8::kCl, rule);
  emit.emit_call(array.is_integer() ? code::PutBlock : code::PutBlockFar);
}

void compile_coordinate(Compilation& c) {
  if (c.tokens->next() == kWindow) {
    c.tokens->next();
    return c.emit->emit_call(code::CoordinateWindow);
  }
  compile_two_integers(c);
  c.emit->emit_call(code::CoordinateScale);
}

void compile_ratio(Compilation& c) { two_integer_statement(c, code::RatioStatement); }

void compile_point_function(Compilation& c) {
  c.tokens->next();
  compile_point(c);
  c.emit->emit_call(code::PointFunction);
}

}  // namespace torvik::compiler
