#include "compiler/string_expressions.h"

#include <string_view>

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/keyword_token.h"
#include "compiler/literals.h"
#include "compiler/symbols.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "compiler/type_scan.h"
#include "compiler/user_functions.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

constexpr std::uint8_t kStringFunctionGroup = 0x88;
constexpr std::uint8_t kNumericFunctionGroup = 0x86;
constexpr std::uint8_t kFunctionGroup = 0x84;

const Token kPstr = keyword_token("PSTR$");
const Token kLeft = keyword_token("LEFT$");
const Token kRight = keyword_token("RIGHT$");
const Token kMid = keyword_token("MID$");
const Token kStringOf = keyword_token("STRING$");
const Token kSpace = keyword_token("SPACE$");
const Token kUpperCase = keyword_token("UCASE$");
const Token kCommand = keyword_token("COMMAND$");
const Token kFn = keyword_token("FN");

// A simple string function: its argument's mode and the routine that leaves SI at the result.
struct SimpleFunction {
  std::string_view keyword;
  enum Argument : std::uint8_t { kNone, kInteger, kFloating } argument;
  std::uint16_t routine;
  bool in_second_buffer = false;
};
const SimpleFunction kSimpleFunctions[] = {
    {"MKI$", SimpleFunction::kInteger, code::MakeIntegerString},
    {"MKB$", SimpleFunction::kFloating, code::MakeDoubleString},
    {"CHR$", SimpleFunction::kInteger, code::CharacterString},
    {"HEX$", SimpleFunction::kInteger, code::HexString},
    {"OCT$", SimpleFunction::kInteger, code::OctString},
    {"BIN$", SimpleFunction::kInteger, code::BinString},
    {"UNS$", SimpleFunction::kInteger, code::UnsignedString},
    {"STR$", SimpleFunction::kFloating, code::StringOfNumber},
    {"INDEX$", SimpleFunction::kInteger, code::IndexElement, true},
    {"ERRMSG$", SimpleFunction::kInteger, code::ComposeFileErrorMessage, true},
    {"INKEY$", SimpleFunction::kNone, code::InkeyString},
    {"TIME$", SimpleFunction::kNone, code::TimeString, true},
    {"DATE$", SimpleFunction::kNone, code::DateString, true},
    {"PATH$", SimpleFunction::kInteger, code::PathString, true},
};

const SimpleFunction* simple_function(Token t) {
  for (const SimpleFunction& f : kSimpleFunctions)
    if (keyword_token(f.keyword) == t) return &f;
  return nullptr;
}

bool is_complex_function(Token t) {
  return t == kLeft || t == kRight || t == kMid || t == kStringOf || t == kSpace || t == kUpperCase || t == kCommand;
}

// A token that begins a number or a numeric function: a number where a string is needed.
bool begins_number(Token t) {
  return is_digit_token(t) || t == '.' || t == '&' || t == '-' || t == '+' || t >> 8 == kNumericFunctionGroup ||
         t >> 8 == kFunctionGroup;
}

// The integer argument in parentheses of a function keyword at the current token: AX.
void integer_argument(Compilation& c) {
  c.tokens->next_expect_open_paren();
  c.expressions->integer_expression();
  c.tokens->expect_close_paren();
}

// A string variable or element at the current token: SI addresses it (DX the paragraph).
StringOperand string_variable(Compilation& c) {
  if (c.symbols->peek_name().type() != VarType::kString) fail(Message::kTypeMismatch);
  const Variable v = compile_variable_address(c);
  if (!v.is_array()) {
    c.emit->mov_imm(Reg::kSi, v.address);
    return {StringKind::kVariable};
  }
  c.emit->xchg_ax(Reg::kSi);
  return {StringKind::kElement};
}

// A simple string function at the current token: SI at its result.
StringOperand simple_function_result(Compilation& c, Token t) {
  Emitter& emit = *c.emit;
  if (t == kPstr) {
    // The address itself is the string: a literal's or a DATA item's, in the code segment.
    integer_argument(c);
    emit.xchg_ax(Reg::kSi);
    return {StringKind::kLiteral};
  }
  const SimpleFunction* f = simple_function(t);
  if (f == nullptr) fail(Message::kSyntax);
  if (f->argument == SimpleFunction::kNone) {
    c.tokens->next();
  } else {
    c.tokens->next_expect_open_paren();
    c.expressions->expression_as(f->argument == SimpleFunction::kFloating ? ExpressionMode::kFloating
                                                                           : ExpressionMode::kInteger);
    c.tokens->expect_close_paren();
  }
  emit.emit_call(f->routine);
  return {StringKind::kData, f->in_second_buffer};
}

// The copy entries, by operand kind: [kind][buffer].
std::uint16_t copy_routine(StringKind kind, StringBuffer buffer) {
  const bool second = buffer == StringBuffer::kSecond;
  switch (kind) {
    case StringKind::kLiteral: return second ? code::CopyCodeToSecond : code::CopyCodeToAccumulator;
    case StringKind::kVariable: return second ? code::CopyStringAreaToSecond : code::CopyStringAreaToAccumulator;
    case StringKind::kElement: return second ? code::CopyArrayAreaToSecond : code::CopyArrayAreaToAccumulator;
    case StringKind::kData: break;
  }
  return 0;
}

// The second argument of STRING$: a string gives its first character (0 when empty), a
// number its low byte: AL.
void repeated_character(Compilation& c) {
  if (!begins_string(c)) {
    c.expressions->integer_expression();
    return;
  }
  compile_data_string_operand(c, StringBuffer::kSecond);
  c.emit->emit_call(code::StringAscii);
}

// LEFT$, RIGHT$, MID$, STRING$, SPACE$, UCASE$, COMMAND$: each appends its result.
void complex_function_term(Compilation& c, Token t) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  if (t == kCommand) {
    tokens.next();
    return emit.emit_call(code::AppendCommandTail);
  }
  if (t == kSpace) {
    integer_argument(c);
    emit.xchg_ax(Reg::kBx);
    emit.emit_byte(0xB0);  // MOV AL,' '
    emit.emit_byte(' ');
    return emit.emit_call(code::AppendRepeated);
  }
  tokens.next_expect_open_paren();
  if (t == kStringOf) {
    c.expressions->integer_expression();
    emit.push(Reg::kAx);
    tokens.expect_comma();
    repeated_character(c);
    emit.pop(Reg::kBx);
    tokens.expect_close_paren();
    return emit.emit_call(code::AppendRepeated);
  }
  if (t == kUpperCase) {
    compile_data_string_operand(c, StringBuffer::kSecond);
    tokens.expect_close_paren();
    return emit.emit_call(code::AppendUpperCase);
  }
  // LEFT$, RIGHT$, MID$: the string's address is kept on the stack while the numbers are
  // compiled, and the string copied into the second buffer only after them, since a LEN
  // or INSTR among them uses that buffer too.
  const StringOperand operand = compile_simple_string_operand(c);
  emit.push(Reg::kSi);
  if (operand.kind == StringKind::kElement) emit.push(Reg::kDx);
  tokens.expect_comma();
  c.expressions->integer_expression();
  if (t == kMid) {
    emit.push(Reg::kAx);
    if (tokens.at_comma())
      c.expressions->next_integer_expression();
    else
      emit.mov_imm(Reg::kAx, kLongestString);
    emit.fetch_left_operand();  // the start into BX
  }
  tokens.expect_close_paren();
  if (operand.kind == StringKind::kElement) emit.pop(Reg::kDx);
  emit.pop(Reg::kSi);
  if (operand.kind != StringKind::kData) {
    emit.push(Reg::kAx);
    if (t == kMid) emit.push(Reg::kBx);
    emit.emit_call(copy_routine(operand.kind, StringBuffer::kSecond));
    if (t == kMid) emit.pop(Reg::kBx);
    emit.pop(Reg::kAx);
  }
  emit.emit_call(t == kLeft ? code::AppendLeft : t == kRight ? code::AppendRight : code::AppendMid);
}

// One term of a string expression, appended to the accumulator.
void string_term(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  const Token t = tokens.peek();
  if (t == token::kQuote) {
    emit.mov_imm(Reg::kSi, place_literal(c));
    return emit.emit_call(code::AppendCode);
  }
  if (is_letter_token(t)) {
    const StringOperand operand = string_variable(c);
    return emit.emit_call(operand.kind == StringKind::kVariable ? code::AppendStringArea : code::AppendArrayArea);
  }
  if (t == kFn) {
    if (compile_function_call(c) != VarType::kString) fail(Message::kTypeMismatch);
    return;  // the function leaves its result in the accumulator
  }
  if (is_complex_function(t)) return complex_function_term(c, t);
  if (t >> 8 == kStringFunctionGroup) {
    const StringOperand operand = simple_function_result(c, t);
    return emit.emit_call(operand.kind == StringKind::kLiteral ? code::AppendCode : code::AppendData);
  }
  fail(begins_number(t) ? Message::kTypeMismatch : Message::kVariable);
}

// Passes over a single string operand at the current token without compiling it.
void pass_string_operand(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const Token t = tokens.peek();
  if (t == token::kQuote) {
    tokens.skip_string_literal();
  } else if (is_letter_token(t)) {
    if (c.symbols->read_name().is_array()) pass_group(tokens);
  } else if (tokens.next() == token::kOpenParen) {
    pass_group(tokens);
  }
}

}  // namespace

bool begins_string(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const Token t = tokens.peek();
  if (t == token::kQuote || t >> 8 == kStringFunctionGroup) return true;
  if (is_letter_token(t)) return c.symbols->peek_name().type() == VarType::kString;
  if (t != kFn) return false;
  const std::size_t start = tokens.position();
  tokens.next();
  const bool string = is_letter_token(tokens.peek()) && c.symbols->peek_name().type() == VarType::kString;
  tokens.seek(start);
  return string;
}

bool begins_string_comparison(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const Token t = tokens.peek();
  if (t == kFn || !begins_string(c)) return false;
  const std::size_t start = tokens.position();
  pass_string_operand(c);
  const Token after = tokens.peek();
  tokens.seek(start);
  return after == '<' || after == '=' || after == '>';
}

StringOperand compile_simple_string_operand(Compilation& c) {
  const Token t = c.tokens->peek();
  if (t == token::kQuote) {
    c.emit->mov_imm(Reg::kSi, place_literal(c));
    return {StringKind::kLiteral};
  }
  if (is_letter_token(t)) return string_variable(c);
  if (is_complex_function(t)) fail(Message::kTooComplex);
  if (t >> 8 == kStringFunctionGroup) return simple_function_result(c, t);
  fail(Message::kTypeMismatch);
}

void compile_data_string_operand(Compilation& c, StringBuffer buffer) {
  const StringOperand operand = compile_simple_string_operand(c);
  if (operand.kind != StringKind::kData) return c.emit->emit_call(copy_routine(operand.kind, buffer));
  if (!operand.in_second_buffer || buffer != StringBuffer::kAccumulator) return;
  c.emit->emit_call(code::AppendData);
  c.emit->mov_imm(Reg::kSi, runtime::state::stringAccumulator);
}

void compile_string_expression(Compilation& c) {
  bool first_term = true;
  do {
    if (!first_term) c.tokens->next();  // past "+"
    string_term(c);
    first_term = false;
  } while (c.tokens->peek() == '+');
}

void next_string_expression(Compilation& c) {
  c.tokens->next();
  compile_string_expression(c);
}

}  // namespace torvik::compiler
