#include "platform/cpu/fpu8087.h"

#include <utility>

#include "platform/cpu/fpu_convert.h"
#include "platform/cpu/fpu_transcendental.h"
#include "platform/cpu/fpu_wide.h"

namespace pc {

using fpu::Arithmetic;
using fpu::kDenormal;
using fpu::kIndefinite;
using fpu::kInvalid;
using fpu::kOverflow;
using fpu::kUnderflow;
using fpu::kZeroDivide;
using fpu::Ordering;
using fpu::Real80;
using fpu::Rounding;

namespace {

constexpr uint16_t kC0 = 0x0100;
constexpr uint16_t kC1 = 0x0200;
constexpr uint16_t kC2 = 0x0400;
constexpr uint16_t kC3 = 0x4000;
constexpr uint16_t kErrorSummary = 0x0080;     // status: the 8087's interrupt request bit
constexpr uint16_t kStatusBits = 0x47BF;       // flags, error summary, C0-C3
constexpr uint16_t kInterruptMask = 0x0080;    // control: IEM
constexpr uint16_t kAffine = 0x1000;           // control: infinity control
constexpr uint16_t kInitialControl = 0x03FF;
constexpr uint8_t kExceptionMasks = 0x3F;

Rounding rounding_of(uint16_t control) { return Rounding((control >> 10) & 3); }

// Precision control 00 is 24 bits, 10 is 53; 11 and the reserved 01 keep all 64.
int precision_of(uint16_t control) {
  switch ((control >> 8) & 3) {
    case 0: return 24;
    case 2: return 53;
    default: return 64;
  }
}

// The constants to 128 bits, so that they can be rounded in every mode: 1, log2 10,
// log2 e, pi, log10 2, ln 2.
constexpr fpu::Wide kConstants[] = {fpu::kWideOne, fpu::kWideLog2Ten,  fpu::kWideLog2E,
                                    fpu::kWidePi,  fpu::kWideLog10Two, fpu::kWideLn2};

// The control instructions leave the instruction and operand pointers alone: FLDENV,
// FLDCW, FSTENV, FSTCW, FRSTOR, FSAVE, FSTSW and the DB E0-E7 group (FENI ... FNINIT).
bool is_control_instruction(uint8_t escape, uint8_t modrm) {
  const unsigned reg = (modrm >> 3) & 7;
  if ((modrm >> 6) != 3) return (escape == 1 && reg >= 4) || (escape == 5 && (reg == 4 || reg >= 6));
  return escape == 3 && (modrm & 0xF8) == 0xE0;
}

using Image = std::array<uint8_t, 10>;

Image little_endian(uint64_t value) {
  Image image{};
  for (int i = 0; i < 8; ++i) image[i] = uint8_t(value >> (8 * i));
  return image;
}

Image real80_image(const Real80& value) {
  Image image = little_endian(value.mantissa);
  image[8] = uint8_t(value.sign_exponent);
  image[9] = uint8_t(value.sign_exponent >> 8);
  return image;
}

}  // namespace

Fpu8087::Fpu8087(Memory& memory) : memory_(memory) { reset(); }

void Fpu8087::reset() {
  initialize();
  interrupt_line_ = false;
}

void Fpu8087::initialize() {
  set_control(kInitialControl);
  status_ = 0;
  top_ = 0;
  empty_ = 0xFF;
  instruction_pointer_ = 0;
  operand_pointer_ = 0;
  opcode_ = 0;
}

void Fpu8087::set_control(uint16_t value) {
  control_ = value;
  const Rounding rounding = rounding_of(value);
  const bool trap_underflow = (value & kUnderflow) == 0;
  const bool trap_overflow = (value & kOverflow) == 0;
  const bool affine = (value & kAffine) != 0;
  const fpu::Format controlled{precision_of(value), fpu::kExtendedFormat.min_exponent, fpu::kExtendedFormat.max_exponent};
  precision_controlled_ = Arithmetic{controlled, rounding, trap_underflow, trap_overflow, affine};
  extended_ = Arithmetic{fpu::kExtendedFormat, rounding, trap_underflow, trap_overflow, affine};
}

void Fpu8087::set_interrupt_request_handler(std::function<void()> handler) { interrupt_request_ = std::move(handler); }

uint16_t Fpu8087::control_word() const { return control_; }

uint16_t Fpu8087::status_word() const {
  // Busy mirrors the error summary: the processor sees no other kind of busy.
  const uint16_t busy = (status_ & kErrorSummary) != 0 ? 0x8000 : 0;
  return uint16_t((status_ & kStatusBits) | (top_ << 11) | busy);
}

uint16_t Fpu8087::tag_word() const {
  uint16_t tags = 0;
  for (int p = 0; p < 8; ++p) {
    const Real80& value = registers_[p];
    unsigned tag;
    if ((empty_ >> p) & 1) {
      tag = 3;
    } else if (value.exponent() == 0 && value.mantissa == 0) {
      tag = 1;
    } else if (value.exponent() == fpu::kMaxExponentField || value.exponent() == 0 ||
               (value.mantissa & fpu::kIntegerBit) == 0) {
      tag = 2;  // infinity, NaN, denormal, unnormal
    } else {
      tag = 0;
    }
    tags |= uint16_t(tag << (2 * p));
  }
  return tags;
}

void Fpu8087::execute(uint8_t escape, uint8_t modrm, uint32_t segment_base, uint16_t offset,
                      uint32_t instruction_address) {
  escape &= 7;
  const bool memory_operand = (modrm >> 6) != 3;
  if (!is_control_instruction(escape, modrm)) {
    instruction_pointer_ = instruction_address & kAddressMask;
    opcode_ = uint16_t((escape << 8) | modrm);
    if (memory_operand) operand_pointer_ = (segment_base + offset) & kAddressMask;
  }
  const unsigned reg = (modrm >> 3) & 7;
  if (memory_operand) {
    memory_form(escape, reg, Operand{segment_base, offset});
  } else {
    register_form(escape, reg, modrm & 7);
  }
  finish_instruction();
}

// The error summary follows the unmasked flags, so FLDCW, FLDENV and FRSTOR can raise or
// drop it too; the request line is the summary unless IEM holds it down.
void Fpu8087::finish_instruction() {
  const bool pending = !masked(uint8_t(status_));
  status_ = pending ? uint16_t(status_ | kErrorSummary) : uint16_t(status_ & ~kErrorSummary);
  const bool line = pending && (control_ & kInterruptMask) == 0;
  const bool rising = line && !interrupt_line_;
  interrupt_line_ = line;
  if (rising && interrupt_request_) interrupt_request_();
}

void Fpu8087::memory_form(uint8_t escape, unsigned reg, const Operand& m) {
  uint8_t flags = 0;
  if ((escape & 1) == 0) {
    // D8 DA DC DE: arithmetic and comparisons with a short real, short integer, long
    // real or word integer.
    Real80 value;
    switch (escape) {
      case 0: value = fpu::from_single(uint32_t(read(m, 0, 4)), flags); break;
      case 2: value = fpu::from_integer(int64_t(int32_t(read(m, 0, 4)))); break;
      case 4: value = fpu::from_double(read(m, 0, 8), flags); break;
      default: value = fpu::from_integer(int64_t(int16_t(read(m, 0, 2)))); break;
    }
    return arithmetic(reg, 0, -1, &value, flags, reg == 3);
  }
  const Rounding rounding = rounding_of(control_);
  const auto to_integer = [rounding](int bits, int64_t indefinite) {
    return [rounding, bits, indefinite](const Real80& v, uint8_t& raised) {
      return little_endian(uint64_t(fpu::to_integer(v, rounding, bits, raised).value_or(indefinite)));
    };
  };
  const auto to_single = [rounding](const Real80& v, uint8_t& raised) {
    return little_endian(fpu::to_single(v, rounding, raised));
  };
  const auto to_double = [rounding](const Real80& v, uint8_t& raised) {
    return little_endian(fpu::to_double(v, rounding, raised));
  };
  const bool pops = (reg & 1) != 0;  // FSTP, FISTP in the /2 /3 pairs
  switch (escape * 8 + reg) {
    // D9
    case 1 * 8 + 0: {
      const Real80 value = fpu::from_single(uint32_t(read(m, 0, 4)), flags);
      return load(value, flags);
    }
    case 1 * 8 + 2: case 1 * 8 + 3: return store(m, 4, pops, to_single);
    case 1 * 8 + 4: return read_environment(m);
    case 1 * 8 + 5: return set_control(uint16_t(read(m, 0, 2)));
    case 1 * 8 + 6:
      write_environment(m);
      return set_control(control_ | kExceptionMasks);
    case 1 * 8 + 7: return write(m, 0, 2, control_);

    // DB
    case 3 * 8 + 0: return load(fpu::from_integer(int64_t(int32_t(read(m, 0, 4)))), 0);
    case 3 * 8 + 2: case 3 * 8 + 3: return store(m, 4, pops, to_integer(32, INT32_MIN));
    case 3 * 8 + 5: {
      const Real80 value = read_real80(m, 0);
      return load(value, value.is_denormal() ? kDenormal : 0);
    }
    case 3 * 8 + 7: return store(m, 10, true, [](const Real80& v, uint8_t&) { return real80_image(v); });

    // DD
    case 5 * 8 + 0: {
      const Real80 value = fpu::from_double(read(m, 0, 8), flags);
      return load(value, flags);
    }
    case 5 * 8 + 2: case 5 * 8 + 3: return store(m, 8, pops, to_double);
    case 5 * 8 + 4: return restore_state(m);
    case 5 * 8 + 6: return save_state(m);
    case 5 * 8 + 7: return write(m, 0, 2, status_word());

    // DF
    case 7 * 8 + 0: return load(fpu::from_integer(int64_t(int16_t(read(m, 0, 2)))), 0);
    case 7 * 8 + 2: case 7 * 8 + 3: return store(m, 2, pops, to_integer(16, INT16_MIN));
    case 7 * 8 + 4: {
      fpu::PackedDecimal digits;
      for (int i = 0; i < 10; ++i) digits[i] = uint8_t(read(m, i, 1));
      return load(fpu::from_decimal(digits), 0);
    }
    case 7 * 8 + 5: return load(fpu::from_integer(int64_t(read(m, 0, 8))), 0);
    case 7 * 8 + 6:
      return store(m, 10, true, [rounding](const Real80& v, uint8_t& raised) {
        return fpu::to_decimal(v, rounding, raised).value_or(fpu::kDecimalIndefinite);
      });
    case 7 * 8 + 7: return store(m, 8, true, to_integer(64, INT64_MIN));

    default: return;  // D9 /1, DB /1 /4 /6, DD /1 /5, DF /1: reserved, no effect
  }
}

void Fpu8087::register_form(uint8_t escape, unsigned reg, unsigned i) {
  switch (escape) {
    case 0: return arithmetic(reg, 0, int(i), nullptr, 0, reg == 3);  // ST = ST op ST(i)
    case 1: return stack_register_ops(reg, i);
    case 3:
      if (reg != 4) return;
      switch (i) {
        case 0: control_ &= uint16_t(~kInterruptMask); return;  // FENI
        case 1: control_ |= kInterruptMask; return;             // FDISI
        case 2: status_ &= uint16_t(~(kErrorSummary | kExceptionMasks)); return;  // FNCLEX
        case 3: return initialize();                            // FNINIT
        default: return;  // E4 (FSETPM on later chips) ... E7: no effect
      }
    case 4: return arithmetic(reg, int(i), int(i), nullptr, 0, reg == 3);  // ST(i) = ST op ST(i)
    case 5:
      switch (reg) {
        case 0: empty_ |= uint8_t(1 << physical(int(i))); return;  // FFREE
        case 1: return exchange(i);                                // reserved alias of FXCH
        case 2: return store_register(i, false);
        case 3: return store_register(i, true);
        default: return;
      }
    case 6:
      if (reg == 3) {  // DE D9 is FCOMPP; the rest of DE D8-DF is reserved
        if (i == 1) arithmetic(3, 0, 1, nullptr, 0, 2);
        return;
      }
      return arithmetic(reg, int(i), int(i), nullptr, 0, 1);  // the P forms; DE D0+i: FCOMP
    case 7:
      switch (reg) {
        case 0:  // free ST(i), then pop
          empty_ |= uint8_t(1 << physical(int(i)));
          return pop();
        case 1: return exchange(i);                      // reserved alias of FXCH
        case 2: case 3: return store_register(i, true);  // reserved aliases of FSTP ST(i)
        default: return;                                 // DF E0 (FSTSW AX on later chips) ...: no effect
      }
    default: return;  // DA C0-FF: reserved
  }
}

void Fpu8087::stack_register_ops(unsigned reg, unsigned i) {
  switch (reg) {
    case 0: return load_register(i);
    case 1: return exchange(i);
    case 2: return;  // D0 FNOP; D1-D7 reserved
    case 3: return store_register(i, true);  // reserved alias of FSTP ST(i)
    case 4:
      switch (i) {
        case 0: return sign_operation(false);  // FCHS
        case 1: return sign_operation(true);   // FABS
        case 4: return test();
        case 5: return examine();
        default: return;
      }
    case 5: return load_constant(i);
    case 6:
      switch (i) {
        case 0:
          return unary([](const Real80& x, const Arithmetic&, uint8_t& f) { return fpu::exp2_minus_one(x, f); },
                       extended_);
        case 1: return two_operand(fpu::y_log2_x);
        case 2: return tangent();
        case 3: return two_operand(fpu::arctangent);
        case 4: return extract();
        case 6: top_ = (top_ - 1) & 7; return;  // FDECSTP
        case 7: top_ = (top_ + 1) & 7; return;  // FINCSTP
        default: return;
      }
    case 7:
      switch (i) {
        case 0: return partial_remainder();
        case 1: return two_operand(fpu::y_log2_x_plus_one);
        case 2: return unary(fpu::square_root, precision_controlled_);
        case 4: return unary(fpu::round_to_integer, extended_);
        case 5: return scale();
        default: return;  // F5 FB FE FF: reserved
      }
  }
}

// --- Stack ---

void Fpu8087::set(int i, const Real80& value) {
  const int p = physical(i);
  registers_[p] = value;
  empty_ &= uint8_t(~(1 << p));
}

void Fpu8087::push(const Real80& value) {
  top_ = (top_ - 1) & 7;
  set(0, value);
}

void Fpu8087::pop() {
  empty_ |= uint8_t(1 << top_);
  top_ = (top_ + 1) & 7;
}

// Reading an empty register: an invalid operation with C1 clear. True when masked, and
// the caller then goes on with the indefinite.
bool Fpu8087::stack_underflow() {
  status_ = uint16_t((status_ & ~kC1) | kInvalid);
  return masked(kInvalid);
}

// A push needs ST(7) empty. Otherwise an invalid operation with C1 set, whose masked
// response pushes the indefinite in place of the value.
bool Fpu8087::room_to_push() {
  if (empty(7)) return true;
  status_ |= kC1 | kInvalid;
  if (masked(kInvalid)) push(kIndefinite);
  return false;
}

// --- Exceptions ---

// Records the flags; false when one of them is an unmasked exception that leaves the
// destination and the stack as they were (invalid, zero divide, denormal).
bool Fpu8087::accept(uint8_t flags) {
  status_ |= flags;
  return masked(flags & (kInvalid | kZeroDivide | kDenormal));
}

// A denormal operand comes first: unmasked, the instruction stops before doing anything.
bool Fpu8087::denormal_trap(uint8_t flags) {
  if ((flags & kDenormal) == 0) return false;
  status_ |= kDenormal;
  return !masked(kDenormal);
}

void Fpu8087::set_condition(unsigned c3, unsigned c2, unsigned c1, unsigned c0) {
  status_ = uint16_t((status_ & ~(kC0 | kC1 | kC2 | kC3)) | (c3 ? kC3 : 0) | (c2 ? kC2 : 0) | (c1 ? kC1 : 0) |
                     (c0 ? kC0 : 0));
}

void Fpu8087::set_ordering(Ordering ordering) {
  const unsigned c1 = (status_ & kC1) != 0;
  switch (ordering) {
    case Ordering::kGreater: return set_condition(0, 0, c1, 0);
    case Ordering::kLess: return set_condition(0, 0, c1, 1);
    case Ordering::kEqual: return set_condition(1, 0, c1, 0);
    case Ordering::kUnordered: return set_condition(1, 1, c1, 1);
  }
}

// --- Instruction groups ---

// op is the ModRM reg field: 0 add, 1 multiply, 2 compare, 3 compare, 4 ST - x,
// 5 x - ST, 6 ST / x, 7 x / ST, where x is ST(source) or the memory value. The
// result goes to ST(destination); then the stack pops `pops` times.
void Fpu8087::arithmetic(unsigned op, int destination, int source, const Real80* memory_value, uint8_t flags,
                         int pops) {
  const bool comparison = op == 2 || op == 3;
  if (empty(0) || (source >= 0 && empty(source))) {
    if (comparison) set_ordering(Ordering::kUnordered);
    if (!stack_underflow()) return;
    if (!comparison) set(destination, kIndefinite);
    for (int n = 0; n < pops; ++n) pop();
    return;
  }
  const Real80 st = reg(0);
  const Real80 x = source >= 0 ? reg(source) : *memory_value;
  if (st.is_denormal() || (source >= 0 && x.is_denormal())) flags |= kDenormal;
  if (denormal_trap(flags)) return;
  const Arithmetic& a = precision_controlled_;
  Real80 result;
  switch (op) {
    case 0: result = fpu::add(st, x, a, flags); break;
    case 1: result = fpu::multiply(st, x, a, flags); break;
    case 4: result = fpu::subtract(st, x, a, flags); break;
    case 5: result = fpu::subtract(x, st, a, flags); break;
    case 6: result = fpu::divide(st, x, a, flags); break;
    case 7: result = fpu::divide(x, st, a, flags); break;
    default: set_ordering(fpu::compare(st, x, a.affine, flags)); break;
  }
  if (!accept(flags)) return;
  if (!comparison) set(destination, result);
  for (int n = 0; n < pops; ++n) pop();
}

void Fpu8087::load(const Real80& value, uint8_t flags) {
  if (!room_to_push() || !accept(flags)) return;
  push(value);
}

void Fpu8087::load_register(unsigned i) {
  Real80 value = kIndefinite;
  if (!empty(int(i))) {
    value = reg(int(i));
  } else if (!stack_underflow()) {
    return;
  }
  load(value, 0);
}

template <class Convert>
void Fpu8087::store(const Operand& m, int bytes, bool pop_after, Convert convert) {
  Real80 value = kIndefinite;
  if (!empty(0)) {
    value = reg(0);
  } else if (!stack_underflow()) {
    return;
  }
  uint8_t flags = 0;
  const Image image = convert(value, flags);
  status_ |= flags;
  // Unmasked, an invalid value, overflow or underflow leaves memory and the stack alone.
  if (!masked(flags & (kInvalid | kOverflow | kUnderflow))) return;
  for (int i = 0; i < bytes; ++i) memory_.write8(m.at(i), image[i]);
  if (pop_after) pop();
}

void Fpu8087::store_register(unsigned i, bool pop_after) {
  if (!empty(0)) {
    set(int(i), reg(0));
  } else if (stack_underflow()) {
    set(int(i), kIndefinite);
  } else {
    return;
  }
  if (pop_after) pop();
}

void Fpu8087::exchange(unsigned i) {
  if (empty(0) || empty(int(i))) {
    if (!stack_underflow()) return;
    if (empty(0)) set(0, kIndefinite);
    if (empty(int(i))) set(int(i), kIndefinite);
  }
  std::swap(registers_[physical(0)], registers_[physical(int(i))]);
}

void Fpu8087::unary(UnaryOperation operation, const Arithmetic& arithmetic) {
  if (empty(0)) {
    if (stack_underflow()) set(0, kIndefinite);
    return;
  }
  uint8_t flags = reg(0).is_denormal() ? kDenormal : 0;
  if (denormal_trap(flags)) return;
  const Real80 result = operation(reg(0), arithmetic, flags);
  if (accept(flags)) set(0, result);
}

void Fpu8087::sign_operation(bool absolute) {
  if (empty(0)) {
    if (stack_underflow()) set(0, kIndefinite);
    return;
  }
  set(0, absolute ? reg(0).absolute() : reg(0).negated());
}

void Fpu8087::test() {
  if (empty(0)) {
    set_ordering(Ordering::kUnordered);
    stack_underflow();
    return;
  }
  uint8_t flags = reg(0).is_denormal() ? kDenormal : 0;
  if (denormal_trap(flags)) return;
  set_ordering(fpu::compare(reg(0), Real80::zero(false), precision_controlled_.affine, flags));
  accept(flags);
}

// FXAM's codes (C3 C2 C0): unnormal 000, NaN 001, normal 010, infinity 011, zero 100,
// empty 101, denormal 110; C1 is the sign.
void Fpu8087::examine() {
  const Real80 value = reg(0);
  const unsigned sign = value.sign();
  if (empty(0)) return set_condition(1, 0, sign, 1);
  if (value.is_nan()) return set_condition(0, 0, sign, 1);
  if (value.is_infinity()) return set_condition(0, 1, sign, 1);
  if (value.exponent() == 0) return set_condition(1, value.mantissa != 0, sign, 0);
  if ((value.mantissa & fpu::kIntegerBit) == 0) return set_condition(0, 0, sign, 0);
  set_condition(0, 1, sign, 0);
}

// D9 E8-EE: FLD1 FLDL2T FLDL2E FLDPI FLDLG2 FLDLN2 FLDZ, rounded in the rounding mode;
// loading a constant is never an inexact result. EF is reserved.
void Fpu8087::load_constant(unsigned which) {
  if (which == 6) return load(Real80::zero(false), 0);
  if (which > 6) return;
  const fpu::Wide& c = kConstants[which];
  uint8_t ignored = 0;
  load(fpu::round_and_pack(false, c.exponent, c.significand, extended_, ignored), 0);
}

// FPATAN, FYL2X, FYL2XP1: ST(1) = operation(ST(1), ST), then pop.
void Fpu8087::two_operand(BinaryOperation operation) {
  if (empty(0) || empty(1)) {
    if (!stack_underflow()) return;
    set(1, kIndefinite);
    return pop();
  }
  uint8_t flags = reg(0).is_denormal() || reg(1).is_denormal() ? kDenormal : 0;
  if (denormal_trap(flags)) return;
  const Real80 result = operation(reg(1), reg(0), flags);
  if (!accept(flags)) return;
  set(1, result);
  pop();
}

void Fpu8087::scale() {
  if (empty(0) || empty(1)) {
    if (stack_underflow()) set(0, kIndefinite);
    return;
  }
  uint8_t flags = reg(0).is_denormal() || reg(1).is_denormal() ? kDenormal : 0;
  if (denormal_trap(flags)) return;
  const Real80 result = fpu::scale(reg(0), reg(1), extended_, flags);
  if (accept(flags)) set(0, result);
}

// FPREM: C2 set while the reduction is incomplete; when complete, the quotient's low
// bits go to C0 (bit 2), C3 (bit 1) and C1 (bit 0).
void Fpu8087::partial_remainder() {
  if (empty(0) || empty(1)) {
    if (stack_underflow()) set(0, kIndefinite);
    return;
  }
  uint8_t flags = reg(0).is_denormal() || reg(1).is_denormal() ? kDenormal : 0;
  if (denormal_trap(flags)) return;
  const fpu::Remainder r = fpu::partial_remainder(reg(0), reg(1), extended_, flags);
  if (!accept(flags)) return;
  set(0, r.value);
  if (r.complete) {
    const unsigned q = r.quotient_bits;
    set_condition((q >> 1) & 1, 0, q & 1, (q >> 2) & 1);
  } else {
    status_ |= kC2;
  }
}

// FXTRACT and FPTAN replace ST and push a second result. With ST empty, the masked
// stack underflow leaves the indefinite in both; returns true when that ended it.
bool Fpu8087::underflow_before_pair() {
  if (!empty(0)) return false;
  if (stack_underflow()) {
    set(0, kIndefinite);
    if (room_to_push()) push(kIndefinite);
  }
  return true;
}

// FXTRACT: ST becomes the exponent as a number, then the significand (exponent 0) is
// pushed. Zero gives zeros in both, signed as the operand, as the 8087 does.
void Fpu8087::extract() {
  if (underflow_before_pair() || !room_to_push()) return;
  const Real80 value = reg(0);
  uint8_t flags = value.is_denormal() ? kDenormal : 0;
  if (denormal_trap(flags)) return;
  Real80 exponent = value;
  Real80 significand = value;
  if (value.is_nan()) {
    flags |= kInvalid;
  } else if (value.is_infinity()) {
    exponent = Real80::infinity(false);
  } else if (!value.is_zero()) {
    const fpu::Unpacked u = fpu::unpack(value);
    exponent = fpu::from_integer(int64_t(u.exponent));
    significand = Real80::make(u.sign, fpu::kExponentBias, u.significand);
  }
  if (!accept(flags)) return;
  set(0, exponent);
  push(significand);
}

// FPTAN: ST becomes y and x is pushed, y / x = tan(ST).
void Fpu8087::tangent() {
  if (underflow_before_pair() || !room_to_push()) return;
  uint8_t flags = reg(0).is_denormal() ? kDenormal : 0;
  if (denormal_trap(flags)) return;
  const fpu::TangentPair pair = fpu::partial_tangent(reg(0), flags);
  if (!accept(flags)) return;
  set(0, pair.y);
  push(pair.x);
}

// --- Environment ---

// The real-mode layout: control, status, tag; instruction pointer bits 15-0, then bits
// 19-16 in 15-12 over the 11-bit opcode; operand pointer bits 15-0, then 19-16 in 15-12.
void Fpu8087::write_environment(const Operand& m) {
  write(m, 0, 2, control_);
  write(m, 2, 2, status_word());
  write(m, 4, 2, tag_word());
  write(m, 6, 2, instruction_pointer_ & 0xFFFF);
  write(m, 8, 2, ((instruction_pointer_ >> 16) << 12) | (opcode_ & 0x07FF));
  write(m, 10, 2, operand_pointer_ & 0xFFFF);
  write(m, 12, 2, (operand_pointer_ >> 16) << 12);
}

void Fpu8087::read_environment(const Operand& m) {
  set_control(uint16_t(read(m, 0, 2)));
  const uint16_t status = uint16_t(read(m, 2, 2));
  status_ = status & kStatusBits;
  top_ = (status >> 11) & 7;
  const uint16_t tags = uint16_t(read(m, 4, 2));
  empty_ = 0;
  for (int p = 0; p < 8; ++p) {
    if (((tags >> (2 * p)) & 3) == 3) empty_ |= uint8_t(1 << p);
  }
  const uint32_t pointer_high = uint32_t(read(m, 8, 2));
  instruction_pointer_ = uint32_t(read(m, 6, 2)) | ((pointer_high >> 12) << 16);
  opcode_ = pointer_high & 0x07FF;
  operand_pointer_ = uint32_t(read(m, 10, 2)) | ((uint32_t(read(m, 12, 2)) >> 12) << 16);
}

// FSAVE/FRSTOR: the environment, then ST(0) ... ST(7) as ten bytes each. FSAVE leaves
// the coprocessor initialised.
void Fpu8087::save_state(const Operand& m) {
  write_environment(m);
  for (int i = 0; i < 8; ++i) write_real80(m, 14 + 10 * i, reg(i));
  initialize();
}

void Fpu8087::restore_state(const Operand& m) {
  read_environment(m);
  for (int i = 0; i < 8; ++i) reg(i) = read_real80(m, 14 + 10 * i);
}

// --- Memory ---

uint64_t Fpu8087::read(const Operand& m, int index, int bytes) const {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= uint64_t(memory_.read8(m.at(index + i))) << (8 * i);
  return value;
}

void Fpu8087::write(const Operand& m, int index, int bytes, uint64_t value) {
  for (int i = 0; i < bytes; ++i) memory_.write8(m.at(index + i), uint8_t(value >> (8 * i)));
}

Real80 Fpu8087::read_real80(const Operand& m, int index) const {
  return Real80{read(m, index, 8), uint16_t(read(m, index + 8, 2))};
}

void Fpu8087::write_real80(const Operand& m, int index, const Real80& value) {
  write(m, index, 8, value.mantissa);
  write(m, index + 8, 2, value.sign_exponent);
}

}  // namespace pc
