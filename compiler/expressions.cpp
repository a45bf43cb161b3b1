#include "compiler/expressions.h"

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/integer_constant.h"
#include "compiler/keyword_token.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "compiler/type_scan.h"

namespace torvik::compiler {
namespace {

const Token kAnd = keyword_token("AND");
const Token kOr = keyword_token("OR");
const Token kXor = keyword_token("XOR");
const Token kMod = keyword_token("MOD");
const Token kNot = keyword_token("NOT");

[[noreturn]] void fail(Message message) { throw CompileError{message}; }

// The code of a relational character: < 1, = 2, > 4; 0 for any other token.
int relation_code(Token t) {
  switch (t) {
    case '<': return 1;
    case '=': return 2;
    case '>': return 4;
    default: return 0;
  }
}
constexpr int kShiftLeft = 7, kShiftRight = 8;

// Restores the mode of the enclosing expression when a (sub)expression is done.
class ModeScope {
 public:
  ModeScope(CompileState& state, ExpressionMode mode) : state_(state), saved_(state.expression_mode) {
    state.expression_mode = mode;
  }
  ~ModeScope() { state_.expression_mode = saved_; }
  ExpressionMode enclosing() const { return saved_; }

 private:
  CompileState& state_;
  ExpressionMode saved_;
};

}  // namespace

ExpressionMode ExpressionCompiler::scan_mode() { return scan_expression_mode(c_); }

bool ExpressionCompiler::typed_expression() {
  const ExpressionMode natural = scan_mode();
  if (natural == ExpressionMode::kFloating) fail(Message::kSyntax);  // floating mode: not built yet
  ModeScope scope(c_.state, natural);
  if (scope.enclosing() != natural) fail(Message::kSyntax);  // the conversions come with floating mode
  logical();
  return false;
}

bool ExpressionCompiler::next_typed_expression() {
  c_.tokens->next();
  return typed_expression();
}

void ExpressionCompiler::integer_expression() {
  ModeScope scope(c_.state, ExpressionMode::kInteger);
  typed_expression();
}

void ExpressionCompiler::next_integer_expression() {
  c_.tokens->next();
  integer_expression();
}

// Level 1: AND, OR, XOR, left to right.
void ExpressionCompiler::logical() {
  relational();
  for (Token t = c_.tokens->peek(); t == kAnd || t == kOr || t == kXor; t = c_.tokens->peek()) {
    c_.emit->push(Reg::kAx);
    c_.tokens->next();
    relational();
    if (t == kAnd) c_.emit->bitwise_and();
    else if (t == kOr) c_.emit->bitwise_or();
    else c_.emit->bitwise_xor();
  }
}

// Level 2: the relations, from one or two adjacent characters, and the shifts.
void ExpressionCompiler::relational() {
  TokenReader& tokens = *c_.tokens;
  additive();
  for (Token first = tokens.peek(); relation_code(first) != 0; first = tokens.peek()) {
    int code = relation_code(first);
    const Token second = tokens.next();
    if (relation_code(second) != 0) {
      if (first == '=' && second == '=') fail(Message::kSyntax);
      if (first == second) code = first == '<' ? kShiftLeft : kShiftRight;
      else code += relation_code(second);
      tokens.next();
    }
    // The shifts call the run-time's integer shift routines, which are not built yet.
    if (code == kShiftLeft || code == kShiftRight) fail(Message::kSyntax);
    c_.emit->push(Reg::kAx);
    additive();
    c_.emit->compare(Relation(code));
  }
}

// Level 3: + and -.
void ExpressionCompiler::additive() {
  multiplicative();
  for (Token t = c_.tokens->peek(); t == '+' || t == '-'; t = c_.tokens->peek()) {
    c_.emit->push(Reg::kAx);
    c_.tokens->next();
    multiplicative();
    if (t == '+') c_.emit->add();
    else c_.emit->subtract();
  }
}

// Level 4: *, / and \ (both the integer quotient in integer mode), MOD.
void ExpressionCompiler::multiplicative() {
  power();
  for (Token t = c_.tokens->peek(); t == '*' || t == '/' || t == '\\' || t == kMod; t = c_.tokens->peek()) {
    c_.emit->push(Reg::kAx);
    c_.tokens->next();
    power();
    if (t == '*') c_.emit->multiply();
    else if (t == kMod) c_.emit->modulo();
    else c_.emit->divide();
  }
}

// Level 5: the power operator always makes its expression floating (the type scan).
void ExpressionCompiler::power() {
  primary();
  const Token t = c_.tokens->peek();
  if (t == '^' || t == '[') fail(Message::kSyntax);
}

// Level 6: constants, variables, parentheses, unary minus and plus, NOT.
void ExpressionCompiler::primary() {
  TokenReader& tokens = *c_.tokens;
  const Token t = tokens.peek();
  if (t == '-' || t == '+') {
    const Token after = tokens.next();
    if (t == '+') {
      if (!is_digit_token(after) && after != '&') fail(Message::kSyntax);
      return integer_constant(false);
    }
    if (is_digit_token(after)) return integer_constant(true);  // part of the literal
    primary();
    c_.emit->emit_sequence(Sequence::kNegAx);
    return;
  }
  if (is_digit_token(t) || t == '&') return integer_constant(false);
  if (t == token::kOpenParen) {
    next_typed_expression();
    tokens.expect_close_paren();
    return;
  }
  if (is_letter_token(t)) return variable_load();
  if (t == kNot) {
    next_integer_expression();
    c_.emit->emit_sequence(Sequence::kNotAx);
    return;
  }
  // String comparisons, the keyword functions and FN come with their issues.
  fail(Message::kSyntax);
}

void ExpressionCompiler::integer_constant(bool negative) {
  const IntegerConstant constant = read_integer_constant(*c_.tokens);
  if (constant.digits == 0) fail(Message::kSyntax);  // "&" without a digit
  if (c_.tokens->peek() == '%') c_.tokens->next();
  c_.emit->mov_imm(Reg::kAx, negative ? std::uint16_t(-constant.value) : constant.value);
}

void ExpressionCompiler::variable_load() {
  const Name name = c_.symbols->peek_name();
  if (!is_integer_type(name.type())) fail(Message::kSyntax);  // string comparisons: not built yet
  const Variable v = compile_variable_reference(c_);
  if (v.is_array()) {
    c_.emit->xchg_ax(Reg::kSi);
    c_.emit->emit_sequence(Sequence::kLoadElement, {v.address});
  } else {
    c_.emit->mov_ax_mem(v.address);
  }
}

void ExpressionCompiler::assignment() {
  TokenReader& tokens = *c_.tokens;
  Emitter& emit = *c_.emit;
  const Variable v = compile_variable_reference(c_);
  if (tokens.peek() != token::kEquals) fail(Message::kSyntax);
  if (!v.is_integer()) fail(Message::kSyntax);  // floating and string assignment: not built yet
  if (v.is_array()) {
    emit.push(Reg::kAx);
    next_integer_expression();
    emit.fetch_element_offset();
    emit.store_integer_element(v.address);
  } else {
    next_integer_expression();
    emit.store_integer(v.address);
  }
}

void compile_let(Compilation& c) {
  c.tokens->next();
  c.expressions->assignment();
}

}  // namespace torvik::compiler
