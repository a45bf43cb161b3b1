// What one compilation shares between the driver, the emitter, the symbol table, the
// expression and statement compilers and the image output: the CompileMode, the output
// segment in emulated memory with its work tables, the per-compilation pointers, and the
// error that ends a statement.
//
// The output segment is reached only through this record's accessors (offsets in the
// segment), never through host pointers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory/memory.h"
#include "runtime/host/runtime_format.h"

namespace torvik::compiler {

// CompileMode flags, set by the caller and updated during a compilation.
namespace mode {
inline constexpr std::uint8_t kListErrors = 0x01;
inline constexpr std::uint8_t kDirectStatement = 0x02;
inline constexpr std::uint8_t kToDisk = 0x04;
inline constexpr std::uint8_t kComFile = 0x08;
inline constexpr std::uint8_t kErrorSeen = 0x10;
inline constexpr std::uint8_t kEndReached = 0x20;
inline constexpr std::uint8_t kNoErrorLine = 0x40;
inline constexpr std::uint8_t kRunAfter = 0x80;
}  // namespace mode

// Every error the compiler reports; the texts are in compile_error.cpp.
enum class Message {
  kNoDim,
  kDim,
  kSyntax,
  kExpected,  // "'?' Expected" with the missing character in place of the question mark
  kStructure,
  kLineNumber,
  kReDefinition,
  kDefinition,
  kMismatch,
  kTooComplex,
  kTypeMismatch,
  kVarOverflow,
  kOverflow,
  kVariable,
  kOutOfMemory,
};

// Thrown by any compiler operation that finds an error; the driver catches it at the
// statement loop and reports it.
struct CompileError {
  Message message;
  char expected = '?';  // kExpected only
};
std::string message_text(const CompileError& error);  // "Syntax", "':' Expected", ...
// Ends the current statement with `message`.
[[noreturn]] inline void fail(Message message) { throw CompileError{message}; }

// The output segment while compiling: the work tables lie below the start of generated
// code, where the run-time copy goes once the fix-ups are done.
namespace layout {
inline constexpr std::uint16_t kIfPatchStack = 0x0100;  // 256 bytes, 3-byte entries, upward
inline constexpr std::uint16_t kIfPatchStackSize = 256;
inline constexpr std::uint16_t kBlockStack = kIfPatchStack + kIfPatchStackSize;  // 1024 bytes, upward
inline constexpr std::uint16_t kBlockStackSize = 1024;
inline constexpr std::uint16_t kEmitHistory = kBlockStack + kBlockStackSize;  // a 256-byte ring
inline constexpr std::uint16_t kEmitHistorySize = 256;
// The SymbolTable grows up from here; the LineRefTable grows down from the region's top.
inline constexpr std::uint16_t kSymbolRegion = kEmitHistory + kEmitHistorySize;
inline constexpr std::uint16_t kSymbolRegionEnd = runtime::format::kGeneratedCodeStart;
inline constexpr std::uint16_t kDataTable = runtime::format::kGeneratedCodeStart;
}  // namespace layout

enum class ExpressionMode : std::uint8_t { kInteger, kFloating };

// The per-compilation state. The work tables' contents live in the output segment; their
// tops are here.
struct CompileState {
  CompileState(pc::Memory& memory, std::uint16_t output_segment, std::uint16_t segment_limit)
      : memory(&memory), output_segment(output_segment), segment_limit(segment_limit) {}

  // The output segment's bytes.
  std::uint8_t byte(std::uint16_t offset) const { return memory->read8(address(offset)); }
  std::uint16_t word(std::uint16_t offset) const {
    return std::uint16_t(byte(offset) | byte(std::uint16_t(offset + 1)) << 8);
  }
  void set_byte(std::uint16_t offset, std::uint8_t value) { memory->write8(address(offset), value); }
  void set_word(std::uint16_t offset, std::uint16_t value) {
    set_byte(offset, std::uint8_t(value));
    set_byte(std::uint16_t(offset + 1), std::uint8_t(value >> 8));
  }
  std::uint32_t address(std::uint16_t offset) const { return (std::uint32_t(output_segment) << 4) + offset; }
  bool has(std::uint8_t flag) const { return (compile_mode & flag) != 0; }

  pc::Memory* memory;
  std::uint16_t output_segment;
  std::uint16_t segment_limit;  // bytes of memory above the segment's start, at most FFFFh
  std::uint8_t compile_mode = 0;

  std::uint16_t code_pointer = 0;
  std::uint16_t literal_pointer = 0;
  std::uint16_t literal_size = 0;
  std::uint16_t data_pointer = layout::kDataTable;
  std::uint16_t main_entry = 0;

  std::uint16_t current_line_number = 0;
  std::uint8_t current_line_flags = 0;
  std::uint16_t current_line_position = 0;  // its record in the program text (0: a direct statement)
  std::uint16_t line_ordinal = 0;
  std::uint8_t statement_number = 0;
  ExpressionMode expression_mode = ExpressionMode::kInteger;
  bool trace_on = false;
  std::uint16_t trace_routine = 0;  // the BreakCheck form TRON chose
  // Huge-array elements whose subscripts are being compiled: the run-time's 32-bit index
  // accumulator holds a partial offset while this is above 0.
  std::uint8_t huge_index_depth = 0;

  // Tops of the work tables.
  std::uint16_t if_patch_top = layout::kIfPatchStack;
  std::uint16_t block_top = layout::kBlockStack;
  std::uint16_t symbol_top = layout::kSymbolRegion;  // the table's zero terminator
  std::uint16_t line_ref_bottom = layout::kSymbolRegionEnd;

  // Taken before every statement; restored by the listErrors recovery.
  struct Snapshot {
    std::uint16_t symbol_top, line_ref_bottom, block_top, if_patch_top;
  } snapshot{};
};

}  // namespace torvik::compiler
