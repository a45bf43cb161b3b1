#include "compiler/declarations.h"

#include <vector>

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/keyword_token.h"
#include "compiler/mouse_statements.h"
#include "compiler/screen_statements.h"
#include "compiler/symbols.h"
#include "compiler/system_statements.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "compiler/user_functions.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

const Token kLen = keyword_token("LEN");
const Token kFn = keyword_token("FN");
const Token kEnd = keyword_token("END");
const Token kPage = keyword_token("PAGE");
const Token kColor = keyword_token("COLOR");
const Token kIndexList = keyword_token("INDEX$");

// n of DEF LEN = n or DIM n: a string slot of n + 1 bytes.
std::uint16_t string_length(TokenReader& tokens) {
  // Zero and anything above 255 are "Overflow". The largest length, 255, gives a slot of 256
  // bytes.
  const std::uint16_t length = tokens.parse_unsigned_constant();
  if (length < 1 || length > 255) fail(Message::kOverflow);
  return length;
}

// DIM name(bounds) at the "(": the array's extents from its constant bounds.
void dimension_array(Compilation& c, const Name& name) {
  SymbolTable& symbols = *c.symbols;
  TokenReader& tokens = *c.tokens;
  if (symbols.find(name) != 0) fail(Message::kDim);
  std::vector<std::uint32_t> extents;
  do {
    tokens.next();  // past "(" or ","
    if (!is_digit_token(tokens.peek())) fail(Message::kDim);
    const std::uint16_t bound = tokens.parse_unsigned_constant();
    if (bound == 0) fail(Message::kDim);
    extents.push_back(c.options.array_base_one ? bound : bound + 1u);
  } while (tokens.at_comma() && extents.size() < kMaxDimensions);
  tokens.expect_close_paren();
  symbols.create_array(name, extents);
}

// DEFINT, DEFSNG, DEFDBL, DEFSTR: the letters and letter ranges after the keyword.
void default_type_list(Compilation& c, VarType type) {
  TokenReader& tokens = *c.tokens;
  auto is_upper = [](Token t) { return t >= 'A' && t <= 'Z'; };
  do {
    const Token first = tokens.next();  // past the keyword or ","
    if (!is_upper(first)) fail(Message::kSyntax);
    Token last = first;
    if (tokens.next() == '-') {
      last = tokens.next();
      if (!is_upper(last)) fail(Message::kSyntax);
      if (last <= first) fail(Message::kVariable);
      tokens.next();
    }
    c.symbols->set_default_type(char(first), char(last), type);
  } while (tokens.at_comma());
}

// The address a SWAP passes: a simple variable's as a constant; an element's is in AX
// (and its paragraph in DX outside the LowDataSegment).
void load_address(Emitter& emit, const Variable& v) {
  if (!v.is_array()) emit.mov_imm(Reg::kAx, v.address);
}
bool in_array_area(const Variable& v) { return v.is_array() && !v.is_integer(); }

// The run-time's exchange of two variables or two elements of v's type and kind.
std::uint16_t exchange_routine(const Variable& v) {
  switch (v.type()) {
    case VarType::kInteger:
    case VarType::kLong:
      return code::ExchangeWords;  // elements too: they are in the data segment
    case VarType::kSingle:
      return v.is_array() ? code::ExchangeSingleElements : code::ExchangeSingles;
    case VarType::kDouble:
      return v.is_array() ? code::ExchangeDoubleElements : code::ExchangeDoubles;
    case VarType::kString:
      return v.is_array() ? code::ExchangeStringElements : code::ExchangeStrings;
  }
  return code::ExchangeWords;
}

// MOV r16,[BP+disp8] for SI, DX or DI: a pushed address read back.
void load_pushed(Emitter& emit, Reg reg, std::uint8_t displacement) {
  emit.emit_byte(0x8B);
  emit.emit_byte(std::uint8_t(0x46 | std::uint8_t(reg) << 3));
  emit.emit_byte(displacement);
}

// A pushed string variable's or element's address (offset at `at`, an element's paragraph
// at `at` + 2 below it on the stack) into SI or DI and DX.
void load_string_address(Emitter& emit, const Variable& v, Reg offset_reg, std::uint8_t at) {
  emit.emit_byte(0x8B);  // MOV BP,SP
  emit.emit_byte(0xEC);
  load_pushed(emit, offset_reg, at);
  if (v.is_array()) load_pushed(emit, Reg::kDx, std::uint8_t(at + 2));
}

void store_cut(Emitter& emit, const Variable& v) {
  emit.mov_imm8(Reg8::kCl, std::uint8_t(v.slot_size - 1));
  emit.emit_call(v.is_array() ? code::StoreStringElement : code::StoreString);
}

// SWAP of strings whose slots differ in size: the exchange routine would write the longer
// string into the smaller slot, past its end. Through the buffers instead, each string
// cut to the slot it goes to. The stack holds the first address (its paragraph pushed
// after it), AX the second (DX its paragraph).
void swap_strings_cut(Emitter& emit, const Variable& first, const Variable& second) {
  if (second.is_array()) emit.push(Reg::kDx);
  emit.push(Reg::kAx);
  // Stack from SP: second offset, [second paragraph], [first paragraph], first offset.
  const std::uint8_t second_at = 0;
  const std::uint8_t first_paragraph_at = second.is_array() ? 4 : 2;
  const std::uint8_t first_at = std::uint8_t(first_paragraph_at + (first.is_array() ? 2 : 0));
  load_string_address(emit, second, Reg::kSi, second_at);
  emit.emit_call(second.is_array() ? code::CopyArrayAreaToSecond : code::CopyStringAreaToSecond);
  emit.emit_byte(0x8B);  // MOV BP,SP
  emit.emit_byte(0xEC);
  load_pushed(emit, Reg::kSi, first_at);
  if (first.is_array()) load_pushed(emit, Reg::kDx, first_paragraph_at);
  emit.emit_call(first.is_array() ? code::AppendArrayArea : code::AppendStringArea);
  load_string_address(emit, second, Reg::kDi, second_at);
  store_cut(emit, second);
  emit.mov_imm(Reg::kSi, runtime::state::secondStringBuffer);
  emit.emit_call(code::AppendData);
  emit.pop(Reg::kDi);
  if (second.is_array()) emit.pop(Reg::kDi);
  if (first.is_array()) emit.pop(Reg::kDx);
  emit.pop(Reg::kDi);
  store_cut(emit, first);
}

}  // namespace

void compile_dim(Compilation& c) {
  SymbolTable& symbols = *c.symbols;
  TokenReader& tokens = *c.tokens;
  // A length form holds for the rest of this statement only, also when it fails.
  struct SlotRestore {
    SymbolTable& symbols;
    std::uint16_t saved;
    ~SlotRestore() { symbols.set_string_slot_size(saved); }
  } restore{symbols, symbols.string_slot_size()};
  do {
    tokens.next();  // past DIM or ","
    if (is_digit_token(tokens.peek())) symbols.set_string_slot_size(std::uint16_t(string_length(tokens) + 1));
    const Name name = symbols.read_name();
    if (name.is_array()) {
      dimension_array(c, name);
    } else if (symbols.find(name) == 0) {
      symbols.create_simple(name);
    }
  } while (tokens.at_comma());
}

void compile_defstr(Compilation& c) { default_type_list(c, VarType::kString); }
void compile_defint(Compilation& c) { default_type_list(c, VarType::kInteger); }
void compile_defsng(Compilation& c) { default_type_list(c, VarType::kSingle); }
void compile_defdbl(Compilation& c) { default_type_list(c, VarType::kDouble); }

void compile_def(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  const Token form = tokens.next();
  if (form == kFn) return compile_def_fn(c);
  if (form == kPage) return compile_def_page(c);
  if (form == kColor) return compile_def_color(c);
  if (compile_def_system(c) || compile_def_mouse(c)) return;
  if (form != kLen) fail(Message::kSyntax);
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
  const Variable first = compile_variable_address(c);
  load_address(emit, first);
  emit.push(Reg::kAx);
  if (in_array_area(first)) emit.push(Reg::kDx);  // the second element's subscripts may change DX
  c.tokens->expect_comma();
  const Variable second = compile_variable_address(c);
  if ((first.header & 0xF0) != (second.header & 0xF0)) fail(Message::kVariable);
  load_address(emit, second);
  if (first.is_string() && first.slot_size != second.slot_size) return swap_strings_cut(emit, first, second);
  if (in_array_area(first)) emit.pop(Reg::kBx);
  emit.pop(Reg::kSi);
  emit.emit_call(exchange_routine(first));
}

}  // namespace torvik::compiler
