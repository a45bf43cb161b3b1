#include "compiler/control_flow.h"

#include <chrono>
#include <random>

#include "compiler/blocks.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/keyword_token.h"
#include "compiler/line_references.h"
#include "compiler/select_case.h"
#include "compiler/statement_table.h"
#include "compiler/token_reader.h"
#include "compiler/traps.h"
#include "compiler/user_functions.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

constexpr std::uint8_t kPlainIf = 0;
constexpr std::uint16_t kIfEntrySize = 3;
// The branch sequence Jcc +3; JMP rel16, seen from the address after it.
constexpr std::uint16_t kBranchSize = 5;
constexpr int kLongestShortJump = 127;

const Token kEnd = keyword_token("END");
const Token kError = keyword_token("ERROR");
const Token kInkey = keyword_token("INKEY$");
const Token kCom = keyword_token("COM");

bool at_line_reference(const TokenReader& tokens) {
  return tokens.peek() == token::kLineNumber || tokens.peek() == token::kQuote;
}

// The current token is the statement's keyword: a jump or call to the line after it.
void jump_to_line(Compilation& c, std::uint8_t opcode) {
  c.tokens->next();
  c.line_refs->add(opcode);
}

void push_if_entry(Compilation& c, std::uint16_t after_jump) {
  CompileState& s = c.state;
  if (s.if_patch_top + kIfEntrySize > layout::kIfPatchStack + layout::kIfPatchStackSize) fail(Message::kOutOfMemory);
  s.set_byte(s.if_patch_top, kPlainIf);
  s.set_word(std::uint16_t(s.if_patch_top + 1), after_jump);
  s.if_patch_top += kIfEntrySize;
}

// The newest entry's address, removed from the stack; "Structure" when there is none.
std::uint16_t pop_if_entry(Compilation& c) {
  CompileState& s = c.state;
  if (s.if_patch_top < layout::kIfPatchStack + kIfEntrySize) fail(Message::kStructure);
  s.if_patch_top -= kIfEntrySize;
  return s.word(std::uint16_t(s.if_patch_top + 1));
}

// A then-part or else-part: a line reference is GOTO, anything else a statement. The
// first instruction is the target of a jump, so no peephole step looks back past it.
void compile_branch_part(Compilation& c) {
  c.emit->barrier();
  if (at_line_reference(*c.tokens)) {
    c.line_refs->add(opcode::kJump);
    return;
  }
  if (!c.tokens->at_statement_end()) compile_statement(c);
}

std::uint16_t filler_word(std::uint16_t low, std::uint16_t high) {
  static std::minstd_rand generator(
      static_cast<std::minstd_rand::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::uniform_int_distribution<std::uint16_t>(low, high)(generator);
}

}  // namespace

void compile_goto(Compilation& c) { jump_to_line(c, opcode::kJump); }

void compile_gosub(Compilation& c) { jump_to_line(c, opcode::kCall); }

// RETURN line drops the return address and goes to the line.
void compile_return(Compilation& c) {
  c.tokens->next();
  if (at_line_reference(*c.tokens)) {
    c.emit->pop(Reg::kAx);
    c.line_refs->add(opcode::kJump);
    return;
  }
  c.emit->ret();
}

std::uint8_t compile_condition(Compilation& c) {
  const bool floating = c.expressions->integer_expression();
  return floating ? c.emit->floating_condition_jump() : c.emit->condition_jump();
}

void compile_if(Compilation& c) {
  c.tokens->next();
  push_if_entry(c, c.emit->branch(compile_condition(c)));
  if (c.tokens->peek() == program::tokens::kThen) c.tokens->next();
  compile_branch_part(c);
}

// The tokenizer stores ELSE as ":" ELSE, so it arrives as a statement of the then-part:
// that part ends with a jump to the next line, and the IF's jump lands after it.
void compile_else(Compilation& c) {
  c.line_refs->add_to_next_line(opcode::kJump);
  c.emit->set_jump_target(pop_if_entry(c), c.emit->here());
  c.tokens->next();
  compile_branch_part(c);
}

// ON n GOTO/GOSUB list (the handler forms are traps.h's): CALL the dispatcher, the absolute address after the table,
// one displacement word per line.
void compile_on(Compilation& c) {
  const Token form = c.tokens->next();
  if (form == kError || form == kInkey || form == kCom) return compile_on_handler(c);
  c.expressions->integer_expression();
  const Token kind = c.tokens->peek();
  if (kind != program::tokens::kGoto && kind != program::tokens::kGosub) fail(Message::kSyntax);
  c.emit->emit_call(kind == program::tokens::kGoto ? code::OnGoto : code::OnGosub);
  const std::uint16_t end_word = c.emit->here();
  c.emit->emit_word(0);
  c.tokens->next();
  c.line_refs->add_word();
  while (c.tokens->at_comma()) {
    c.tokens->next();
    c.line_refs->add_word();
  }
  c.state.set_word(end_word, c.emit->here());
  c.emit->barrier();
}

// END = n and SYSTEM = n end with the exit code n; alone they end with the exit code
// already set (0 unless an END = n ran).
void compile_end(Compilation& c) {
  const bool end = c.tokens->peek() == kEnd;
  const Token form = c.tokens->next();
  if (end && form == program::tokens::kFn) return compile_end_fn(c);
  if (end && form == program::tokens::kIf) return compile_end_if(c);
  if (end && form == program::tokens::kSelect) return compile_end_select(c);
  if (form == token::kEquals) {
    c.expressions->next_integer_expression();
    c.emit->emit_call(code::EndWithExitCode);
    return;
  }
  if (!c.tokens->at_statement_end()) fail(Message::kSyntax);
  c.emit->emit_call(code::EndStatement);
}

void compile_stop(Compilation& c) {
  c.emit->mov_imm(Reg::kDx, c.state.current_line_number);
  c.emit->emit_call(code::StopStatement);
  c.tokens->next();
}

void compile_run(Compilation& c) {
  const bool file_number = c.tokens->next() == '#';
  if (file_number) c.tokens->next();
  if (c.tokens->at_statement_end()) {
    if (file_number) fail(Message::kSyntax);
    c.emit->emit_jump(code::RestartProgram);
    return;
  }
  c.expressions->integer_expression();  // the file number the chain file is open on
  c.emit->emit_jump(code::ChainProgram);
}

void resolve_pending_ifs(Compilation& c) {
  CompileState& s = c.state;
  const std::uint16_t target = c.emit->here();
  while (s.if_patch_top > layout::kIfPatchStack) {
    const std::uint16_t after = pop_if_entry(c);
    const int distance = target - after;
    if (distance + 3 > kLongestShortJump) {
      c.emit->set_jump_target(after, target);
      continue;
    }
    const std::uint16_t jcc = std::uint16_t(after - kBranchSize);
    s.set_byte(jcc, jcc::inverted(s.byte(jcc)));
    s.set_byte(std::uint16_t(jcc + 1), std::uint8_t(distance + 3));
    s.set_byte(std::uint16_t(jcc + 2), std::uint8_t(0xB8 + filler_word(0, 3)));  // MOV AX/CX/DX/BX,imm16
    s.set_word(std::uint16_t(jcc + 3), filler_word(1, 32768));
  }
}

}  // namespace torvik::compiler
