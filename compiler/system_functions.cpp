#include "compiler/system_functions.h"

#include <cstdint>
#include <initializer_list>

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/keyword_token.h"
#include "compiler/spelled_words.h"
#include "compiler/symbols.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "compiler/varptr.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;
namespace state = runtime::state;

const Token kPeek = keyword_token("PEEK");
const Token kUsr = keyword_token("USR");
const Token kMem = keyword_token("MEM");
const Token kVarseg = keyword_token("VARSEG");
const Token kCardtype = keyword_token("CARDTYPE");
const Token kCsrlin = keyword_token("CSRLIN");
const Token kFre = keyword_token("FRE");
const Token kTimer = keyword_token("TIMER");

constexpr std::uint8_t kMovByteOpcode = 0x8A;  // MOV AL,[...]; 8Bh for MOV AX,[...]

void emit_bytes(Emitter& emit, std::initializer_list<std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) emit.emit_byte(b);
}

bool floating_context(const Compilation& c) { return c.state.expression_mode == ExpressionMode::kFloating; }

void integer_value_done(Compilation& c) {
  if (floating_context(c)) c.emit->emit_call(code::IntegerToFloat);
}

void floating_value_done(Compilation& c) {
  if (!floating_context(c)) c.emit->emit_call(code::FloatToInteger);
}

// PEEK [WORD] (address [, segment]): the byte (zero-extended) or word there; without a
// segment in the one DEF SEG chose.
void compile_peek(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  tokens.next();
  const std::uint8_t load = read_spelled_word(tokens, "WORD") ? kMovByteOpcode + 1 : kMovByteOpcode;
  tokens.expect(token::kOpenParen);
  c.expressions->integer_expression();
  if (tokens.at_comma()) {
    emit.push(Reg::kAx);
    c.expressions->next_integer_expression();
    emit.fetch_left_operand();
    // PUSH DS; MOV DS,AX; XOR AX,AX; MOV AL/AX,[BX]; POP DS
    emit_bytes(emit, {0x1E, 0x8E, 0xD8, 0x33, 0xC0, load, 0x07, 0x1F});
  } else {
    // XCHG SI,AX; PUSH DS; MOV DS,[segment]; XOR AX,AX; MOV AL/AX,[SI]; POP DS
    emit_bytes(emit, {0x96, 0x1E, 0x8E, 0x1E});
    emit.emit_word(state::dataSegment);
    emit_bytes(emit, {0x33, 0xC0, load, 0x04, 0x1F});
  }
  tokens.expect_close_paren();
  integer_value_done(c);
}

// MEM: the free kilobytes above the program; MEM C, S, E, D the code, stack, extra and data
// segments; MEM I the IndexArea's, MEM BCD the FloatArea's, MEM STR the StringArea's, MEM
// ARR name the segment of that array ("Variable" when there is none).
void compile_mem(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  tokens.next();
  constexpr std::uint8_t kMovAxFromSegment = 0x8C;
  if (read_spelled_word(tokens, "ARR", false)) {
    Name name = c.symbols->read_name();
    name.header |= kArrayFlag;
    if (c.symbols->find(name) == 0) fail(Message::kVariable);
    const Variable array = c.symbols->lookup(name);
    if (array.is_integer()) return emit_bytes(emit, {kMovAxFromSegment, 0xD8});
    emit.mov_ax_mem(state::arrayAreaSegment);
    if (array.address != 0) emit.add_ax_imm(array.address);
    return;
  }
  struct AreaWord {
    const char* word;
    std::uint16_t segment_field;
  };
  for (const AreaWord& area : {AreaWord{"BCD", state::floatAreaSegment}, AreaWord{"STR", state::stringAreaSegment},
                               AreaWord{"I", state::indexAreaSegment}})
    if (read_spelled_word(tokens, area.word)) return emit.mov_ax_mem(area.segment_field);
  struct SegmentLetter {
    const char* letter;
    std::uint8_t modrm;
  };
  for (const SegmentLetter& segment :
       {SegmentLetter{"C", 0xC8}, SegmentLetter{"S", 0xD0}, SegmentLetter{"E", 0xC0}, SegmentLetter{"D", 0xD8}})
    if (read_spelled_word(tokens, segment.letter)) return emit_bytes(emit, {kMovAxFromSegment, segment.modrm});
  emit.mov_ax_mem(state::freeKilobytes);
}

// VARSEG: the segment of the last VARPTR; VARSEG(variable) that variable's.
void compile_varseg(Compilation& c) {
  const std::size_t start = c.tokens->position();
  if (c.tokens->next() == token::kOpenParen) {
    c.tokens->seek(start);
    compile_varptr(c);
  }
  c.emit->mov_ax_mem(state::varSegment);
}

}  // namespace

void compile_usr_call(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const Token digit = tokens.next();
  if (!is_digit_token(digit)) fail(Message::kSyntax);
  tokens.next_expect_open_paren();
  c.expressions->integer_expression();
  tokens.expect_close_paren();
  c.emit->emit_call(std::uint16_t(code::UsrSlots + 6 * (digit - '0')));
}

bool compile_system_function(Compilation& c) {
  const Token t = c.tokens->peek();
  if (t == kPeek) {
    compile_peek(c);
  } else if (t == kUsr) {
    compile_usr_call(c);
    integer_value_done(c);
  } else if (t == kMem) {
    compile_mem(c);
    integer_value_done(c);
  } else if (t == kVarseg) {
    compile_varseg(c);
    integer_value_done(c);
  } else if (t == kCardtype) {
    c.tokens->next();
    c.emit->mov_ax_mem(state::adapterCode);
    integer_value_done(c);
  } else if (t == kCsrlin) {
    c.tokens->next();
    c.emit->emit_call(code::Csrlin);
    integer_value_done(c);
  } else if (t == kFre) {
    c.tokens->next_expect_open_paren();
    c.expressions->integer_expression();
    c.tokens->expect_close_paren();
    c.emit->emit_call(code::FreeSpace);
    floating_value_done(c);
  } else if (t == kTimer) {
    c.tokens->next();
    c.emit->emit_call(code::Timer);
    floating_value_done(c);
  } else {
    return false;
  }
  return true;
}

}  // namespace torvik::compiler
