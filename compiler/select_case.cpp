#include "compiler/select_case.h"

#include <optional>
#include <vector>

#include "compiler/block_stack.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/keyword_token.h"
#include "compiler/statement_table.h"
#include "compiler/string_comparison.h"
#include "compiler/string_expressions.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

// The record kinds, by what the CASE items are compared with.
constexpr std::uint8_t kNoSelector = block_kind::kSelect;
constexpr std::uint8_t kIntegerSelector = kNoSelector + 1;
constexpr std::uint8_t kFloatingSelector = kNoSelector + 2;  // first word: the selector was popped into B
constexpr std::uint8_t kStringSelector = kNoSelector + 3;    // first word: where the selector lies

// A string selector: a simple variable's address, or an element's offset over its
// paragraph, kept on the stack.
constexpr std::uint16_t kSimpleString = 1;
constexpr std::uint16_t kStringElement = 2;

constexpr int kLongestShortJump = 127;

const Token kIs = keyword_token("IS");

struct SelectRecord {
  std::uint8_t kind = kNoSelector;
  std::uint16_t selector = 0;  // the first word of the floating and string kinds
  std::uint16_t pending = 0;   // the address after the pending next-case jump, 0 when none
  std::uint16_t chain = 0;     // the address after the newest JMP to END SELECT, 0 when none
};

bool has_selector_word(std::uint8_t kind) { return kind == kFloatingSelector || kind == kStringSelector; }

// The newest block, which must be a SELECT ("Structure" otherwise), taken off the stack.
SelectRecord pop_select(Compilation& c) {
  const CompileState& s = c.state;
  const std::uint8_t kind = s.block_top > layout::kBlockStack ? s.byte(std::uint16_t(s.block_top - 1)) : 0;
  if (kind < kNoSelector || kind > kStringSelector) fail(Message::kStructure);
  if (has_selector_word(kind)) {
    const auto words = pop_block<3>(c, kind);
    return {kind, words[0], words[1], words[2]};
  }
  const auto words = pop_block<2>(c, kind);
  return {kind, 0, words[0], words[1]};
}

void push_select(Compilation& c, const SelectRecord& r) {
  if (has_selector_word(r.kind))
    push_block(c, {r.selector, r.pending, r.chain}, r.kind);
  else
    push_block(c, {r.pending, r.chain}, r.kind);
}

// Ends the case before this one: a JMP to END SELECT joins the chain, and the previous
// case's next-case jump lands here.
void close_previous_case(Compilation& c, SelectRecord& r) {
  c.emit->emit_op_word(opcode::kJump, r.chain);
  r.chain = c.emit->here();
  if (r.pending != 0) c.emit->set_jump_target(r.pending, c.emit->here());
  r.pending = 0;
}

// The Jcc that jumps when `selector relation value` holds, after signed (integer) or
// unsigned (floating) flags of selector - value.
std::uint8_t relation_jump(Relation relation, bool is_unsigned) {
  switch (relation) {
    case Relation::kLess:
      return is_unsigned ? 0x72 : jcc::kJl;
    case Relation::kLessEqual:
      return is_unsigned ? 0x76 : jcc::kJle;
    case Relation::kGreater:
      return is_unsigned ? 0x77 : jcc::kJg;
    case Relation::kGreaterEqual:
      return is_unsigned ? 0x73 : jcc::kJge;
    case Relation::kNotEqual:
      return jcc::kJne;
    default:
      return jcc::kJe;
  }
}

// One item's comparison with the selector: the Jcc that jumps when the item holds.
std::uint8_t compile_item(Compilation& c, SelectRecord& r) {
  Emitter& emit = *c.emit;
  if (c.tokens->peek() == kIs) c.tokens->next();
  const Relation relation = c.expressions->relational_operator().value_or(Relation::kEqual);
  if (is_shift(relation)) fail(Message::kSyntax);
  switch (r.kind) {
    case kIntegerSelector:
      c.expressions->integer_expression();
      emit.emit_sequence(Sequence::kCaseCompare);
      return relation_jump(relation, false);
    case kFloatingSelector:
      // The selector lies in B after the first item; the value's code may change B, so it
      // waits on the stack meanwhile.
      if (r.selector != 0) emit.emit_call(code::PushFloatB);
      c.expressions->expression_as(ExpressionMode::kFloating);
      emit.emit_call(code::PopFloatB);
      emit.emit_call(code::FloatCompareBA);
      r.selector = 1;
      return relation_jump(relation, true);
    default: {
      const StringKind right = compile_right_string_operand(c);
      emit.pop(Reg::kDi);
      if (r.selector == kStringElement) {
        emit.pop(Reg::kCx);
        emit.push(Reg::kCx);
      }
      emit.push(Reg::kDi);
      const StringKind left = r.selector == kStringElement ? StringKind::kElement : StringKind::kVariable;
      emit.mov_imm8(Reg8::kBl, std::uint8_t(2 * (3 * int(left) + int(right))));
      emit.emit_call(string_comparison_routine(relation));
      emit.emit_sequence(Sequence::kOrAxAx);
      return jcc::kJne;
    }
  }
}

// The item list, each item's jump to the case body, then the pending next-case jump.
// Short jumps (Jcc rel8) unless `long_jumps` (Jcc +3; JMP rel16 for each); false when a
// short jump does not reach the body, with the code left unfinished.
bool compile_items(Compilation& c, SelectRecord& r, bool long_jumps) {
  Emitter& emit = *c.emit;
  std::vector<std::uint16_t> jumps;  // the address after each item's jump
  for (;;) {
    const std::uint8_t holds = compile_item(c, r);
    if (long_jumps) {
      jumps.push_back(emit.branch(jcc::inverted(holds)));
    } else {
      emit.emit_op(holds);
      emit.emit_byte(0);
      jumps.push_back(emit.here());
    }
    if (!c.tokens->at_comma()) break;
    c.tokens->next();
  }
  emit.emit_op_word(opcode::kJump, 0);
  r.pending = emit.here();
  const std::uint16_t body = emit.here();
  for (const std::uint16_t after : jumps) {
    if (long_jumps) {
      emit.set_jump_target(after, body);
      continue;
    }
    if (body - after > kLongestShortJump) return false;
    c.state.set_byte(std::uint16_t(after - 1), std::uint8_t(body - after));
  }
  return true;
}

// The item list once with short jumps, and again with long ones when a body lies too far.
void compile_item_list(Compilation& c, SelectRecord& r) {
  CompileState& s = c.state;
  const std::size_t start = c.tokens->position();
  const std::uint16_t code = s.code_pointer;
  const std::uint16_t literals = s.literal_pointer;
  const std::uint16_t line_refs = s.line_ref_bottom;
  const SelectRecord before = r;
  if (compile_items(c, r, false)) return;
  c.tokens->seek(start);
  s.code_pointer = code;
  s.literal_pointer = literals;
  s.line_ref_bottom = line_refs;
  c.emit->barrier();
  r = before;
  compile_items(c, r, true);
}

}  // namespace

void compile_select(Compilation& c) {
  Emitter& emit = *c.emit;
  if (c.tokens->next() == program::tokens::kCase) c.tokens->next();
  if (c.tokens->at_statement_end()) return push_block(c, {0, 0}, kNoSelector);
  if (begins_string(c) && !begins_string_comparison(c)) {
    const StringOperand operand = compile_simple_string_operand(c);
    if (operand.kind == StringKind::kElement) {
      emit.push(Reg::kDx);
    } else if (operand.kind != StringKind::kVariable) {
      fail(Message::kTypeMismatch);  // only a variable stays where the selector's address points
    }
    emit.push(Reg::kSi);
    push_block(c, {operand.kind == StringKind::kElement ? kStringElement : kSimpleString, 0, 0}, kStringSelector);
    return;
  }
  if (c.expressions->scan_mode() == ExpressionMode::kFloating) {
    c.expressions->expression_as(ExpressionMode::kFloating);
    emit.emit_call(code::PushFloat);
    push_block(c, {0, 0, 0}, kFloatingSelector);
    return;
  }
  c.expressions->integer_expression();
  emit.push(Reg::kAx);
  push_block(c, {0, 0}, kIntegerSelector);
}

// CASE ELSE arrives as CASE ":" ELSE (the tokenizer's form of ELSE).
void compile_case(Compilation& c) {
  SelectRecord r = pop_select(c);
  const bool first = r.pending == 0 && r.chain == 0;
  if (c.tokens->next() == token::kColon) {
    if (c.tokens->next() != program::tokens::kElse) fail(Message::kSyntax);
    if (r.pending == 0) fail(Message::kStructure);
    c.tokens->next();
    close_previous_case(c, r);
    push_select(c, r);
    c.emit->barrier();
    if (!c.tokens->at_statement_end()) compile_statement(c);
    return;
  }
  if (c.tokens->at_statement_end()) fail(Message::kSyntax);
  if (!first) close_previous_case(c, r);
  c.emit->barrier();
  if (r.kind == kNoSelector) {
    const bool floating = c.expressions->integer_expression();
    r.pending = c.emit->branch(floating ? c.emit->floating_condition_jump() : c.emit->condition_jump());
  } else {
    compile_item_list(c, r);
  }
  c.emit->barrier();
  push_select(c, r);
}

void compile_end_select(Compilation& c) {
  const SelectRecord r = pop_select(c);
  c.tokens->next();
  Emitter& emit = *c.emit;
  if (r.pending != 0) emit.set_jump_target(r.pending, emit.here());
  for (std::uint16_t after = r.chain; after != 0;) {
    const std::uint16_t older = c.state.word(std::uint16_t(after - 2));
    emit.set_jump_target(after, emit.here());
    after = older;
  }
  emit.barrier();
  switch (r.kind) {
    case kIntegerSelector:
      emit.pop(Reg::kAx);
      break;
    case kFloatingSelector:
      if (r.selector == 0) emit.emit_call(code::PopFloatB);  // no item took it off the stack
      break;
    case kStringSelector:
      emit.pop(Reg::kAx);
      if (r.selector == kStringElement) emit.pop(Reg::kAx);
      break;
    default:
      break;
  }
}

}  // namespace torvik::compiler
