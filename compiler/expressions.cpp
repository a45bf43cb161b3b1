#include "compiler/expressions.h"

#include "compiler/arrays.h"
#include "compiler/integer_expressions.h"
#include "compiler/token_reader.h"
#include "compiler/type_scan.h"

namespace torvik::compiler {
namespace {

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
  compile_integer_mode_expression(c_);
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
  if (code == kShiftLeft || code == kShiftRight) fail(Message::kSyntax);
  return Relation(code);
}

void ExpressionCompiler::assignment() {
  const Variable v = compile_variable_reference(c_);
  if (c_.tokens->peek() != token::kEquals) fail(Message::kSyntax);
  if (!v.is_integer()) fail(Message::kSyntax);  // floating and string assignment: not built yet
  compile_integer_assignment(c_, v);
}

void compile_let(Compilation& c) {
  c.tokens->next();
  c.expressions->assignment();
}

}  // namespace torvik::compiler
