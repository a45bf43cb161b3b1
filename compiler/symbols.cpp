#include "compiler/symbols.h"

#include <algorithm>

#include "compiler/token_classes.h"
#include "compiler/token_reader.h"

namespace torvik::compiler {
namespace {

// The grave accent after a name is a suffix without a type.
constexpr Token kGraveAccent = '`';
constexpr std::uint8_t kFunctionMark = 0x88;  // first name byte of a user function's entry
// Room a new simple variable needs below the LineRefTable.
constexpr std::uint16_t kSimpleEntryRoom = 24;
// Arrays of this many bytes or more do not fit any area.
constexpr std::uint32_t kArrayLimit = 15u * 0x10000;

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
  if ((header & kArrayFlag) == 0) return std::uint16_t(size + (type_of_header(header) == VarType::kString ? 1 : 0));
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
  const CompileState& s = c_.state;
  const std::uint8_t header = s.byte(entry);
  const std::uint16_t address_field = std::uint16_t(entry + 1 + (header & 0x0F));
  const bool function = (header & 0x0F) > 0 && s.byte(std::uint16_t(entry + 1)) == kFunctionMark;
  const bool array = (header & kArrayFlag) != 0 && !function;
  const bool huge = array && (s.byte(std::uint16_t(address_field + 3)) & kHugeArrayFlag) != 0;
  // Arrays and simple strings hold their element or slot size - 1 after the address.
  const VarType type = type_of_header(header);
  const std::uint16_t slot = array || (!function && type == VarType::kString)
                                 ? std::uint16_t(s.byte(std::uint16_t(address_field + 2)) + 1)
                                 : slot_size_of(type, kDefaultStringSlot);
  return {header, s.word(address_field), entry, huge, slot};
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

Name function_name(const Name& name) {
  Name function = name;
  const std::size_t length = std::min(name.length() + 1, kMaxNameLength);
  function.chars[0] = kFunctionMark;
  std::copy_n(name.chars.begin(), length - 1, function.chars.begin() + 1);
  function.header = header_byte(name.type(), true, length);
  return function;
}

void SymbolTable::create_function(const Name& name, std::uint16_t address, std::span<const std::uint8_t> parameters) {
  const std::uint8_t count = std::uint8_t(parameters.size());
  std::vector<std::uint8_t> extra = {count, count};
  for (auto parameter = parameters.rbegin(); parameter != parameters.rend(); ++parameter) {
    extra.push_back(*parameter);
    extra.push_back(0);
  }
  append_entry(name, address, extra);
}

std::optional<Function> SymbolTable::find_function(const Name& name) const {
  const std::uint16_t entry = find(name);
  if (entry == 0) return std::nullopt;
  const CompileState& s = c_.state;
  const Variable v = variable_at(entry);
  const std::uint16_t counts = std::uint16_t(entry + 1 + name.length() + 2);
  Function function{v.header, v.address, {}};
  for (int i = s.byte(counts) - 1; i >= 0; --i)
    function.parameters.push_back(s.byte(std::uint16_t(counts + 2 + 2 * i)));
  return function;
}

Variable SymbolTable::create_simple(const Name& name) {
  if (std::uint32_t(c_.state.symbol_top) + kSimpleEntryRoom > c_.state.line_ref_bottom)
    fail(Message::kVarOverflow);
  std::uint16_t* mark = &marks_.low_data;
  if (is_floating_type(name.type())) mark = &marks_.float_area;
  if (name.type() == VarType::kString) mark = &marks_.string_area;
  const std::uint16_t address = *mark;
  advance(*mark, name.slot_size);
  if (name.type() != VarType::kString) return variable_at(append_entry(name, address, {}));
  const std::uint8_t longest = std::uint8_t(name.slot_size - 1);
  return variable_at(append_entry(name, address, std::span(&longest, 1)));
}

Variable SymbolTable::lookup(const Name& name) {
  const std::uint16_t entry = find(name);
  if (entry != 0) return variable_at(entry);
  if (name.is_array()) fail(Message::kNoDim);
  return create_simple(name);
}

void SymbolTable::create_array(const Name& name, std::span<const std::uint32_t> extents) {
  std::vector<std::uint8_t> extra = {std::uint8_t(name.slot_size - 1), std::uint8_t(extents.size())};
  std::uint64_t elements = 1;
  for (const std::uint32_t extent : extents) {
    elements = std::min<std::uint64_t>(elements * extent, kArrayLimit);
    extra.push_back(std::uint8_t(extent));
    extra.push_back(std::uint8_t(extent >> 8));
  }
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

ArrayShape SymbolTable::array_shape(std::uint16_t entry) const {
  const CompileState& s = c_.state;
  const std::uint16_t fields = std::uint16_t(entry + 1 + (s.byte(entry) & 0x0F) + 2);
  const std::uint8_t dimension_byte = s.byte(std::uint16_t(fields + 1));
  ArrayShape shape{std::uint16_t(s.byte(fields) + 1), (dimension_byte & kHugeArrayFlag) != 0, {}};
  for (int d = 0; d < (dimension_byte & 0x7F); ++d) shape.extents.push_back(s.word(std::uint16_t(fields + 2 + 2 * d)));
  return shape;
}

void SymbolTable::set_default_type(char first, char last, VarType type) {
  std::fill(default_types_.begin() + (first - 'A'), default_types_.begin() + (last - 'A') + 1, type);
}

}  // namespace torvik::compiler
