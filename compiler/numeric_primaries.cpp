#include "compiler/numeric_primaries.h"

#include <array>
#include <string_view>

#include "compiler/emitter.h"
#include "compiler/error_status.h"
#include "compiler/expressions.h"
#include "compiler/graphics_statements.h"
#include "compiler/index_statements.h"
#include "compiler/keyword_token.h"
#include "compiler/mouse_statements.h"
#include "compiler/string_comparison.h"
#include "compiler/string_expressions.h"
#include "compiler/symbols.h"
#include "compiler/system_functions.h"
#include "compiler/token_reader.h"
#include "compiler/user_functions.h"
#include "compiler/varptr.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

const Token kNot = keyword_token("NOT");
const Token kMaybe = keyword_token("MAYBE");
const Token kInp = keyword_token("INP");
const Token kFn = keyword_token("FN");
const Token kVarptr = keyword_token("VARPTR");
const Token kMouse = keyword_token("MOUSE");
const Token kInstr = keyword_token("INSTR");
const Token kIndexf = keyword_token("INDEXF");
const Token kPoint = keyword_token("POINT");
const Token kError = keyword_token("ERROR");
constexpr std::uint8_t kStringFunctionGroup = 0x88;

bool floating_context(const Compilation& c) { return c.state.expression_mode == ExpressionMode::kFloating; }

// An integer value in AX given the mode of the expression.
void integer_value_done(Compilation& c) {
  if (floating_context(c)) c.emit->emit_call(code::IntegerToFloat);
}

// The routines one case of a function calls, in order; 0 ends the list. kClearAx (no
// routine lies at FFFFh) stands for MOV AX,0: FRAC of an integer.
using Calls = std::array<std::uint16_t, 3>;
constexpr std::uint16_t kClearAx = 0xFFFF;

// A numeric function: its calls for each case, [argument floating * 2 + context floating].
struct NumericFunction {
  std::string_view keyword;
  std::array<Calls, 4> cases;
};

// A function computed in floating point only: an integer argument is converted first.
constexpr NumericFunction floating(std::string_view keyword, std::uint16_t routine) {
  return {keyword,
          {{{code::IntegerToFloat, routine, code::FloatToInteger},
            {code::IntegerToFloat, routine},
            {routine, code::FloatToInteger},
            {routine}}}};
}
// A function of an integer with an integer value: a floating argument is truncated first.
constexpr NumericFunction integer(std::string_view keyword, std::uint16_t routine) {
  return {keyword,
          {{{routine},
            {routine, code::IntegerToFloat},
            {code::FloatToInteger, routine},
            {code::FloatToInteger, routine, code::IntegerToFloat}}}};
}
// FIX, INT and CINT: truncation toward zero, nothing to do for an integer.
constexpr NumericFunction truncation(std::string_view keyword) {
  return {keyword, {{{}, {code::IntegerToFloat}, {code::FloatToInteger}, {code::FloatTruncate}}}};
}

constexpr NumericFunction kFunctions[] = {
    {"FRAC", {{{kClearAx}, {code::LoadZero}, {code::FloatFraction, code::FloatToInteger}, {code::FloatFraction}}}},
    truncation("FIX"),
    {"SGN",
     {{{code::IntegerSign},
       {code::IntegerSign, code::IntegerToFloat},
       {code::FloatSign, code::FloatToInteger},
       {code::FloatSign}}}},
    truncation("INT"),
    // ABS(-32768) is 32768 in floating mode: the integer is converted first.
    {"ABS",
     {{{code::IntegerAbs},
       {code::IntegerToFloat, code::FloatAbs},
       {code::FloatAbs, code::FloatToInteger},
       {code::FloatAbs}}}},
    floating("SQR", code::FloatSqr),
    integer("POS", code::Pos),
    integer("RND", code::Random),
    floating("LOG", code::FloatLog),
    floating("EXP", code::FloatExp),
    floating("COS", code::FloatCos),
    floating("SIN", code::FloatSin),
    floating("TAN", code::FloatTan),
    floating("ATN", code::FloatAtn),
    truncation("CINT"),
    integer("EOF", code::EndOfFile),
    integer("REC", code::FileRecordNumber),
    integer("LOC", code::FileRecordOffset),
    integer("LOF", code::FileRecordCount),
    integer("FCB", code::FileBlockOffset),
    integer("COMBUFF", code::SerialBytesWaiting),
};

const NumericFunction* numeric_function(Token t) {
  for (const NumericFunction& f : kFunctions)
    if (keyword_token(f.keyword) == t) return &f;
  return nullptr;
}

// The argument in parentheses in its own mode: a conversion to the expression's mode is
// taken back. True when the argument is floating.
bool natural_argument(Compilation& c) {
  c.tokens->next_expect_open_paren();
  const bool floating = floating_context(c);
  bool argument_floating = floating;
  if (c.expressions->typed_expression()) {
    c.emit->take_back_call(floating ? code::IntegerToFloat : code::FloatToInteger);
    argument_floating = !floating;
  }
  c.tokens->expect_close_paren();
  return argument_floating;
}

void compile_numeric_function(Compilation& c, const NumericFunction& f) {
  const bool argument_floating = natural_argument(c);
  for (const std::uint16_t routine : f.cases[std::size_t(argument_floating) * 2 + std::size_t(floating_context(c))]) {
    if (routine == kClearAx)
      c.emit->mov_imm(Reg::kAx, 0);
    else if (routine != 0)
      c.emit->emit_call(routine);
  }
}

// INP(port): the port an integer; in integer mode IN inline.
void compile_inp(Compilation& c) {
  c.tokens->next_expect_open_paren();
  c.expressions->integer_expression();
  c.tokens->expect_close_paren();
  for (const std::uint8_t b : {0x92, 0xEC, 0x2A, 0xE4}) c.emit->emit_byte(b);  // XCHG DX,AX; IN AL,DX; SUB AH,AH
  integer_value_done(c);
}

// FN: the user function's value converted to the expression's mode; a string function
// here is a string where a number is needed.
void compile_function_value(Compilation& c) {
  const VarType type = compile_function_call(c);
  if (type == VarType::kString) fail(Message::kTypeMismatch);
  if (is_integer_type(type)) return integer_value_done(c);
  if (!floating_context(c)) c.emit->emit_call(code::FloatToInteger);
}

// A number of a string: the routine that takes SI (in the data segment) and whether its
// value is floating (in the floating accumulator) rather than an integer in AX.
struct StringNumberFunction {
  std::string_view keyword;
  std::uint16_t routine;
  bool floating_value;
};
constexpr StringNumberFunction kStringNumberFunctions[] = {
    {"LEN", code::StringLength, false},    {"ASC", code::StringAscii, false},
    {"CVI", code::IntegerOfString, false}, {"VAL", code::ValueOfString, true},
    {"CVB", code::DoubleOfString, true},
};

const StringNumberFunction* string_number_function(Token t) {
  for (const StringNumberFunction& f : kStringNumberFunctions)
    if (keyword_token(f.keyword) == t) return &f;
  return nullptr;
}

// LEN, ASC, CVI, VAL, CVB: the operand in the data segment (copied into the second buffer).
void compile_string_number_function(Compilation& c, const StringNumberFunction& f) {
  c.tokens->next_expect_open_paren();
  compile_data_string_operand(c, StringBuffer::kSecond);
  c.tokens->expect_close_paren();
  c.emit->emit_call(f.routine);
  if (!f.floating_value) return integer_value_done(c);
  if (!floating_context(c)) c.emit->emit_call(code::FloatToInteger);
}

// INSTR([start,] searched, sought): the text searched in the accumulator, the text sought
// in the second buffer; a missing start is 1.
void compile_instr(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  tokens.next_expect_open_paren();
  if (begins_string(c)) {
    emit.mov_imm(Reg::kAx, 1);
  } else {
    c.expressions->integer_expression();
    tokens.expect_comma();
  }
  emit.push(Reg::kAx);
  compile_data_string_operand(c, StringBuffer::kAccumulator);
  emit.push(Reg::kSi);
  tokens.expect_comma();
  compile_data_string_operand(c, StringBuffer::kSecond);
  tokens.expect_close_paren();
  emit.pop(Reg::kDi);
  emit.pop(Reg::kAx);
  emit.emit_call(code::InString);
  integer_value_done(c);
}

}  // namespace

void compile_shared_primary(Compilation& c) {
  const Token t = c.tokens->peek();
  if (t == kNot) {
    // NOT takes the rest of the expression as an integer expression of its own.
    c.expressions->next_integer_expression();
    c.emit->emit_sequence(Sequence::kNotAx);
    return integer_value_done(c);
  }
  if (t == token::kQuote || t >> 8 == kStringFunctionGroup) return compile_string_comparison(c);
  if (t == kMaybe) {
    c.tokens->next();
    c.emit->emit_call(code::Maybe);
    return integer_value_done(c);
  }
  if (t == kInp) return compile_inp(c);
  if (t == kFn) return compile_function_value(c);
  if (t == kVarptr) {
    compile_varptr(c);
    return integer_value_done(c);
  }
  if (const NumericFunction* f = numeric_function(t)) return compile_numeric_function(c, *f);
  if (const StringNumberFunction* f = string_number_function(t)) return compile_string_number_function(c, *f);
  if (t == kInstr) return compile_instr(c);
  if (t == kIndexf) {
    compile_index_find(c);
    return integer_value_done(c);
  }
  if (t == kPoint) {
    compile_point_function(c);
    return integer_value_done(c);
  }
  if (t == kError) {
    compile_error_function(c);
    return integer_value_done(c);
  }
  if (compile_system_function(c)) return;
  if (t == kMouse) {
    compile_mouse_function(c);
    return integer_value_done(c);
  }
  fail(Message::kSyntax);
}

}  // namespace torvik::compiler
