// The code emitter: the instruction encoder (instruction_encoder.h) with the integer
// operator forms and the peephole steps that look back at the newest one or two tagged
// instructions and rewrite only the bytes at the end of the code.
//
// Register use of generated integer code: result in AX, left operand of a binary operation
// in BX, the element offset of an array store in DI.
#pragma once

#include <cstdint>

#include "compiler/instruction_encoder.h"

namespace torvik::compiler {

// The relational operators by their code: the sum of < (1), = (2) and > (4); the shifts,
// read from the same characters (<< and >>) on the same precedence level, follow them.
enum class Relation : std::uint8_t {
  kLess = 1, kEqual = 2, kLessEqual = 3, kGreater = 4, kNotEqual = 5, kGreaterEqual = 6,
  kShiftLeft = 7, kShiftRight = 8,
};
inline bool is_shift(Relation relation) { return relation >= Relation::kShiftLeft; }

// What the statement and expression compilers emit through (Compilation::emit): every
// instruction of the encoder, and the operator forms.
class Emitter : public InstructionEncoder {
 public:
  using InstructionEncoder::InstructionEncoder;

  // Integer binary operations, called after the left operand was pushed (PUSH AX) and the
  // right one compiled into AX; each leaves the result in AX.
  // Left operand into BX: XCHG BX,AX in place of the PUSH AX when the right operand is a
  // single load, else POP BX.
  void fetch_left_operand();
  // The same for an array element store: the element offset into DI.
  void fetch_element_offset();
  void add();
  void subtract();
  void multiply();
  void divide();
  void modulo();
  void bitwise_and();
  void bitwise_or();
  void bitwise_xor();
  void compare(Relation relation);                     // AX = -1 when it holds, else 0
  // AX times a constant known at compile time (subscript scaling): nothing for 1, shifts
  // for powers of two, else MOV BX,n; MUL BX.
  void scale(std::uint16_t factor);

  // Integer stores of AX, with the constant, increment and in-place addition forms.
  void store_integer(std::uint16_t address);
  void store_integer_element(std::uint16_t displacement);  // [DI+displacement]

  // After an integer condition: rewrites its end into the shortest test and returns the
  // Jcc opcode that jumps when the condition holds.
  std::uint8_t condition_jump();
  // After a floating condition converted to an integer: the conversion call taken back and
  // the floating truth test in its place; the jump is JNE.
  std::uint8_t floating_condition_jump();

 private:
  bool right_is_single_load() const;
  void shift_left_by_power(std::uint16_t power_of_two);
};

}  // namespace torvik::compiler
