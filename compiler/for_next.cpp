/*
 * Compiles a counted loop in two halves that meet in a record on the block stack. The opening half
 * emits the start value's store, copies the rest of the statement without parsing it, and pushes
 * the record. The closing half reads the newest record back, checks the control variable, drops
 * the record, and only then compiles the saved text by lending it to the shared token reader. The
 * integer or floating test hands back the condition under which the loop goes on, and the backward
 * branch takes it together with the loop top.
 */
#include "compiler/for_next.h"

#include <cstddef>
#include <vector>

#include "compiler/block_stack.h"
#include "compiler/blocks.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/keyword_token.h"
#include "compiler/symbols.h"
#include "compiler/token_reader.h"
#include "program/program_text.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

const Token kTo = keyword_token("TO");
const Token kStep = keyword_token("STEP");

constexpr std::uint8_t kJae = 0x73;
constexpr std::uint8_t kJno = 0x71;
constexpr std::uint16_t kLargestInteger = 0x7FFF;
// The record's bytes after the saved text: n, statement number, text offset, five words, kind.
constexpr std::uint16_t kFixedSize = 3 + 2 * 5 + 1;

// An open FOR as its record holds it.
struct ForLoop {
  bool floating = false;
  std::vector<std::uint8_t> text;  // the limit and STEP part
  std::uint8_t statement_number = 0;
  std::uint8_t text_offset = 0;  // where the text starts in the FOR's line
  std::uint16_t line_position = 0;
  std::uint16_t line_ordinal = 0;
  std::uint16_t header = 0;
  std::uint16_t address = 0;
  std::uint16_t top = 0;
  bool is_single() const { return type_of_header(std::uint8_t(header)) == VarType::kSingle; }
};

// The write order here and the read order in newest_for are one layout and must change together.
// The kind goes last, so a reader can recognise the record from the top without knowing its
// length.
void push_for(Compilation& c, const ForLoop& loop) {
  CompileState& s = c.state;
  // The whole record is checked before its first byte is written, so a full stack is left
  // unchanged. A record that ends exactly at the area's end still fits: 2 bytes of text take 2 +
  // 14 = 16.
  if (s.block_top + loop.text.size() + kFixedSize > layout::kBlockStack + layout::kBlockStackSize)
    fail(Message::kOutOfMemory);
  for (const std::uint8_t byte : loop.text) s.set_byte(s.block_top++, byte);
  for (const std::uint8_t byte : {std::uint8_t(loop.text.size()), loop.statement_number, loop.text_offset})
    s.set_byte(s.block_top++, byte);
  for (const std::uint16_t word : {loop.line_position, loop.line_ordinal, loop.header, loop.address, loop.top}) {
    s.set_word(s.block_top, word);
    s.block_top = std::uint16_t(s.block_top + 2);
  }
  s.set_byte(s.block_top++, loop.floating ? block_kind::kForFloating : block_kind::kForInteger);
}

// The newest record, which must be a FOR's ("Structure" otherwise); it stays open.
ForLoop newest_for(Compilation& c) {
  CompileState& s = c.state;
  // With fewer bytes than the fixed fields there can be no record, and the reads below would fall
  // under the stack's start.
  if (s.block_top < layout::kBlockStack + kFixedSize) fail(Message::kStructure);
  const std::uint8_t kind = s.byte(std::uint16_t(s.block_top - 1));
  if (kind != block_kind::kForInteger && kind != block_kind::kForFloating) fail(Message::kStructure);
  ForLoop loop;
  loop.floating = kind == block_kind::kForFloating;
  std::uint16_t at = std::uint16_t(s.block_top - kFixedSize);
  const std::uint8_t length = s.byte(at);
  loop.statement_number = s.byte(std::uint16_t(at + 1));
  loop.text_offset = s.byte(std::uint16_t(at + 2));
  at = std::uint16_t(at + 3);
  for (std::uint16_t* word : {&loop.line_position, &loop.line_ordinal, &loop.header, &loop.address, &loop.top}) {
    *word = s.word(at);
    at = std::uint16_t(at + 2);
  }
  // The text lies below the fixed fields, so its start depends on the length just read: with 2
  // bytes of text it is at block_top - 16.
  const std::uint16_t text = std::uint16_t(s.block_top - kFixedSize - length);
  for (std::uint16_t i = 0; i < length; ++i) loop.text.push_back(s.byte(std::uint16_t(text + i)));
  return loop;
}

// The limit and STEP part from the record's text, with `compile`; an error in it is
// reported where the text stands in the FOR statement. The NEXT's line is read on after.
template <typename Compile>
void compile_saved_text(Compilation& c, const ForLoop& loop, Compile compile) {
  TokenReader& tokens = *c.tokens;
  const TokenReader next_line = tokens;
  tokens.load(loop.text);
  try {
    compile();
    // Text left over after a complete limit and step is an error too, as the X in "5 STEP 1 X".
    if (!tokens.at_statement_end()) throw CompileError{Message::kExpected, ':'};
  } catch (const CompileError&) {
    // Position in the FOR's line: an error 4 bytes into text saved from offset 9 is at 13.
    const std::size_t at = loop.text_offset + tokens.position();
    CompileState& s = c.state;
    // When the FOR is in the line being compiled, or there is no program text, the saved reader
    // already holds the right line; otherwise the line is loaded again.
    if (loop.line_position == s.current_line_position || c.text == nullptr)
      tokens = next_line;
    else
      tokens.load(c.text->body(loop.line_position));
    tokens.seek(at);
    s.current_line_position = loop.line_position;
    s.line_ordinal = loop.line_ordinal;
    s.statement_number = loop.statement_number;
    throw;
  }
  tokens = next_line;
}

// The test of an integer loop; the Jcc that continues it.
std::uint8_t integer_test(Compilation& c, const ForLoop& loop) {
  Emitter& emit = *c.emit;
  const std::uint16_t limit_start = emit.here();
  c.expressions->integer_expression();
  if (c.tokens->peek() == kStep) {
    // The limit has to outlive the code of the step expression, which also leaves its result in
    // AX.
    emit.push(Reg::kAx);
    c.expressions->next_integer_expression();
    emit.fetch_left_operand();
    emit.mov_imm(Reg::kDi, loop.address);
    emit.emit_call(code::IntegerForStep);
    return jcc::kJge;
  }
  // A constant load, MOV AX,imm16, is 3 bytes, but so is MOV AX,[N]; the length only rules out
  // longer limits, and take_back_constant decides.
  if (emit.here() - limit_start == 3) {
    if (const std::optional<std::uint16_t> limit = emit.take_back_constant()) {
      emit.mov_ax_mem(loop.address);
      emit.inc_ax();
      emit.mov_mem_ax(loop.address);
      // INC sets the overflow flag and MOV leaves it alone: 32766 becomes 32767 and the loop goes
      // on, while 32767 overflows and ends it.
      if (*limit == kLargestInteger) return kJno;
      emit.cmp_ax_imm(*limit);
      return jcc::kJle;
    }
  }
  // Incrementing in memory keeps the computed limit in AX for the comparison.
  emit.emit_sequence(Sequence::kIncMem, {loop.address});
  emit.emit_sequence(Sequence::kCmpAxMem, {loop.address});
  return jcc::kJge;
}

// The test of a floating loop: the limit, and the step, into the FOR-step routine.
std::uint8_t floating_test(Compilation& c, const ForLoop& loop) {
  Emitter& emit = *c.emit;
  c.expressions->float_expression();
  // Remembered now, because compiling the step moves the reader past the keyword that decides the
  // routine.
  const bool step = c.tokens->peek() == kStep;
  if (step) {
    emit.emit_call(code::PushFloat);
    c.expressions->next_float_expression();
    emit.emit_call(code::PopFloatB);
  }
  emit.mov_imm(Reg::kDi, loop.address);
  if (step)
    emit.emit_call(loop.is_single() ? code::FloatForStepSingle : code::FloatForStepDouble);
  else
    emit.emit_call(loop.is_single() ? code::FloatForStep1Single : code::FloatForStep1Double);
  return kJae;
}

// One loop closed: the named variable, when there is one, must be its control variable.
void close_loop(Compilation& c, bool named) {
  const ForLoop loop = newest_for(c);
  if (named) {
    const Name name = c.symbols->read_name();
    if (name.header != loop.header || c.symbols->lookup(name).address != loop.address) fail(Message::kStructure);
  }
  // The record can go before its text is compiled, since loop holds a copy of everything in it.
  c.state.block_top = std::uint16_t(c.state.block_top - kFixedSize - loop.text.size());
  c.state.snapshot.block_top = c.state.block_top;  // closed even when its limit fails: no NEXT reports it again
  std::uint8_t continues = 0;
  compile_saved_text(c, loop, [&] { continues = loop.floating ? floating_test(c, loop) : integer_test(c, loop); });
  branch_back(c, continues, loop.top);
}

}  // namespace

void compile_for(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  CompileState& s = c.state;
  Emitter& emit = *c.emit;
  ForLoop loop;
  loop.statement_number = s.statement_number;
  loop.line_position = s.current_line_position;
  loop.line_ordinal = s.line_ordinal;
  tokens.next();
  const Name name = c.symbols->read_name();
  if (name.is_array() || name.type() == VarType::kString) fail(Message::kStructure);
  const Variable v = c.symbols->lookup(name);
  loop.header = v.header;
  loop.address = v.address;
  loop.floating = is_floating_type(v.type());
  tokens.expect(token::kEquals);
  if (loop.floating)
    c.expressions->float_expression();
  else
    c.expressions->integer_expression();
  tokens.expect(kTo);
  const std::size_t text_start = tokens.position();
  // String literals are skipped whole, so the colon in LEN("A:B") does not end the saved text.
  while (!tokens.at_statement_end()) {
    if (tokens.peek() == token::kQuote)
      tokens.skip_string_literal();
    else
      tokens.next();
  }
  for (std::size_t at = text_start; at < tokens.position(); ++at) loop.text.push_back(tokens.byte(at));
  loop.text_offset = std::uint8_t(text_start);
  // Copying the text emitted nothing, so the start value is still where its expression left it.
  if (loop.floating) {
    emit.mov_imm(Reg::kDi, v.address);
    emit.emit_call(v.type() == VarType::kSingle ? code::StoreSingle : code::StoreDouble);
  } else {
    emit.store_integer(v.address);
  }
  emit.barrier();
  // Taken after the store, so that the jump back does not set the start value again.
  loop.top = emit.here();
  // Pushed last: a FOR that fails earlier leaves no record behind.
  push_for(c, loop);
}

void compile_next(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  tokens.next();
  if (tokens.at_statement_end()) return close_loop(c, false);
  close_loop(c, true);
  while (tokens.at_comma()) {
    tokens.next();
    close_loop(c, true);
  }
}

}  // namespace torvik::compiler
