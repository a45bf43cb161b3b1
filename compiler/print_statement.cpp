#include "compiler/print_statement.h"

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/file_statements.h"
#include "compiler/keyword_token.h"
#include "compiler/literals.h"
#include "compiler/print_using.h"
#include "compiler/string_expressions.h"
#include "compiler/symbols.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "compiler/type_scan.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

const Token kSpc = keyword_token("SPC");
const Token kTab = keyword_token("TAB");
const Token kUsing = keyword_token("USING");

// SPC(n) and TAB(n): n in AX, then the routine.
void print_spacing(Compilation& c, std::uint16_t routine) {
  c.tokens->next_expect_open_paren();
  c.expressions->integer_expression();
  c.tokens->expect_close_paren();
  c.emit->emit_call(routine);
}

// Moves past a literal, a string variable or a string element at the current token;
// false for anything else (a function).
bool pass_string_operand(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  if (tokens.peek() == token::kQuote) {
    tokens.skip_string_literal();
    return true;
  }
  if (!is_letter_token(tokens.peek())) return false;
  if (c.symbols->read_name().is_array()) pass_group(tokens);
  return true;
}

// A string item: a string expression, unless its first operand begins a comparison (a
// number then). A literal alone is printed from the code segment, a variable or an element
// alone from where it lies; anything else is built in the accumulator.
void print_string_item(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const std::size_t start = tokens.position();
  const bool alone = pass_string_operand(c) && tokens.peek() != '+';
  tokens.seek(start);
  if (alone && tokens.peek() == token::kQuote) {
    c.emit->mov_imm(Reg::kSi, place_literal(c));
    return c.emit->emit_call(code::PrintCodeCountedString);
  }
  if (alone) {
    const bool element = compile_simple_string_operand(c).kind == StringKind::kElement;
    return c.emit->emit_call(element ? code::PrintStringElement : code::PrintStringVariable);
  }
  compile_string_expression(c);
  c.emit->emit_call(code::PrintAccumulator);
}

void print_item(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const Token first = tokens.peek();
  if (first == kSpc) {
    print_spacing(c, code::PrintSpaces);
  } else if (first == kTab) {
    print_spacing(c, code::PrintTab);
  } else if (first == kUsing) {
    compile_print_using(c);
  } else if (first == '#' || first == '@' || first == '%') {
    fail(Message::kSyntax);  // a file number or a position only begins the statement
  } else if (begins_string(c) && !begins_string_comparison(c)) {
    print_string_item(c);
  } else {
    // In its natural type: a floating value's conversion to an integer is taken back.
    const bool floating = c.expressions->integer_expression();
    if (floating) c.emit->take_back_call(code::FloatToInteger);
    c.emit->emit_call(floating ? code::PrintFloat : code::PrintInteger);
  }
}

// @(row, column) or %(x, y) before the items: the first in BX, the second in AX, then
// the cursor moves to the cell or to the cell under the logical point.
void print_position(Compilation& c, std::uint16_t routine) {
  c.tokens->next_expect_open_paren();
  c.expressions->integer_expression();
  c.emit->push(Reg::kAx);
  c.tokens->expect_comma();
  c.expressions->integer_expression();
  c.tokens->expect_close_paren();
  c.emit->pop(Reg::kBx);
  c.emit->emit_call(routine);
}

}  // namespace

void compile_print_items(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  bool new_line = true;
  compile_start_position(c);
  while (!tokens.at_statement_end()) {
    if (tokens.peek() == token::kSemicolon) {
      tokens.next();
      new_line = false;
    } else if (tokens.at_comma()) {
      c.emit->emit_call(code::PrintZone);
      tokens.next();
      new_line = false;
    } else {
      const std::size_t start = tokens.position();
      print_item(c);
      if (tokens.position() == start) fail(Message::kSyntax);  // nothing an item can start with
      new_line = true;
    }
  }
  if (new_line) c.emit->emit_call(code::NewLine);
}

void compile_start_position(Compilation& c) {
  if (c.tokens->peek() == '@') {
    print_position(c, code::LocateColumnFirst);
  } else if (c.tokens->peek() == '%') {
    print_position(c, code::LocateLogicalPoint);
  }
}

void compile_print(Compilation& c) {
  if (c.tokens->next() == '#') return compile_print_to_file(c);
  compile_print_items(c);
}

void compile_lprint(Compilation& c) {
  c.emit->emit_call(code::RouteToPrinter);
  c.tokens->next();
  compile_print_items(c);
  c.emit->emit_call(code::RestoreRouting);
}

}  // namespace torvik::compiler
