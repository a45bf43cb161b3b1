#include "compiler/blocks.h"

#include <vector>

#include "compiler/block_stack.h"
#include "compiler/control_flow.h"
#include "compiler/emitter.h"
#include "compiler/token_reader.h"

namespace torvik::compiler {
namespace {

constexpr int kFarthestBackwardJump = -128;
constexpr std::uint8_t kBlank = 0x20;

// A JMP rel16 whose operand a later statement patches; the address after it.
std::uint16_t pending_jump(Compilation& c) {
  c.emit->emit_op_word(opcode::kJump, 0);
  return c.emit->here();
}

// Where the WHILE was, so that an error in its condition, compiled at the WEND, is
// reported at the WHILE.
struct Position {
  std::uint16_t line_position, line_number, line_flags, line_ordinal, statement_number;
};

Position current_position(const CompileState& s) {
  return {s.current_line_position, s.current_line_number, s.current_line_flags, s.line_ordinal, s.statement_number};
}

void set_position(CompileState& s, const Position& p) {
  s.current_line_position = p.line_position;
  s.current_line_number = p.line_number;
  s.current_line_flags = std::uint8_t(p.line_flags);
  s.line_ordinal = p.line_ordinal;
  s.statement_number = std::uint8_t(p.statement_number);
}

}  // namespace

void branch_back(Compilation& c, std::uint8_t holds, std::uint16_t target) {
  Emitter& emit = *c.emit;
  const int displacement = target - (emit.here() + 2);
  if (displacement >= kFarthestBackwardJump) {
    emit.emit_op(holds);
    emit.emit_byte(std::uint8_t(displacement));
  } else {
    emit.set_jump_target(emit.branch(jcc::inverted(holds)), target);
  }
  emit.barrier();  // the loop's exit
}

void compile_long_if(Compilation& c) {
  c.tokens->next();
  push_block(c, {c.emit->branch(compile_condition(c))}, block_kind::kLongIf);
}

void compile_xelse(Compilation& c) {
  const auto [after_if] = pop_block<1>(c, block_kind::kLongIf);
  const std::uint16_t after_xelse = pending_jump(c);
  c.emit->set_jump_target(after_if, after_xelse);
  c.emit->barrier();
  push_block(c, {after_xelse}, block_kind::kLongIf);
  c.tokens->next();
}

void compile_end_if(Compilation& c) {
  const auto [after] = pop_block<1>(c, block_kind::kLongIf);
  c.emit->set_jump_target(after, c.emit->here());
  c.emit->barrier();
  c.tokens->next();
}

// The condition's tokens up to the end of the statement go into the record, with where
// they stood in the line.
void compile_while(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  tokens.next();
  const std::size_t start = tokens.position();
  while (!tokens.at_statement_end()) {
    if (tokens.peek() == token::kQuote)
      tokens.skip_string_literal();
    else
      tokens.next();
  }
  std::vector<std::uint8_t> text;
  for (std::size_t i = start; i < tokens.position(); ++i) text.push_back(tokens.byte(i));
  if (text.empty()) throw CompileError{Message::kSyntax};
  const Position p = current_position(c.state);
  const std::uint16_t body = pending_jump(c);
  c.emit->barrier();
  push_text_block(
      c, text,
      {std::uint16_t(start), p.line_position, p.line_number, p.line_flags, p.line_ordinal, p.statement_number, body},
      block_kind::kWhile);
}

// The condition is read from its text, placed at its column of the WHILE's line, with the
// WHILE's position in force; the WEND's line comes back afterwards. An error leaves the
// WHILE's position for the report, and the WHILE closed.
void compile_wend(Compilation& c) {
  const auto [text, words] = pop_text_block<7>(c, block_kind::kWhile);
  const auto [start, line_position, line_number, line_flags, line_ordinal, statement_number, body] = words;
  // The WHILE is closed even when its condition fails: no later WEND reports it again.
  c.state.snapshot.block_top = c.state.block_top;
  TokenReader& tokens = *c.tokens;
  const TokenReader wend_line = tokens;
  const Position wend = current_position(c.state);

  c.emit->set_jump_target(body, c.emit->here());
  c.emit->barrier();
  std::vector<std::uint8_t> condition(start, kBlank);
  condition.insert(condition.end(), text.begin(), text.end());
  tokens.load(condition);
  set_position(c.state, {line_position, line_number, line_flags, line_ordinal, statement_number});
  const std::uint8_t holds = compile_condition(c);
  if (tokens.peek() != token::kEndOfLine) throw CompileError{Message::kExpected, ':'};
  branch_back(c, holds, body);

  set_position(c.state, wend);
  tokens = wend_line;
  tokens.next();
}

void compile_do(Compilation& c) {
  c.emit->barrier();
  push_block(c, {c.emit->here()}, block_kind::kDo);
  c.tokens->next();
}

void compile_until(Compilation& c) {
  const auto [top] = pop_block<1>(c, block_kind::kDo);
  c.tokens->next();
  branch_back(c, jcc::inverted(compile_condition(c)), top);
}

}  // namespace torvik::compiler
