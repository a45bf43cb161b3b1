#include "compiler/expressions.h"

namespace torvik::compiler {

namespace {
[[noreturn]] void not_built() { throw CompileError{Message::kSyntax}; }
}  // namespace

ExpressionCompiler::ExpressionCompiler(Compilation& compilation) : c_(compilation) {}

ExpressionMode ExpressionCompiler::scan_mode() { return ExpressionMode::kInteger; }
bool ExpressionCompiler::typed_expression() { not_built(); }
bool ExpressionCompiler::next_typed_expression() { not_built(); }
void ExpressionCompiler::integer_expression() { not_built(); }
void ExpressionCompiler::next_integer_expression() { not_built(); }
void ExpressionCompiler::assignment() { not_built(); }

void compile_let(Compilation&) { not_built(); }

}  // namespace torvik::compiler
