#include "compiler/expressions.h"

#include "compiler/arrays.h"
#include "compiler/floating_expressions.h"
#include "compiler/integer_expressions.h"
#include "compiler/string_statements.h"
#include "compiler/token_reader.h"
#include "compiler/type_scan.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

// The code of a relational character: < 1, = 2, > 4; 0 for any other token.
int relation_code(Token t) {
  switch (t) {
    case '<': return 1;
    case '=': return 2;
    case '>': return 4;
    default: return 0;
  }
}
constexpr int kShiftLeft = int(Relation::kShiftLeft), kShiftRight = int(Relation::kShiftRight);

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
  ModeScope scope(c_.state, natural);
  if (natural == ExpressionMode::kFloating) compile_floating_mode_expression(c_);
  else compile_integer_mode_expression(c_);
  if (scope.enclosing() == natural) return false;
  const bool to_integer = scope.enclosing() == ExpressionMode::kInteger;
  c_.emit->emit_call(to_integer ? runtime::code::FloatToInteger : runtime::code::IntegerToFloat);
  return true;
}

bool ExpressionCompiler::next_typed_expression() {
  c_.tokens->next();
  return typed_expression();
}

bool ExpressionCompiler::expression_as(ExpressionMode mode) {
  ModeScope scope(c_.state, mode);
  return typed_expression();
}

bool ExpressionCompiler::integer_expression() { return expression_as(ExpressionMode::kInteger); }

bool ExpressionCompiler::next_integer_expression() {
  c_.tokens->next();
  return integer_expression();
}

void ExpressionCompiler::float_expression() {
  ModeScope scope(c_.state, ExpressionMode::kFloating);
  compile_floating_mode_expression(c_);
}

void ExpressionCompiler::next_float_expression() {
  c_.tokens->next();
  float_expression();
}

void ExpressionCompiler::parenthesised() {
  next_typed_expression();
  c_.tokens->expect_close_paren();
}

std::optional<Relation> ExpressionCompiler::relational_operator() {
  TokenReader& tokens = *c_.tokens;
  const Token first = tokens.peek();
  int code = relation_code(first);
  if (code == 0) return std::nullopt;
  const Token second = tokens.next();
  if (relation_code(second) != 0) {
    if (first == '=' && second == '=') fail(Message::kSyntax);
    if (first == second) code = first == '<' ? kShiftLeft : kShiftRight;
    else code += relation_code(second);
    tokens.next();
  }
  return Relation(code);
}

void ExpressionCompiler::assignment() {
  const Variable v = compile_variable_reference(c_);
  if (c_.tokens->peek() != token::kEquals) fail(Message::kSyntax);
  if (v.is_string()) compile_string_assignment(c_, v);
  else if (v.is_integer()) compile_integer_assignment(c_, v);
  else compile_floating_assignment(c_, v);
}

void compile_let(Compilation& c) {
  c.tokens->next();
  c.expressions->assignment();
}

void compile_routine_store(Compilation& c, const Variable& v, const ValueRoutines& routines) {
  Emitter& emit = *c.emit;
  if (v.is_string())
    compile_string_store(c, v, [&] { emit.emit_call(routines.string); });
  else if (v.is_integer())
    compile_integer_store(c, v, [&] { emit.emit_call(routines.integer); });
  else
    compile_floating_store(c, v, [&] { emit.emit_call(routines.floating); });
}

}  // namespace torvik::compiler
