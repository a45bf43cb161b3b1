// The expression compiler: numeric expressions in integer mode (16 bits in AX) or
// floating mode (the run-time's FloatAccumulator), chosen by a scan of the expression's
// tokens before any code is generated, and the assignment statement.
//
// Floating and string expressions are not compiled yet: they are "Syntax".
#pragma once

#include "compiler/compilation.h"
#include "compiler/symbols.h"

namespace torvik::compiler {

class ExpressionCompiler {
 public:
  explicit ExpressionCompiler(Compilation& compilation) : c_(compilation) {}

  // The mode an expression starting at the current token needs, without moving.
  ExpressionMode scan_mode();

  // Compiles the expression at the current token in its own mode, then converts it to
  // CompileState::expression_mode. True when a conversion call (3 bytes, the newest
  // code) was emitted: a caller that wants the natural type may take it back.
  bool typed_expression();
  bool next_typed_expression();  // moves past the current token first

  // An expression whose result must be an integer: AX.
  void integer_expression();
  void next_integer_expression();  // moves past the current token first

  // LET, or a statement that starts with a name: the current token is on the name.
  void assignment();

 private:
  // The precedence levels, lowest first; each leaves its value in AX.
  void logical();
  void relational();
  void additive();
  void multiplicative();
  void power();
  void primary();
  void integer_constant(bool negative);
  void variable_load();

  Compilation& c_;
};

// LET: the statement table's entry.
void compile_let(Compilation& c);

}  // namespace torvik::compiler
