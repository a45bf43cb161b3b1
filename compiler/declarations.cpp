/*
 * Hands type and size declarations to the symbol table and turns the executable statements into
 * short calls to the runtime. The DIM and DEF forms and CLEAR n go to the symbol table, while the
 * other CLEAR forms and SWAP load registers or the stack and emit a call. Wrong input leaves by a
 * thrown CompileError, which the caller must catch.
 */
#include "compiler/declarations.h"

#include "compiler/emitter.h"
#include "compiler/keyword_token.h"
#include "compiler/symbols.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

const Token kLen = keyword_token("LEN");
const Token kEnd = keyword_token("END");
const Token kIndexList = keyword_token("INDEX$");

[[noreturn]] void fail(Message message) { throw CompileError{message}; }

// n of DEF LEN = n or DIM n: a string slot of n + 1 bytes.
std::uint16_t string_length(TokenReader& tokens) {
  // Zero and anything above 255 are "Overflow". The largest length, 255, gives a slot of 256
  // bytes.
  const std::uint16_t length = tokens.parse_unsigned_constant();
  if (length < 1 || length > 255) fail(Message::kOverflow);
  return length;
}

// The address a SWAP passes: a simple variable's as a constant; an element's is in AX.
void load_address(Emitter& emit, const Variable& v) {
  if (!v.is_array()) emit.mov_imm(Reg::kAx, v.address);
}

}  // namespace

void compile_dim(Compilation& c) { c.symbols->dimension_list(); }
void compile_defstr(Compilation& c) { c.symbols->default_type_list(VarType::kString); }
void compile_defint(Compilation& c) { c.symbols->default_type_list(VarType::kInteger); }
void compile_defsng(Compilation& c) { c.symbols->default_type_list(VarType::kSingle); }
void compile_defdbl(Compilation& c) { c.symbols->default_type_list(VarType::kDouble); }

void compile_def(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  if (tokens.next() != kLen) fail(Message::kSyntax);
  tokens.next();
  tokens.expect(token::kEquals);
  c.symbols->set_string_slot_size(std::uint16_t(string_length(tokens) + 1));
}

void compile_clear(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  Emitter& emit = *c.emit;
  const Token t = tokens.next();
  if (tokens.at_statement_end()) {
    emit.emit_call(code::ClearDataAreas);
  } else if (t == kEnd) {
    tokens.next();
    // The marks as they are here: what is allocated later in the text gets cleared.
    const AllocationMarks& marks = c.symbols->marks();
    // The runtime routine takes three marks on the stack, the array mark pushed first and the
    // float mark last, and the low data mark in AX. This order is part of its calling convention.
    for (const std::uint16_t mark : {marks.array_area, marks.string_area, marks.float_area}) {
      emit.mov_imm(Reg::kAx, mark);
      emit.push(Reg::kAx);
    }
    emit.mov_imm(Reg::kAx, marks.low_data);
    emit.emit_call(code::ClearFromMarks);
  } else if (t == kIndexList) {
    tokens.next();
    emit.emit_call(code::ClearIndexList);
  } else if (is_digit_token(t)) {
    c.symbols->set_index_area_size(tokens.parse_unsigned_constant());
  } else {
    fail(Message::kTypeMismatch);
  }
}

void compile_swap(Compilation& c) {
  Emitter& emit = *c.emit;
  c.tokens->next();
  const Variable first = c.symbols->lookup_and_address();
  load_address(emit, first);
  // The second operand also uses AX, so the first address waits on the stack until the pop into
  // SI.
  emit.push(Reg::kAx);
  c.tokens->expect_comma();
  const Variable second = c.symbols->lookup_and_address();
  // The upper four header bits must agree before the type is looked at: A% with B& is "Variable",
  // while A! with B! passes here and is "Syntax" below.
  if ((first.header & 0xF0) != (second.header & 0xF0)) fail(Message::kVariable);
  if (!first.is_integer()) fail(Message::kSyntax);  // the other exchanges come with their types
  load_address(emit, second);
  emit.pop(Reg::kSi);
  emit.emit_call(code::ExchangeWords);
}

}  // namespace torvik::compiler
