// The 8086 processor.
//
// An interpreter over the PC's Memory and IoBus. Everything the machine around it must
// decide (hardware interrupts, host services, what a halt means) reaches it through
// CpuHooks, which is only called on those rare events; ordinary instructions never leave
// this class.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/cpu/registers.h"
#include "platform/io/io_bus.h"
#include "platform/memory/memory.h"

static_assert(std::endian::native == std::endian::little, "the register file assumes a little-endian host");

namespace pc {

class Fpu8087;

// The first byte of a host trap: FE F8 nn in ROM (at or above kTrapRegionStart) calls
// CpuHooks::host_trap(nn). Elsewhere, or for a number the hooks decline, the bytes run
// as the 8086 runs that opcode form.
constexpr uint8_t kTrapOpcode = 0xFE;
constexpr uint8_t kTrapModrm = 0xF8;
constexpr uint32_t kTrapRegionStart = 0xF0000;
// A segment full of prefixes would be one endless instruction: after this many in a row
// the instruction ends (real code never repeats a prefix this often).
constexpr unsigned kMostPrefixes = 0x10000;

class CpuHooks {
 public:
  virtual ~CpuHooks() = default;
  // A host service stub ran; IP already points past its three bytes. Returns false if
  // number is not a service, in which case the bytes execute as plain 8086 code.
  virtual bool host_trap(uint8_t number) = 0;
  // The interrupt line is up and IF is set: returns the vector of the interrupt the
  // controller delivers now (the acknowledge cycle).
  virtual uint8_t acknowledge_interrupt() = 0;
};

class Cpu;

// Sees each instruction just before it runs, with the registers as they are then (an
// instruction trace). While one is set the processor runs every instruction through
// step(), so the fast loop costs nothing when none is. It may set another, or none,
// from inside before_instruction().
class CpuTracer {
 public:
  virtual ~CpuTracer() = default;
  virtual void before_instruction(Cpu& cpu) = 0;
};

class Cpu {
 public:
  enum class StopReason { kBudget, kHalted, kStopRequested };

  // fpu may be null: then the ESC opcodes do what they do on an 8086 without a coprocessor.
  Cpu(Memory& memory, IoBus& io, CpuHooks* hooks, Fpu8087* fpu);

  // Power-on state: CS:IP = FFFF:0000, flags clear, other registers 0.
  void reset();

  // Executes instructions until `budget` have run, the processor halts, or
  // request_stop() is called (by a hook, say). A REP string instruction counts each
  // repetition. Returns why it stopped; executed() tells how many ran in all.
  StopReason run(uint64_t budget);
  // Executes exactly one instruction with its prefixes (a REP string instruction runs to
  // completion), then takes a pending trap or interrupt as the processor would.
  void step();

  // Raises or lowers the INTR line from the interrupt controller.
  void set_interrupt_line(bool raised);
  // NMI: taken before the next instruction whatever IF says (the 8087's error line on a PC).
  void raise_nmi();
  // Makes run() return before the next instruction.
  void request_stop();
  // nullptr: none.
  void set_tracer(CpuTracer* tracer);
  CpuTracer* tracer() const { return tracer_; }
  // Enters interrupt `vector` now, as INT n does: push flags, CS, IP; clear IF and TF.
  void interrupt(uint8_t vector);

  // While run() is inside the interpreter, regs().ip and executed() are brought up to
  // date for port I/O, host traps and interrupts; a memory-mapped device's callback
  // must not rely on them.
  bool halted() const { return halted_; }
  void set_halted(bool halted) {
    halted_ = halted;
    attention_ = true;
  }
  uint64_t executed() const { return executed_; }

  Registers& regs() { return regs_; }
  const Registers& regs() const { return regs_; }
  uint16_t flags() const;
  void set_flags(uint16_t value);
  bool flag(uint16_t mask) const { return (flags() & mask) != 0; }
  void set_flag(uint16_t mask, bool on) { set_flags(on ? (flags() | mask) : (flags() & ~mask)); }

  Memory& memory() { return memory_; }
  const Memory& memory() const { return memory_; }
  IoBus& io() { return io_; }
  Fpu8087* fpu() { return fpu_; }

 private:
  // Segment-load and STI shadows: the boundary after such an instruction accepts no
  // interrupt (a segment load holds off the trap and NMI as well).
  static constexpr uint8_t kShadowInterrupts = 1;
  static constexpr uint8_t kShadowAll = 2;

  // The interpreter's state that stays in host registers while it runs: IP, the
  // instruction count, and the code segment's bytes in host memory (CS:0 onward; the
  // offsets below direct_end lie in plain memory and are read from there directly).
  struct Cursor {
    uint16_t ip;
    uint64_t executed;
    const uint8_t* code = nullptr;
    uint32_t direct_end = 0;
  };

  // cpu_access.h: operand access, inline for the interpreter's hot paths.
  uint32_t segment_base(unsigned segment) const;
  void aim(Cursor& cur) const;
  uint8_t fetch8(Cursor& cur);
  uint16_t fetch16(Cursor& cur);
  template <typename T>
  T fetch(Cursor& cur);
  void decode_ea(uint8_t modrm, Cursor& cur);
  template <typename T>
  T& reg(unsigned index);
  template <typename T>
  T read(uint32_t segment_base, uint16_t offset) const;
  template <typename T>
  void write(uint32_t segment_base, uint16_t offset, T value);
  template <typename T>
  T load_ea() const;
  template <typename T>
  void store_ea(T value);
  template <typename T>
  T load_rm(uint8_t modrm, Cursor& cur);
  template <typename T>
  void store_rm(uint8_t modrm, T value);
  void push(uint16_t value);
  uint16_t pop();
  void load_segment(unsigned segment, uint16_t value, Cursor& cur);
  void load_flags(uint16_t value);

  // cpu_execute.cpp: instructions with their prefixes, without looking at interrupts,
  // until one needs attention or `end` have run; at least one.
  void execute(uint64_t end);
  void execute_one(Cursor& cur);
  void publish(const Cursor& cur);
  void take_back(Cursor& cur) const;
  void interrupt_inside(uint8_t vector, Cursor& cur);
  void jump_far(uint16_t segment, uint16_t offset, Cursor& cur);
  void return_far(Cursor& cur);
  void clear_prefixes();
  template <typename T>
  T port_in(uint16_t port, Cursor& cur);
  template <typename T>
  void port_out(uint16_t port, T value, Cursor& cur);
  template <uint8_t Opcode>
  void alu_opcode(Cursor& cur);
  template <unsigned Code>
  void jump_short_if(Cursor& cur);
  template <uint8_t Opcode>
  void group1(Cursor& cur);
  template <uint8_t Opcode>
  void rm_reg_opcode(Cursor& cur);
  template <uint8_t Opcode>
  void accumulator_memory_opcode(Cursor& cur);
  template <uint8_t Opcode>
  void move_immediate_opcode(Cursor& cur);
  template <uint8_t Opcode>
  void port_opcode(Cursor& cur);
  template <typename T>
  void group2_shift(uint8_t modrm, unsigned count, Cursor& cur);
  template <typename T>
  void group3(uint8_t modrm, Cursor& cur);
  template <typename T>
  void group45(uint8_t modrm, uint16_t opcode_ip, Cursor& cur);
  // cpu_string.h and cpu_string.cpp: MOVS CMPS STOS LODS SCAS (each named by its byte
  // form's opcode), with or without a REP prefix.
  template <typename T>
  uint16_t string_step() const;
  template <typename T, uint8_t Opcode>
  void string_element();
  template <typename T, uint8_t Opcode>
  uint64_t string_instruction();
  template <typename T, uint8_t Opcode>
  uint64_t string_repeat();
  template <typename T, uint8_t Opcode>
  uint32_t string_direct(bool while_equal);
  // cpu_arith.cpp: the microcoded arithmetic. Each returns false where the 8086 raises
  // its divide error.
  template <typename T>
  void multiply(T operand, bool is_signed);
  template <typename T>
  bool divide(T divisor, bool is_signed);
  bool ascii_adjust_multiply(uint8_t base);
  void decimal_adjust(bool subtract);
  void ascii_adjust(bool subtract);

  // cpu.cpp
  void service_boundary(bool trap);
  void update_attention();

  Memory& memory_;
  IoBus& io_;
  CpuHooks* hooks_;
  Fpu8087* fpu_;
  Registers regs_{};
  // FLAGS in two words: the status flags CF PF AF ZF SF OF, which most instructions
  // replace all together (so they need not read the old word first), and the control
  // flags TF IF DF with the bits that read as fixed ones.
  uint16_t status_ = 0;
  uint16_t control_ = flag::kFixedOnes;
  bool halted_ = false;
  uint64_t executed_ = 0;

  CpuTracer* tracer_ = nullptr;
  // Anything that makes the next instruction boundary special: the run loop's one test.
  bool attention_ = true;
  bool interrupt_line_ = false;
  bool nmi_pending_ = false;
  bool stop_requested_ = false;
  // Set by the last instruction if it was a shadowing one (kShadow...).
  uint8_t shadow_ = 0;

  // Decoding state of the current instruction: the segments that DS- and SS-relative
  // operands use after any override prefix, and a REP prefix (0, 0xF2 or 0xF3). Four
  // bytes, so that clearing them after every instruction is a single store.
  struct Prefixes {
    uint8_t data_segment = DS;
    uint8_t stack_segment = SS;
    uint16_t rep = 0;
  };
  Prefixes prefixes_;
  // The last effective address computed from a ModRM byte. The register forms of LEA,
  // LES, LDS and the far CALL/JMP use it, as the 8086 does.
  uint32_t ea_base_ = 0;
  uint16_t ea_offset_ = 0;
};

}  // namespace pc
