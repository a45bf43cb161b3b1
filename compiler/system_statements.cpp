#include "compiler/system_statements.h"

#include <cstdint>
#include <initializer_list>

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/integer_constant.h"
#include "compiler/keyword_token.h"
#include "compiler/spelled_words.h"
#include "compiler/string_expressions.h"
#include "compiler/symbols.h"
#include "compiler/system_functions.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "compiler/type_scan.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;
namespace state = runtime::state;

const Token kUsr = keyword_token("USR");
constexpr std::uint8_t kStoreByteOpcode = 0x88;  // MOV [...],reg8; 89h for MOV [...],reg16
constexpr std::uint8_t kNearJump = 0xE9;
constexpr std::uint8_t kFarCall = 0x9A;

void emit_bytes(Emitter& emit, std::initializer_list<std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) emit.emit_byte(b);
}

// Two integer arguments a, b after the current token: BX = a, AX = b.
void two_integers(Compilation& c) {
  c.expressions->next_integer_expression();
  c.emit->push(Reg::kAx);
  c.tokens->expect_comma();
  c.expressions->integer_expression();
  c.emit->fetch_left_operand();
}

// CS: MOV [address],AX, and CS: MOV BYTE PTR [address],value.
void store_code_word(Emitter& emit, std::uint16_t address) {
  emit.cs_prefix();
  emit.mov_mem_ax(address);
}
void store_code_byte(Emitter& emit, std::uint16_t address, std::uint8_t value) {
  emit.cs_prefix();
  emit.emit_sequence(Sequence::kStoreByteImm, {address, value});
}

// The string expression of SHELL and CALL, or none: the accumulator holds the command.
void run_command(Compilation& c) {
  if (!c.tokens->at_statement_end()) compile_string_expression(c);
  c.emit->emit_call(code::RunCommand);
}

// DEF SEG: PEEK and POKE address the data segment again; DEF SEG [=] s: segment s.
void compile_def_seg(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  if (tokens.at_statement_end()) return emit_bytes(*c.emit, {0x8C, 0x1E, 0x84, 0x03});  // MOV [0384h],DS
  if (tokens.peek() == token::kEquals) tokens.next();
  c.expressions->integer_expression();
  c.emit->mov_mem_ax(state::dataSegment);
}

// DEF USRd [=] a: the slot becomes JMP a; DEF USRd [=] a, s: CALL FAR s:a (the slot's
// last byte, RET, returns from it).
void compile_def_usr(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  const Token digit = tokens.next();
  if (!is_digit_token(digit)) fail(Message::kSyntax);
  const std::uint16_t slot = std::uint16_t(code::UsrSlots + 6 * (digit - '0'));
  if (tokens.next() == token::kEquals) tokens.next();
  c.expressions->integer_expression();
  if (tokens.at_comma()) {
    emit.push(Reg::kAx);
    c.expressions->next_integer_expression();
    store_code_word(emit, std::uint16_t(slot + 3));
    emit.pop(Reg::kAx);
    store_code_word(emit, std::uint16_t(slot + 1));
    return store_code_byte(emit, slot, kFarCall);
  }
  emit.sub_ax_imm(std::uint16_t(slot + 3));
  store_code_word(emit, std::uint16_t(slot + 1));
  store_code_byte(emit, slot, kNearJump);
}

// A clock setter's list: CALL fetch, then each given place (one may be left empty with
// ",") stored by `store_place`, then CALL set. More than three places is "Syntax".
template <typename StorePlace>
void compile_clock_setter(Compilation& c, std::uint16_t fetch, std::uint16_t set, StorePlace store_place) {
  TokenReader& tokens = *c.tokens;
  tokens.next();
  tokens.expect(token::kEquals);
  c.emit->emit_call(fetch);
  for (int place = 0;; ++place) {
    if (place == 3) fail(Message::kSyntax);
    if (!tokens.at_comma() && !tokens.at_statement_end()) {
      c.expressions->integer_expression();
      store_place(place);
    }
    if (!tokens.at_comma()) break;
    tokens.next();
  }
  c.emit->emit_call(set);
}

}  // namespace

void compile_poke(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  tokens.next();
  const std::uint8_t store = read_spelled_word(tokens, "WORD") ? kStoreByteOpcode + 1 : kStoreByteOpcode;
  c.expressions->integer_expression();
  emit.push(Reg::kAx);
  tokens.expect_comma();
  c.expressions->integer_expression();
  if (tokens.at_comma()) {
    emit.push(Reg::kAx);
    c.expressions->next_integer_expression();
    emit.fetch_left_operand();
    emit.pop(Reg::kSi);
    // PUSH DS; MOV DS,AX; MOV [SI],BL/BX; POP DS
    return emit_bytes(emit, {0x1E, 0x8E, 0xD8, store, 0x1C, 0x1F});
  }
  emit.fetch_left_operand();
  // PUSH DS; MOV DS,[segment]; MOV [BX],AL/AX; POP DS
  emit_bytes(emit, {0x1E, 0x8E, 0x1E});
  emit.emit_word(state::dataSegment);
  emit_bytes(emit, {store, 0x07, 0x1F});
}

void compile_out(Compilation& c) {
  two_integers(c);
  emit_bytes(*c.emit, {0x8B, 0xD3, 0xEE});  // MOV DX,BX; OUT DX,AL
}

void compile_wait(Compilation& c) {
  Emitter& emit = *c.emit;
  two_integers(c);
  emit.push(Reg::kBx);
  emit.push(Reg::kAx);
  if (c.tokens->at_comma())
    c.expressions->next_integer_expression();
  else
    emit.mov_imm(Reg::kAx, 0);
  emit.pop(Reg::kCx);
  emit.pop(Reg::kBx);
  emit.emit_call(code::WaitPort);
}

void compile_call(Compilation& c) {
  Emitter& emit = *c.emit;
  c.tokens->next();
  if (begins_string(c)) return run_command(c);
  c.expressions->integer_expression();
  if (!c.tokens->at_comma()) return emit_bytes(emit, {0xFF, 0xD0});  // CALL AX
  const std::uint16_t target = state::secondResultBuffer;
  emit.mov_mem_ax(target);
  c.expressions->next_integer_expression();
  emit.mov_mem_ax(std::uint16_t(target + 2));
  emit_bytes(emit, {0xFF, 0x1E});  // CALL FAR [target]
  emit.emit_word(target);
}

void compile_machlg(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  do {
    const Token t = tokens.next();
    if (is_letter_token(t)) {
      const Name name = c.symbols->read_name();
      Name as_array = name;
      as_array.header |= kArrayFlag;
      if (name.is_array() || (c.symbols->find(name) == 0 && c.symbols->find(as_array) != 0)) {
        // An array name places nothing; its parentheses are passed over.
        if (tokens.peek() == token::kOpenParen) pass_group(tokens);
        continue;
      }
      emit.emit_word(c.symbols->lookup(name).address);
      continue;
    }
    const bool negative = t == '-';
    if (negative) tokens.next();
    if (!is_digit_token(tokens.peek()) && tokens.peek() != '&') fail(Message::kSyntax);
    const IntegerConstant constant = read_integer_constant(tokens);
    if (constant.digits == 0) fail(Message::kSyntax);
    const std::uint16_t value = negative ? std::uint16_t(-constant.value) : constant.value;
    if (value < 0x100)
      emit.emit_byte(std::uint8_t(value));
    else
      emit.emit_word(value);
  } while (tokens.at_comma());
}

void compile_usr_statement(Compilation& c) { compile_usr_call(c); }

void compile_shell(Compilation& c) {
  c.tokens->next();
  run_command(c);
}

void compile_files(Compilation& c) {
  c.tokens->next();
  c.emit->mov_imm(Reg::kSi, code::dirCommand);
  c.emit->emit_call(code::AppendCode);
  run_command(c);
}

void compile_time_setter(Compilation& c) {
  // Hour, minute and second: CH, CL and DH of DOS 2Dh.
  static constexpr std::uint16_t kPlaces[] = {std::uint16_t(code::clockCx + 1), code::clockCx,
                                              std::uint16_t(code::clockDx + 1)};
  compile_clock_setter(c, code::FetchTime, code::SetTime, [&c](int place) {
    c.emit->cs_prefix();
    c.emit->mov_mem_al(kPlaces[place]);
  });
}

void compile_date_setter(Compilation& c) {
  // Month and day: DH and DL of DOS 2Bh; the year, a word, CX.
  compile_clock_setter(c, code::FetchDate, code::SetDate, [&c](int place) {
    c.emit->cs_prefix();
    if (place == 2) return c.emit->mov_mem_ax(code::clockCx);
    c.emit->mov_mem_al(place == 0 ? std::uint16_t(code::clockDx + 1) : code::clockDx);
  });
}

bool compile_def_system(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  if (tokens.peek() == kUsr) {
    compile_def_usr(c);
    return true;
  }
  if (!read_spelled_word(tokens, "SEG")) return false;
  compile_def_seg(c);
  return true;
}

}  // namespace torvik::compiler
