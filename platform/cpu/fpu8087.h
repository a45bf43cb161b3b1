// The 8087 numeric coprocessor.
//
// The processor hands every ESC instruction (D8-DF) to execute(); the 8087 reads and
// writes its memory operands through Memory. Registers are 80-bit temporary reals on
// a stack of eight with tags; control and status words behave as the 8087's.
//
// Where the 8087's own results are undefined or depend on its internals, this one gives:
// - FPTAN: ST(1) = tan(ST) and ST = 1, so that the usual y / x gives the tangent;
// - F2XM1, FYL2X, FYL2XP1, FPATAN and FPTAN give the true value rounded once to nearest,
//   whatever the rounding control (the chip's own are within about a unit of it), and the
//   sensible value outside the chip's operand ranges;
// - denormal and unnormal operands are taken at their value, results come normalised
//   (or denormal when tiny): the chip's unnormal arithmetic is not reproduced;
// - a masked underflow is flagged for every tiny result, exact or not, as the 8087 does;
// - unmasked invalid, zero-divide and denormal exceptions leave the destination and the
//   stack pointer unchanged; unmasked overflow and underflow deliver the rounded result
//   with its exponent wrapped by 24576 into a register, and store nothing to memory;
// - the error summary (and busy) is set while any unmasked exception flag is set;
// - reserved encodings that no 8087 alias is known for do nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/cpu/fpu_real.h"
#include "platform/memory/memory.h"

namespace pc {

class Fpu8087 {
 public:
  explicit Fpu8087(Memory& memory);

  // Power-on state, the same as after FNINIT.
  void reset();

  // One ESC instruction. escape: the opcode's low three bits (0 for D8 ... 7 for DF).
  // For a memory form (mod != 3), the operand starts at segment_base + offset; an
  // operand longer than one byte continues at offset + 1, + 2 ... wrapping inside the
  // segment. instruction_address: linear address of the ESC opcode, for FSTENV/FSAVE.
  void execute(uint8_t escape, uint8_t modrm, uint32_t segment_base, uint16_t offset,
               uint32_t instruction_address);

  // Called when an unmasked exception raises the 8087's interrupt request (IEM clear):
  // once as the request line goes up; it stays up until the exception flags are cleared
  // or masked, or interrupts are disabled with FDISI.
  void set_interrupt_request_handler(std::function<void()> handler);

  uint16_t control_word() const;
  uint16_t status_word() const;
  uint16_t tag_word() const;
  // ST(i) as stored, whatever its tag; for debuggers and tests.
  fpu::Real80 st(int i) const { return registers_[physical(i)]; }

 private:
  // A memory operand: its bytes are at base + (offset + i) mod 64K.
  struct Operand {
    uint32_t base;
    uint16_t offset;
    uint32_t at(int i) const { return base + uint16_t(offset + i); }
  };

  void initialize();
  void set_control(uint16_t value);
  void finish_instruction();

  void memory_form(uint8_t escape, unsigned reg, const Operand& operand);
  void register_form(uint8_t escape, unsigned reg, unsigned i);
  void stack_register_ops(unsigned reg, unsigned i);  // D9 C0-FF

  // Stack.
  int physical(int i) const { return (top_ + i) & 7; }
  bool empty(int i) const { return (empty_ >> physical(i)) & 1; }
  fpu::Real80& reg(int i) { return registers_[physical(i)]; }
  void set(int i, const fpu::Real80& value);
  void push(const fpu::Real80& value);
  void pop();
  bool stack_underflow();
  bool room_to_push();

  // Exceptions.
  bool masked(uint8_t flags) const { return (flags & ~control_ & 0x3F) == 0; }
  bool accept(uint8_t flags);
  bool denormal_trap(uint8_t flags);
  void set_condition(unsigned c3, unsigned c2, unsigned c1, unsigned c0);
  void set_ordering(fpu::Ordering ordering);

  // Instruction groups.
  using UnaryOperation = fpu::Real80 (*)(const fpu::Real80&, const fpu::Arithmetic&, uint8_t&);
  using BinaryOperation = fpu::Real80 (*)(const fpu::Real80&, const fpu::Real80&, uint8_t&);
  void arithmetic(unsigned op, int destination, int source, const fpu::Real80* memory_value, uint8_t flags, int pops);
  void load(const fpu::Real80& value, uint8_t flags);
  void load_register(unsigned i);
  template <class Convert>
  void store(const Operand& operand, int bytes, bool pop_after, Convert convert);
  void store_register(unsigned i, bool pop_after);
  void exchange(unsigned i);
  void unary(UnaryOperation operation, const fpu::Arithmetic& arithmetic);
  void sign_operation(bool absolute);
  void test();
  void examine();
  void load_constant(unsigned which);
  void two_operand(BinaryOperation operation);
  void scale();
  void partial_remainder();
  bool underflow_before_pair();
  void extract();
  void tangent();
  void write_environment(const Operand& operand);
  void read_environment(const Operand& operand);
  void save_state(const Operand& operand);
  void restore_state(const Operand& operand);

  // Memory.
  uint64_t read(const Operand& operand, int index, int bytes) const;
  void write(const Operand& operand, int index, int bytes, uint64_t value);
  fpu::Real80 read_real80(const Operand& operand, int index) const;
  void write_real80(const Operand& operand, int index, const fpu::Real80& value);

  Memory& memory_;
  std::function<void()> interrupt_request_;
  std::array<fpu::Real80, 8> registers_{};
  uint8_t empty_ = 0xFF;  // one bit per physical register
  int top_ = 0;
  uint16_t control_ = 0;
  uint16_t status_ = 0;  // every status bit but TOP and busy
  uint32_t instruction_pointer_ = 0;
  uint32_t operand_pointer_ = 0;
  uint16_t opcode_ = 0;
  bool interrupt_line_ = false;
  fpu::Arithmetic precision_controlled_;  // + - * / and square root: precision control applies
  fpu::Arithmetic extended_;              // other register results: full 64 bits
};

}  // namespace pc
