// The symbol table of a compilation: reading variable names, their types, the default-type
// table, and the static allocation of every variable and array in its data area. The
// statements that declare (DIM, DEFINT, ...) are in declarations.h, the code that
// addresses an element in arrays.h.
//
// The entries lie in the output segment from layout::kSymbolRegion up to
// CompileState::symbol_top, one after another, closed there by a zero byte:
//   header (type bits << 5 | array flag 10h | name length 1-15), the name's bytes,
//   address word; simple strings then: slot size - 1 (the longest string the slot holds);
//   arrays then: element size - 1, dimension byte (count, 80h = huge),
//   one extent word per dimension, first dimension first. User functions: header (result
//   type bits | function flag 10h | name length), the byte 88h and the name, the entry's
//   code address, the parameter count twice, one word per parameter (its header byte in
//   the low byte), last parameter first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "compiler/compilation.h"

namespace torvik::compiler {

// A variable's type code; code << 5 is the type bits of its header byte.
enum class VarType : std::uint8_t { kInteger = 0, kLong = 1, kSingle = 2, kDouble = 3, kString = 4 };

inline constexpr std::uint8_t kArrayFlag = 0x10;
inline constexpr std::uint8_t kHugeArrayFlag = 0x80;  // in an array's dimension byte
inline constexpr std::uint16_t kDefaultStringSlot = 256;
inline constexpr std::uint16_t kFileControlBlockSize = 0x8A;
inline constexpr std::uint16_t kFirstFileControlBlock = 0x038C;
inline constexpr std::size_t kMaxNameLength = 15;
inline constexpr std::size_t kMaxDimensions = 0x7F;  // the count in an array's dimension byte

inline constexpr std::uint8_t header_byte(VarType type, bool array, std::size_t length) {
  return std::uint8_t(std::uint8_t(type) << 5 | (array ? kArrayFlag : 0) | length);
}
inline constexpr VarType type_of_header(std::uint8_t header) { return VarType(header >> 5); }
// Integer and "&" values are 16-bit integers held in the LowDataSegment.
inline constexpr bool is_integer_type(VarType type) {
  return type == VarType::kInteger || type == VarType::kLong;
}
inline constexpr bool is_floating_type(VarType type) {
  return type == VarType::kSingle || type == VarType::kDouble;
}

// A name as ReadName read it; nothing is allocated.
struct Name {
  std::uint8_t header = 0;
  std::uint16_t slot_size = 0;  // bytes per variable or element
  std::array<std::uint8_t, kMaxNameLength> chars{};
  VarType type() const { return type_of_header(header); }
  bool is_array() const { return (header & kArrayFlag) != 0; }
  std::size_t length() const { return header & 0x0F; }
};

// A variable found or created by a lookup.
struct Variable {
  std::uint8_t header = 0;
  // Simple variable: byte offset in its area. Integer and "&" array: byte offset in the
  // LowDataSegment. Other arrays: paragraph within the ArrayArea.
  std::uint16_t address = 0;
  std::uint16_t entry = 0;  // the symbol entry's offset in the output segment
  bool huge = false;        // an array of more than 64 KB: its elements have 32-bit offsets
  std::uint16_t slot_size = 0;  // bytes of the variable or of one element
  VarType type() const { return type_of_header(header); }
  bool is_array() const { return (header & kArrayFlag) != 0; }
  bool is_string() const { return type() == VarType::kString; }
  bool is_integer() const { return is_integer_type(type()); }
};

// A user function as its entry holds it.
struct Function {
  std::uint8_t header = 0;
  std::uint16_t address = 0;             // its code's entry
  std::vector<std::uint8_t> parameters;  // their header bytes, first parameter first
  VarType type() const { return type_of_header(header); }
};

// The name of a user function: the byte 88h and the first 14 characters of `name`, with
// the function flag and the type of `name`.
Name function_name(const Name& name);

// An array's dimensioning as its entry holds it.
struct ArrayShape {
  std::uint16_t element_size = 0;
  bool huge = false;  // 64K bytes or more: addressed with 32-bit offsets
  std::vector<std::uint16_t> extents;  // first dimension first
};

// The four allocation marks: where the next variable of each area goes.
struct AllocationMarks {
  std::uint16_t low_data = 0;   // bytes; starts after the FileControlBlocks
  std::uint16_t float_area = 0; // bytes
  std::uint16_t string_area = 0;  // bytes
  std::uint16_t array_area = 0; // paragraphs
};

class SymbolTable {
 public:
  explicit SymbolTable(Compilation& compilation);

  // Initialisation of a compilation (both passes): the default-type table filled with the
  // configured default type, the string slot 256 bytes, the IndexArea size 1024, the
  // table emptied, the marks reset (the LowDataMark after options.file_buffers blocks).
  void reset();

  // Reads a variable name at the current token and moves past it and its suffix (a "("
  // after it stays the current token). "Variable" when it does not start with a letter.
  Name read_name();
  // The type a name at the current token would have, without moving.
  Name peek_name();

  // The variable of a name: its symbol found, or created for a simple variable; "No DIM"
  // for an array that was not dimensioned.
  Variable lookup(const Name& name);
  // A new simple variable, allocated in its area.
  Variable create_simple(const Name& name);
  // A new array with these extents (bound + 1, or the bound with array base 1), allocated
  // in the LowDataSegment (integer and "&") or the ArrayArea. "Var Overflow" when it does
  // not fit.
  void create_array(const Name& name, std::span<const std::uint32_t> extents);
  // A new user function (`name` from function_name) entered at `address`, with the
  // parameters' header bytes, first parameter first. "Var Overflow" when it does not fit.
  void create_function(const Name& name, std::uint16_t address, std::span<const std::uint8_t> parameters);
  // The function of that name, when it is defined.
  std::optional<Function> find_function(const Name& name) const;
  // The dimensioning of the array entry at `entry`.
  ArrayShape array_shape(std::uint16_t entry) const;

  VarType default_type(char letter) const;
  // The letters from `first` to `last` (upper case) get `type`.
  void set_default_type(char first, char last, VarType type);
  std::uint16_t string_slot_size() const { return string_slot_; }
  void set_string_slot_size(std::uint16_t size) { string_slot_ = size; }

  const AllocationMarks& marks() const { return marks_; }
  std::uint16_t index_area_size() const { return index_area_size_; }
  void set_index_area_size(std::uint16_t size) { index_area_size_ = size; }

  // The symbol entry with this header and name, or 0 when there is none.
  std::uint16_t find(const Name& name) const;

 private:
  std::uint16_t entry_size(std::uint16_t entry) const;
  Variable variable_at(std::uint16_t entry) const;
  std::uint16_t append_entry(const Name& name, std::uint16_t address, std::span<const std::uint8_t> extra);

  Compilation& c_;
  std::array<VarType, 26> default_types_{};
  std::uint16_t string_slot_ = kDefaultStringSlot;
  std::uint16_t index_area_size_ = 1024;
  AllocationMarks marks_{};
};

}  // namespace torvik::compiler
