// The expression compiler: the part every mode shares. A scan of the expression's tokens
// chooses its mode before any code is generated (type_scan.h); the mode's own compiler
// then compiles it, one file per mode (integer_expressions.h: 16 bits in AX,
// floating_expressions.h: the floating accumulator), and one conversion call at the end
// gives the value the mode of the caller. Here too are the parenthesised expression and the
// relational operators, which all modes read alike, and the assignment statement,
// dispatched by the variable's type (string expressions and their stores:
// string_expressions.h, string_statements.h).
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/compilation.h"
#include "compiler/emitter.h"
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

  // The expression converted to `mode`: AX or the floating accumulator. True when its
  // natural mode was the other one (the conversion call is the newest code).
  bool expression_as(ExpressionMode mode);
  // An expression whose result must be an integer: AX. True when it was floating.
  bool integer_expression();
  bool next_integer_expression();  // moves past the current token first
  // FloatExpression: an expression compiled in floating mode without a type scan (its
  // parenthesised groups still get theirs): the accumulator.
  void float_expression();
  void next_float_expression();  // moves past the current token first

  // LET, or a statement that starts with a name: the current token is on the name.
  void assignment();

  // For the modes' compilers.
  // At "(": the expression inside in its own mode, and the ")".
  void parenthesised();
  // The relational operator or shift at the current token (one character or two adjacent
  // ones), moved past; nothing, and no move, when there is none. "==" is "Syntax".
  std::optional<Relation> relational_operator();

 private:
  Compilation& c_;
};

// LET: the statement table's entry.
void compile_let(Compilation& c);

// The run-time routines that deliver a value for a store into a variable, by its type:
// a string in the accumulator, an integer in AX, a floating value in the accumulator A.
struct ValueRoutines {
  std::uint16_t string;
  std::uint16_t integer;
  std::uint16_t floating;
};
// With `v` compiled (compile_variable_reference), calls the routine for its type and
// stores the value into it as an assignment does (READ, INPUT).
void compile_routine_store(Compilation& c, const Variable& v, const ValueRoutines& routines);

}  // namespace torvik::compiler
