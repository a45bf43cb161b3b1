#include "compiler/string_comparison.h"

#include <optional>

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/string_expressions.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

[[noreturn]] void fail(Message message) { throw CompileError{message}; }

// The routine of a relation: DI (CX) left, SI (DX) right, BL their locations; AX = -1 or 0.
// "<<" compares as "<", ">>" as ">".
std::uint16_t comparison_routine(Relation relation) {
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

// An operand of a comparison: a literal is copied into `buffer` (the left one into the
// accumulator, the right one into the second buffer), and the left one's function result
// in the second buffer into the accumulator, so the right operand cannot overwrite it.
StringKind comparison_operand(Compilation& c, StringBuffer buffer) {
  const StringOperand operand = compile_simple_string_operand(c);
  const bool move = operand.kind == StringKind::kLiteral ||
                    (operand.in_second_buffer && buffer == StringBuffer::kAccumulator);
  if (!move) return operand.kind;
  if (operand.kind == StringKind::kLiteral) {
    c.emit->emit_call(buffer == StringBuffer::kSecond ? code::CopyCodeToSecond : code::CopyCodeToAccumulator);
  } else {
    c.emit->emit_call(code::AppendData);
    c.emit->mov_imm(Reg::kSi, runtime::state::stringAccumulator);
  }
  return StringKind::kData;
}

}  // namespace

void compile_string_comparison(Compilation& c) {
  Emitter& emit = *c.emit;
  const StringKind left = comparison_operand(c, StringBuffer::kAccumulator);
  const std::optional<Relation> relation = c.expressions->relational_operator();
  if (!relation) fail(Message::kTypeMismatch);
  emit.push(Reg::kSi);
  if (left == StringKind::kElement) emit.push(Reg::kDx);
  const StringKind right = comparison_operand(c, StringBuffer::kSecond);
  if (left == StringKind::kElement) emit.pop(Reg::kCx);
  emit.pop(Reg::kDi);
  emit.mov_imm8(Reg8::kBl, std::uint8_t(2 * (3 * int(left) + int(right))));
  emit.emit_call(comparison_routine(*relation));
  if (c.state.expression_mode == ExpressionMode::kFloating) emit.emit_call(code::IntegerToFloat);
}

}  // namespace torvik::compiler
