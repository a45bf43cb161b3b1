#include "compiler/symbols.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

// The grave accent after a name is a suffix without a type.
constexpr Token kGraveAccent = '`';
constexpr std::uint8_t kFunctionMark = 0x88;  // first name byte of a user function's entry
// Room a new simple variable needs below the LineRefTable.
constexpr std::uint16_t kSimpleEntryRoom = 24;
// Arrays of this many bytes or more do not fit any area.
constexpr std::uint32_t kArrayLimit = 15u * 0x10000;

[[noreturn]] void fail(Message message) { throw CompileError{message}; }

std::optional<VarType> suffix_type(Token t) {
  switch (t) {
    case '%': return VarType::kInteger;
    case '&': return VarType::kLong;
    case '!': return VarType::kSingle;
    case '#': return VarType::kDouble;
    case '$': return VarType::kString;
    default: return std::nullopt;
  }
}

std::uint16_t slot_size_of(VarType type, std::uint16_t string_slot) {
  switch (type) {
    case VarType::kInteger: return 2;
    case VarType::kLong:
    case VarType::kSingle: return 4;
    case VarType::kDouble: return 8;
    case VarType::kString: return string_slot;
  }
  return 2;
}

// Moves an allocation mark on; a carry beyond 16 bits is "Var Overflow".
void advance(std::uint16_t& mark, std::uint32_t amount) {
  const std::uint32_t end = std::uint32_t(mark) + amount;
  if (end > 0xFFFF) fail(Message::kVarOverflow);
  mark = std::uint16_t(end);
}

// A JAE from here back to `target`: short when it reaches, else JB over a near JMP. Returns
// the address a later test may jump to with the same flags.
std::uint16_t emit_jae_back(Emitter& emit, std::uint16_t target) {
  const int short_distance = int(target) - int(emit.here() + 2);
  if (short_distance >= -128) {
    const std::uint16_t at = emit.here();
    emit.emit_byte(0x73);
    emit.emit_byte(std::uint8_t(short_distance));
    return at;
  }
  emit.emit_byte(0x72);  // JB +3
  emit.emit_byte(0x03);
  const std::uint16_t at = emit.here();
  emit.emit_jump(target);
  return at;
}

}  // namespace

SymbolTable::SymbolTable(Compilation& compilation) : c_(compilation) { reset(); }

void SymbolTable::reset() {
  default_types_.fill(VarType(c_.options.default_type));
  string_slot_ = kDefaultStringSlot;
  index_area_size_ = 1024;
  marks_ = {std::uint16_t(kFirstFileControlBlock + kFileControlBlockSize * c_.options.file_buffers), 0, 0, 0};
  c_.state.symbol_top = layout::kSymbolRegion;
  c_.state.set_byte(c_.state.symbol_top, 0);
}

VarType SymbolTable::default_type(char letter) const {
  const int index = (letter & 0x5F) - 'A';
  return index >= 0 && index < 26 ? default_types_[std::size_t(index)] : VarType::kInteger;
}

Name SymbolTable::read_name() {
  TokenReader& tokens = *c_.tokens;
  Token t = tokens.peek();
  if (!is_letter_token(t)) fail(Message::kVariable);
  VarType type = default_type(char(t));
  Name name;
  std::size_t length = 0;
  for (; is_name_token(t); t = tokens.next())
    if (length < kMaxNameLength) name.chars[length++] = std::uint8_t(t);
  if (t == kGraveAccent) fail(Message::kVariable);
  if (const std::optional<VarType> suffix = suffix_type(t)) {
    type = *suffix;
    tokens.next();
  }
  const bool array = tokens.peek() == token::kOpenParen;
  name.header = header_byte(type, array, length);
  name.slot_size = slot_size_of(type, string_slot_);
  return name;
}

Name SymbolTable::peek_name() {
  const std::size_t start = c_.tokens->position();
  const Name name = read_name();
  c_.tokens->seek(start);
  return name;
}

std::uint16_t SymbolTable::entry_size(std::uint16_t entry) const {
  const CompileState& s = c_.state;
  const std::uint8_t header = s.byte(entry);
  const std::uint16_t length = header & 0x0F;
  std::uint16_t size = 1 + length + 2;
  if ((header & kArrayFlag) == 0) return size;
  const std::uint16_t after = std::uint16_t(entry + size);
  if (length > 0 && s.byte(std::uint16_t(entry + 1)) == kFunctionMark)
    return std::uint16_t(size + 2 + 2 * s.byte(after));  // parameter counts, parameter types
  return std::uint16_t(size + 2 + 2 * (s.byte(std::uint16_t(after + 1)) & 0x7F));
}

std::uint16_t SymbolTable::find(const Name& name) const {
  const CompileState& s = c_.state;
  for (std::uint16_t entry = layout::kSymbolRegion; entry < s.symbol_top && s.byte(entry) != 0;
       entry = std::uint16_t(entry + entry_size(entry))) {
    if (s.byte(entry) != name.header) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.length() && same; ++i)
      same = s.byte(std::uint16_t(entry + 1 + i)) == name.chars[i];
    if (same) return entry;
  }
  return 0;
}

Variable SymbolTable::variable_at(std::uint16_t entry) const {
  const std::uint8_t header = c_.state.byte(entry);
  return {header, c_.state.word(std::uint16_t(entry + 1 + (header & 0x0F))), entry};
}

std::uint16_t SymbolTable::append_entry(const Name& name, std::uint16_t address,
                                        std::span<const std::uint8_t> extra) {
  CompileState& s = c_.state;
  const std::uint16_t entry = s.symbol_top;
  const std::uint32_t end = std::uint32_t(entry) + 1 + name.length() + 2 + extra.size();
  if (end >= s.line_ref_bottom) fail(Message::kVarOverflow);  // the terminator must fit too
  std::uint16_t at = entry;
  s.set_byte(at++, name.header);
  for (std::size_t i = 0; i < name.length(); ++i) s.set_byte(at++, name.chars[i]);
  s.set_word(at, address);
  at = std::uint16_t(at + 2);
  for (const std::uint8_t b : extra) s.set_byte(at++, b);
  s.set_byte(at, 0);
  s.symbol_top = at;
  return entry;
}

Variable SymbolTable::create_simple(const Name& name) {
  if (std::uint32_t(c_.state.symbol_top) + kSimpleEntryRoom > c_.state.line_ref_bottom)
    fail(Message::kVarOverflow);
  std::uint16_t* mark = &marks_.low_data;
  if (is_floating_type(name.type())) mark = &marks_.float_area;
  if (name.type() == VarType::kString) mark = &marks_.string_area;
  const std::uint16_t address = *mark;
  advance(*mark, name.slot_size);
  return variable_at(append_entry(name, address, {}));
}

Variable SymbolTable::lookup_variable() {
  const Name name = read_name();
  const std::uint16_t entry = find(name);
  if (!name.is_array()) return entry != 0 ? variable_at(entry) : create_simple(name);
  if (entry == 0) fail(Message::kNoDim);
  address_element(entry);
  return variable_at(entry);
}

Variable SymbolTable::lookup_and_address() {
  const Variable v = lookup_variable();
  if (v.is_array()) {
    if (v.is_integer()) c_.emit->add_ax_imm(v.address);
    else c_.emit->mov_imm(Reg::kDx, v.address);
  }
  return v;
}

// The subscripts at "(" become the element's byte offset from the array's start in AX.
void SymbolTable::address_element(std::uint16_t entry) {
  const CompileState& s = c_.state;
  Emitter& emit = *c_.emit;
  TokenReader& tokens = *c_.tokens;
  const std::uint16_t fields = std::uint16_t(entry + 1 + (s.byte(entry) & 0x0F) + 2);
  const std::uint16_t element_size = std::uint16_t(s.byte(fields) + 1);
  const std::uint8_t dimension_byte = s.byte(std::uint16_t(fields + 1));
  if ((dimension_byte & kHugeArrayFlag) != 0) fail(Message::kSyntax);  // 32-bit indexing: not built yet
  const int dimensions = dimension_byte & 0x7F;
  const bool test_bounds = c_.options.test_array_bounds;

  std::uint16_t previous_test = 0;
  if (test_bounds) {
    emit.emit_byte(0xEB);  // JMP SHORT over the shared exit
    emit.emit_byte(0x03);
    previous_test = emit.here();
    emit.emit_jump(code::ArrayBoundsError);
  }
  for (int d = 0; d < dimensions; ++d) {
    const std::uint16_t extent = s.word(std::uint16_t(fields + 2 + 2 * d));
    if (d == 0) {
      tokens.next();  // past "("
    } else {
      emit.scale(extent);
      emit.push(Reg::kAx);
      tokens.expect_comma();
    }
    c_.expressions->integer_expression();
    if (c_.options.array_base_one) emit.dec_ax();
    if (test_bounds) {
      emit.cmp_ax_imm(extent);
      previous_test = emit_jae_back(emit, previous_test);
    }
    if (d > 0) {
      if (test_bounds) {
        emit.fetch_left_operand();
        emit.emit_sequence(Sequence::kAddAxBx);
      } else {
        emit.add();
      }
    }
  }
  emit.scale(element_size);
  tokens.expect_close_paren();
}

void SymbolTable::dimension_array(const Name& name) {
  if (find(name) != 0) fail(Message::kDim);
  TokenReader& tokens = *c_.tokens;
  std::vector<std::uint8_t> extra = {std::uint8_t(name.slot_size - 1), 0};
  std::uint64_t elements = 1;
  do {
    tokens.next();  // past "(" or ","
    if (!is_digit_token(tokens.peek())) fail(Message::kDim);
    const std::uint16_t bound = tokens.parse_unsigned_constant();
    if (bound == 0) fail(Message::kDim);
    const std::uint32_t extent = c_.options.array_base_one ? bound : bound + 1u;
    elements = std::min<std::uint64_t>(elements * extent, kArrayLimit);
    extra.push_back(std::uint8_t(extent));
    extra.push_back(std::uint8_t(extent >> 8));
    ++extra[1];
  } while (tokens.at_comma() && extra[1] < 0x7F);
  tokens.expect_close_paren();

  const std::uint64_t bytes = elements * name.slot_size;
  if (bytes >= kArrayLimit) fail(Message::kVarOverflow);
  std::uint16_t address = 0;
  if (is_integer_type(name.type())) {
    if (bytes > 0xFFFF) fail(Message::kVarOverflow);
    address = marks_.low_data;
    advance(marks_.low_data, std::uint32_t(bytes));
  } else {
    if (bytes > 0xFFFF) extra[1] |= kHugeArrayFlag;
    address = marks_.array_area;
    advance(marks_.array_area, std::uint32_t(bytes / 16 + 1));
  }
  append_entry(name, address, extra);
}

void SymbolTable::dimension_list() {
  TokenReader& tokens = *c_.tokens;
  // A length form holds for the rest of this statement only, also when it fails.
  struct SlotRestore {
    std::uint16_t& slot;
    std::uint16_t saved;
    ~SlotRestore() { slot = saved; }
  } restore{string_slot_, string_slot_};
  do {
    tokens.next();  // past DIM or ","
    if (is_digit_token(tokens.peek())) {
      const std::uint16_t length = tokens.parse_unsigned_constant();
      if (length < 1 || length > 255) fail(Message::kOverflow);
      string_slot_ = std::uint16_t(length + 1);
    }
    const Name name = read_name();
    if (name.is_array()) {
      dimension_array(name);
    } else if (find(name) == 0) {
      create_simple(name);
    }
  } while (tokens.at_comma());
}

void SymbolTable::default_type_list(VarType type) {
  TokenReader& tokens = *c_.tokens;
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
    std::fill(default_types_.begin() + (first - 'A'), default_types_.begin() + (last - 'A') + 1, type);
  } while (tokens.at_comma());
}

}  // namespace torvik::compiler
