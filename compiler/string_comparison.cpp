#include "compiler/string_comparison.h"

#include <optional>

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/literals.h"
#include "compiler/string_expressions.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

}  // namespace

// "<<" compares as "<", ">>" as ">".
std::uint16_t string_comparison_routine(Relation relation) {
  switch (relation) {
    case Relation::kLess:
    case Relation::kShiftLeft: return code::StringLess;
    case Relation::kEqual: return code::StringEqual;
    case Relation::kLessEqual: return code::StringLessEqual;
    case Relation::kGreater:
    case Relation::kShiftRight: return code::StringGreater;
    case Relation::kNotEqual: return code::StringNotEqual;
    case Relation::kGreaterEqual: return code::StringGreaterEqual;
  }
  return code::StringEqual;
}

StringKind compile_right_string_operand(Compilation& c) {
  const StringOperand operand = compile_simple_string_operand(c);
  if (operand.kind != StringKind::kLiteral) return operand.kind;
  c.emit->emit_call(code::CopyCodeToSecond);
  return StringKind::kData;
}

namespace {

// A left operand other than a literal, kept on the stack (SI, and an element's paragraph)
// while the right one is compiled. A function result in the second buffer is moved to the
// accumulator first, out of the right operand's way.
StringKind pushed_left_operand(Compilation& c) {
  Emitter& emit = *c.emit;
  const StringOperand operand = compile_simple_string_operand(c);
  if (operand.in_second_buffer) {
    emit.emit_call(code::AppendData);
    emit.mov_imm(Reg::kSi, runtime::state::stringAccumulator);
  }
  emit.push(Reg::kSi);
  if (operand.kind == StringKind::kElement) emit.push(Reg::kDx);
  return operand.kind;
}

}  // namespace

void compile_string_comparison(Compilation& c) {
  Emitter& emit = *c.emit;
  // A literal on the left is copied into the accumulator only once the right operand is
  // done, since that operand's own arguments may use the accumulator (INSTR, a comparison).
  const bool left_literal = c.tokens->peek() == token::kQuote;
  const std::uint16_t literal = left_literal ? place_literal(c) : 0;
  const StringKind left = left_literal ? StringKind::kData : pushed_left_operand(c);
  const std::optional<Relation> relation = c.expressions->relational_operator();
  if (!relation) fail(Message::kTypeMismatch);
  const StringKind right = compile_right_string_operand(c);
  if (left_literal) {
    if (right == StringKind::kElement) emit.push(Reg::kDx);
    emit.push(Reg::kSi);
    emit.mov_imm(Reg::kSi, literal);
    emit.emit_call(code::CopyCodeToAccumulator);
    emit.pop(Reg::kSi);
    if (right == StringKind::kElement) emit.pop(Reg::kDx);
    emit.mov_imm(Reg::kDi, runtime::state::stringAccumulator);
  } else {
    if (left == StringKind::kElement) emit.pop(Reg::kCx);
    emit.pop(Reg::kDi);
  }
  emit.mov_imm8(Reg8::kBl, std::uint8_t(2 * (3 * int(left) + int(right))));
  emit.emit_call(string_comparison_routine(*relation));
  if (c.state.expression_mode == ExpressionMode::kFloating) emit.emit_call(code::IntegerToFloat);
}

}  // namespace torvik::compiler
