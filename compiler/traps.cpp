#include "compiler/traps.h"

#include <iterator>
#include <stdexcept>

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/keyword_token.h"
#include "compiler/line_references.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

const Token kError = keyword_token("ERROR");
const Token kInkey = keyword_token("INKEY$");
const Token kCom = keyword_token("COM");

constexpr std::uint8_t kMovAxImmediate = 0xB8;
constexpr std::uint8_t kJumpShort = 0xEB;
constexpr std::uint8_t kPushBp = 0x55;
constexpr std::uint8_t kPopBp = 0x5D;
constexpr std::uint8_t kMovAlImmediate = 0xB0;
// What the key trap piece saves around the line's subroutine (BP last, as a raw opcode).
constexpr Reg kSavedRegisters[] = {Reg::kBx, Reg::kCx, Reg::kDx, Reg::kSi, Reg::kDi};
// The piece: the pushes, CALL line, the pops, MOV AL,0 and RET.
constexpr std::uint8_t kKeyTrapSize = 2 * (std::size(kSavedRegisters) + 1) + 3 + 2 + 1;

void trace_call(Compilation& c, std::uint16_t routine) {
  c.emit->mov_imm(Reg::kDx, c.state.current_line_number);
  c.emit->emit_call(routine);
}

// The current token is GOSUB: AX = the address of the line after it.
void line_address(Compilation& c) {
  if (c.tokens->peek() != program::tokens::kGosub) fail(Message::kSyntax);
  c.tokens->next();
  c.line_refs->add(kMovAxImmediate);
  c.emit->emit_call(code::LineAddress);
}

// MOV CS:[vector],AX
void store_vector(Compilation& c, std::uint16_t vector) {
  c.emit->cs_prefix();
  c.emit->mov_mem_ax(vector);
}

// ON INKEY$(n) at the INKEY$: BX = n; AX = the key trap piece, or 0 for RETURN; CALL
// SetKeyHandler.
void compile_key_trap(Compilation& c) {
  c.tokens->next_expect_open_paren();
  c.expressions->integer_expression();
  c.tokens->expect_close_paren();
  c.emit->xchg_ax(Reg::kBx);
  if (c.tokens->peek() == program::tokens::kReturn) {
    c.tokens->next();
    c.emit->mov_imm(Reg::kAx, 0);
    c.emit->emit_call(code::SetKeyHandler);
    return;
  }
  if (c.tokens->peek() != program::tokens::kGosub) fail(Message::kSyntax);
  c.tokens->next();
  c.emit->emit_op_word(kMovAxImmediate, 0);  // the piece's address, once it is known
  const std::uint16_t piece_address = std::uint16_t(c.emit->here() - 2);
  c.emit->emit_call(code::SetKeyHandler);
  c.emit->emit_op(kJumpShort);
  c.emit->emit_byte(kKeyTrapSize);
  c.emit->barrier();
  const std::uint16_t start = c.emit->here();
  c.state.set_word(piece_address, start);
  for (const Reg reg : kSavedRegisters) c.emit->push(reg);
  c.emit->emit_op(kPushBp);
  c.line_refs->add(opcode::kCall);
  c.emit->emit_op(kPopBp);
  for (auto reg = std::rbegin(kSavedRegisters); reg != std::rend(kSavedRegisters); ++reg) c.emit->pop(*reg);
  c.emit->emit_op(kMovAlImmediate);
  c.emit->emit_byte(0);
  c.emit->ret();
  if (c.emit->here() != start + kKeyTrapSize) throw std::logic_error("key trap piece size");
  c.emit->barrier();
}

}  // namespace

// TRON, TRON B, TRON S: tracing on with that form, and its call here; TRON X: the plain
// check here only.
void compile_tron(Compilation& c) {
  CompileState& s = c.state;
  const Token letter = c.tokens->next();
  std::uint16_t routine = code::BreakCheckPrinting;
  if (!c.tokens->at_statement_end()) {
    if (letter == 'B') {
      routine = code::BreakCheck;
    } else if (letter == 'S') {
      routine = code::BreakCheckStepping;
    } else if (letter == 'X') {
      c.tokens->next();
      return trace_call(c, code::BreakCheck);
    } else {
      fail(Message::kSyntax);
    }
    c.tokens->next();
  }
  s.trace_on = true;
  s.trace_routine = routine;
  trace_call(c, routine);
}

void compile_troff(Compilation& c) {
  c.tokens->next();
  c.state.trace_on = false;
  c.emit->emit_call(code::TraceOff);
}

// INKEY$(n): key traps dispatched while n is not 0. MOV CS:[keyDispatchSwitch],AX
void compile_key_trap_switch(Compilation& c) {
  c.tokens->next_expect_open_paren();
  c.expressions->integer_expression();
  c.tokens->expect_close_paren();
  store_vector(c, code::keyDispatchSwitch);
}

void compile_on_handler(Compilation& c) {
  const Token form = c.tokens->peek();
  if (form == kInkey) return compile_key_trap(c);
  if (form == kCom) {
    if (c.tokens->next() != kError) fail(Message::kSyntax);
    c.tokens->next();
    line_address(c);
    return store_vector(c, code::comErrorHandler);
  }
  if (c.tokens->next() == program::tokens::kReturn) {
    c.tokens->next();
    c.emit->mov_imm(Reg::kAx, code::BuiltinFileErrorHandler);
  } else {
    line_address(c);
  }
  store_vector(c, code::fileErrorHandler);
}

}  // namespace torvik::compiler
