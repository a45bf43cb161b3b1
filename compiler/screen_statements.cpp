#include "compiler/screen_statements.h"

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/integer_arguments.h"
#include "compiler/keyword_token.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;
namespace state = runtime::state;
using program::Token;

const Token kLine = keyword_token("LINE");
const Token kPage = keyword_token("PAGE");
const Token kLprint = keyword_token("LPRINT");
const Token kPrint = keyword_token("PRINT");
const Token kRead = keyword_token("READ");
const Token kWrite = keyword_token("WRITE");
const Token kTo = keyword_token("TO");

// One integer argument (after an optional "=") in AX and a call of the routine.
void one_argument(Compilation& c, std::uint16_t routine, bool equals) {
  c.tokens->next();
  if (equals) skip_equals(c);
  c.expressions->integer_expression();
  c.emit->emit_call(routine);
}

// MOV BH,AL; MOV [corner],BX: a point of DEF PAGE as the column and row bytes of a window corner.
void store_window_corner(Emitter& emit, std::uint16_t corner) {
  emit.emit_byte(0x8A);
  emit.emit_byte(0xF8);
  emit.emit_byte(0x89);
  emit.emit_byte(0x1E);
  emit.emit_word(corner);
}

}  // namespace

void compile_cls(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const Token form = tokens.next();
  if (tokens.at_statement_end()) return c.emit->emit_call(code::ClearScreen);
  if (form == kLine || form == kPage) {
    tokens.next();
    return c.emit->emit_call(form == kLine ? code::ClearLine : code::ClearToEnd);
  }
  c.expressions->integer_expression();
  c.emit->emit_call(code::ClearWithChar);
}

void compile_color(Compilation& c) {
  c.tokens->next();
  skip_equals(c);
  compile_optional_arguments(c, {code::ColorForeground, code::ColorBackground, code::ColorBorder});
}

void compile_mode(Compilation& c) { one_argument(c, code::SetMode, false); }

void compile_screen(Compilation& c) { one_argument(c, code::ScreenStatement, false); }

void compile_tformat(Compilation& c) { one_argument(c, code::TextFormat, true); }

// LOCATE [x, y] [, visible [, first [, last]]]: the position through the configured
// entry (x the column in the order X,Y, else the row; an empty position is two commas),
// then the cursor's visibility and shape.
void compile_locate(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  Emitter& emit = *c.emit;
  tokens.next();
  if (tokens.at_comma()) {
    tokens.next();
  } else {
    compile_two_integers(c);
    emit.emit_call(c.options.locate_column_first ? code::Locate : code::LocateColumnFirst);
  }
  if (!tokens.at_comma()) return;
  if (tokens.next() != token::kComma && !tokens.at_statement_end()) {
    c.expressions->integer_expression();
    emit.emit_call(code::CursorOnOff);
  }
  if (!tokens.at_comma()) return;
  bool first = false;
  if (tokens.next() != token::kComma && !tokens.at_statement_end()) {
    c.expressions->integer_expression();
    first = true;
  }
  if (tokens.at_comma()) {
    tokens.next();
    if (first) emit.push(Reg::kAx);
    c.expressions->integer_expression();
    if (first) {
      emit.fetch_left_operand();
      return emit.emit_call(code::CursorShape);
    }
    return emit.emit_call(code::CursorEndLine);
  }
  if (first) emit.emit_call(code::CursorStartLine);
}

// WIDTH [LPRINT] [=] n: MOV SI,line width field; DEC AX; MOV [SI],AL.
void compile_width(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const bool printer = tokens.next() == kLprint;
  if (printer) tokens.next();
  skip_equals(c);
  c.expressions->integer_expression();
  c.emit->mov_imm(Reg::kSi, printer ? state::printerWidth : state::lineWidth);
  c.emit->dec_ax();
  c.emit->emit_byte(0x88);
  c.emit->emit_byte(0x04);
}

// PAGE alone ends the printer's page, PAGE LPRINT is INT 5 (print screen), otherwise up
// to three paging values.
void compile_page(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const Token form = tokens.next();
  if (tokens.at_statement_end()) return c.emit->emit_call(code::PageEject);
  if (form == kLprint) {
    tokens.next();
    c.emit->emit_byte(0xCD);
    return c.emit->emit_byte(0x05);
  }
  compile_optional_arguments(c, {code::SetPageLastLine, code::SetPageLength, code::SetPageTopMargin});
}

// VIEW PRINT top TO bottom.
void compile_view(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  if (tokens.next() != kPrint) fail(Message::kSyntax);
  tokens.next();
  c.expressions->integer_expression();
  c.emit->push(Reg::kAx);
  if (tokens.peek() != kTo) fail(Message::kSyntax);
  tokens.next();
  c.expressions->integer_expression();
  c.emit->fetch_left_operand();
  c.emit->emit_call(code::ViewPrint);
}

void compile_palette(Compilation& c) {
  c.tokens->next();
  if (c.tokens->at_statement_end()) return c.emit->emit_call(code::PaletteReset);
  compile_two_integers(c);
  c.emit->emit_call(code::PaletteStatement);
}

// DEF PAGE READ [=] n, DEF PAGE WRITE [=] n, or DEF PAGE x1, y1 TO x2, y2: the text
// window's corners stored inline (the left column is also where wrapped lines start).
void compile_def_page(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  Emitter& emit = *c.emit;
  const Token form = tokens.next();
  if (form == kRead || form == kWrite)
    return one_argument(c, form == kRead ? code::DefPageRead : code::DefPageWrite, true);
  compile_two_integers(c);
  store_window_corner(emit, state::windowLeft);
  emit.emit_byte(0x88);  // MOV [wrapIndent],BL
  emit.emit_byte(0x1E);
  emit.emit_word(state::wrapIndent);
  if (tokens.peek() != kTo) fail(Message::kSyntax);
  tokens.next();
  compile_two_integers(c);
  store_window_corner(emit, state::windowRight);
}

// DEF COLOR n, r, g, b: the four values pushed in order for the routine, which takes them off.
void compile_def_color(Compilation& c) {
  c.tokens->next();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) c.tokens->expect_comma();
    c.expressions->integer_expression();
    c.emit->push(Reg::kAx);
  }
  c.emit->emit_call(code::DefColour);
}

}  // namespace torvik::compiler
