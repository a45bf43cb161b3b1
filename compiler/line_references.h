// Forward and backward references to program lines from generated code (GOTO, GOSUB,
// THEN, ELSE, RETURN line, ON lists, handler addresses), and the fix-up at the end of
// pass 2 that turns them into displacements.
//
// The LineRefTable grows down from the top of the region it shares with the SymbolTable;
// an entry is 4 bytes: a word holding the target line's flags byte, then the address of
// the operand to patch. While compiling, the operand holds the target's line number.
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/compilation.h"

namespace torvik::compiler {

// The code-address field of the line record at `position`: pass 2 writes into it the
// address of the line's first instruction.
std::uint16_t line_code_address(Compilation& c, std::uint16_t position);
void set_line_code_address(Compilation& c, std::uint16_t position, std::uint16_t address);

class LineReferences {
 public:
  static constexpr std::uint16_t kEntrySize = 4;

  explicit LineReferences(Compilation& compilation) : c_(compilation) {}

  // AddLineReference: the current token is a line-number token or a quoted label. The line
  // is looked up ("Line #" when there is none), the reference recorded, `opcode` and the
  // placeholder word emitted, and the reader moved past the reference. A direct statement
  // records the reference without a look-up: any reference refuses to run it.
  void add(std::uint8_t opcode);
  // The same for a word of an ON list, whose opcode is already in place: the word alone.
  void add_word();
  // A reference to the line that follows the current one in the program (ELSE's jump past
  // the rest of its line): `opcode` and the placeholder word.
  void add_to_next_line(std::uint8_t opcode);

  bool empty() const;

  // The end of pass 2: every operand becomes target - (operand address + 2), oldest
  // reference first; a line that has vanished is "Line #".
  void fix_up();

 private:
  struct Target {
    std::uint16_t number;
    std::uint8_t flags;
  };
  // Reads the reference at the current token and finds its line (unless direct).
  Target read_target();
  void emit(std::optional<std::uint8_t> opcode, Target target);
  // The record a reference names at the fix-up.
  std::uint16_t line_position(std::uint16_t number, std::uint8_t flags) const;

  Compilation& c_;
};

}  // namespace torvik::compiler
