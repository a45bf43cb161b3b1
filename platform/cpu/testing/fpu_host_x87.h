// Test support: runs single x87 instructions on the host processor, whose IEEE
// arithmetic is the reference the software arithmetic is checked against. All
// exceptions are masked on the host; the flags it raised come back with the result, and
// the host environment is restored afterwards.
#pragma once

#include <cfenv>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <random>

#include "platform/cpu/fpu_real.h"

namespace pc::fpu::host_x87 {

inline long double to_long_double(const Real80& value) {
  long double result = 0;
  std::memcpy(&result, &value.mantissa, 8);
  std::memcpy(reinterpret_cast<uint8_t*>(&result) + 8, &value.sign_exponent, 2);
  return result;
}

inline Real80 from_long_double(long double value) {
  Real80 result;
  std::memcpy(&result.mantissa, &value, 8);
  std::memcpy(&result.sign_exponent, reinterpret_cast<const uint8_t*>(&value) + 8, 2);
  return result;
}

// Control word bits for a rounding mode and a precision (24, 53, 64), all exceptions masked.
inline uint16_t host_control(Rounding rounding, int precision) {
  const uint16_t pc = precision == 24 ? 0 : precision == 53 ? 2 : 3;
  return uint16_t(0x003F | (pc << 8) | (uint16_t(rounding) << 10));
}

template <class T>
struct HostResult {
  T value;
  uint8_t flags;
};

// Runs `body` (which issues x87 instructions) under the control word, returning the flags.
template <class Body>
uint8_t on_host(uint16_t control, Body body) {
  std::fenv_t saved;
  std::fegetenv(&saved);
  asm volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
  body();
  uint16_t status = 0;
  asm volatile("fnstsw %0" : "=m"(status) : : "memory");
  std::fesetenv(&saved);
  return uint8_t(status & 0x3F);
}

enum class HostOperation { kAdd, kSubtract, kMultiply, kDivide, kSquareRoot, kRoundToInteger, kScale, kRemainder };

// a op b (b unused by the unary ones). The opcodes go in as bytes so that no assembler
// operand-order convention gets in the way: DE C1 FADDP, DE E9 FSUBP ST(1),ST (a - b),
// DE C9 FMULP, DE F9 FDIVP ST(1),ST (a / b).
inline HostResult<Real80> host_operation(HostOperation op, const Real80& a, const Real80& b, uint16_t control,
                                         uint16_t* status_word = nullptr) {
  const long double x = to_long_double(a);
  const long double y = to_long_double(b);
  long double r = 0;
  uint16_t status = 0;
  const uint8_t flags = on_host(control, [&] {
    switch (op) {
      case HostOperation::kAdd:
        asm volatile("fldt %1\n\tfldt %2\n\t.byte 0xDE, 0xC1\n\tfstpt %0" : "=m"(r) : "m"(x), "m"(y) : "memory");
        break;
      case HostOperation::kSubtract:
        asm volatile("fldt %1\n\tfldt %2\n\t.byte 0xDE, 0xE9\n\tfstpt %0" : "=m"(r) : "m"(x), "m"(y) : "memory");
        break;
      case HostOperation::kMultiply:
        asm volatile("fldt %1\n\tfldt %2\n\t.byte 0xDE, 0xC9\n\tfstpt %0" : "=m"(r) : "m"(x), "m"(y) : "memory");
        break;
      case HostOperation::kDivide:
        asm volatile("fldt %1\n\tfldt %2\n\t.byte 0xDE, 0xF9\n\tfstpt %0" : "=m"(r) : "m"(x), "m"(y) : "memory");
        break;
      case HostOperation::kSquareRoot:
        asm volatile("fldt %1\n\tfsqrt\n\tfstpt %0" : "=m"(r) : "m"(x) : "memory");
        break;
      case HostOperation::kRoundToInteger:
        asm volatile("fldt %1\n\tfrndint\n\tfstpt %0" : "=m"(r) : "m"(x) : "memory");
        break;
      case HostOperation::kScale:
        asm volatile("fldt %2\n\tfldt %1\n\tfscale\n\tfstpt %0\n\tfstp %%st(0)" : "=m"(r) : "m"(x), "m"(y) : "memory");
        break;
      case HostOperation::kRemainder:
        asm volatile("fldt %3\n\tfldt %2\n\tfprem\n\tfnstsw %1\n\tfstpt %0\n\tfstp %%st(0)"
                     : "=m"(r), "=m"(status)
                     : "m"(x), "m"(y)
                     : "memory");
        break;
    }
  });
  if (status_word != nullptr) *status_word = status;
  return {from_long_double(r), flags};
}

// Loads from the interchange formats: FLD m32/m64.
inline HostResult<Real80> host_load_single(uint32_t bits) {
  long double r = 0;
  const uint8_t flags = on_host(0x037F, [&] { asm volatile("flds %1\n\tfstpt %0" : "=m"(r) : "m"(bits) : "memory"); });
  return {from_long_double(r), flags};
}

inline HostResult<Real80> host_load_double(uint64_t bits) {
  long double r = 0;
  const uint8_t flags = on_host(0x037F, [&] { asm volatile("fldl %1\n\tfstpt %0" : "=m"(r) : "m"(bits) : "memory"); });
  return {from_long_double(r), flags};
}

// Stores to memory formats: FSTP m32/m64, FISTP m16/m32/m64, FBSTP.
inline HostResult<uint32_t> host_store_single(const Real80& a, uint16_t control) {
  const long double x = to_long_double(a);
  uint32_t r = 0;
  const uint8_t flags = on_host(control, [&] { asm volatile("fldt %1\n\tfstps %0" : "=m"(r) : "m"(x) : "memory"); });
  return {r, flags};
}

inline HostResult<uint64_t> host_store_double(const Real80& a, uint16_t control) {
  const long double x = to_long_double(a);
  uint64_t r = 0;
  const uint8_t flags = on_host(control, [&] { asm volatile("fldt %1\n\tfstpl %0" : "=m"(r) : "m"(x) : "memory"); });
  return {r, flags};
}

// bits: 16, 32 or 64; the result is sign-extended.
inline HostResult<int64_t> host_store_integer(const Real80& a, int bits, uint16_t control) {
  const long double x = to_long_double(a);
  int16_t r16 = 0;
  int32_t r32 = 0;
  int64_t r64 = 0;
  const uint8_t flags = on_host(control, [&] {
    if (bits == 16) asm volatile("fldt %1\n\tfistps %0" : "=m"(r16) : "m"(x) : "memory");
    if (bits == 32) asm volatile("fldt %1\n\tfistpl %0" : "=m"(r32) : "m"(x) : "memory");
    if (bits == 64) asm volatile("fldt %1\n\tfistpll %0" : "=m"(r64) : "m"(x) : "memory");
  });
  return {bits == 16 ? r16 : bits == 32 ? r32 : r64, flags};
}

struct Bcd {
  uint8_t bytes[10];
};
inline HostResult<Bcd> host_store_decimal(const Real80& a, uint16_t control) {
  const long double x = to_long_double(a);
  Bcd r{};
  const uint8_t flags = on_host(control, [&] { asm volatile("fldt %1\n\tfbstp %0" : "=m"(r) : "m"(x) : "memory"); });
  return {r, flags};
}

// Random operands that reach the corners: full-width significands, long runs of zeros
// or ones (ties and carries), exponents from a chosen window, some denormals.
class RandomReals {
 public:
  explicit RandomReals(uint32_t seed) : engine_(seed) {}

  uint64_t bits() { return engine_(); }

  uint64_t significand() {
    switch (engine_() % 4) {
      case 0: return kIntegerBit | engine_();
      case 1: return kIntegerBit | (engine_() << (engine_() % 64));       // trailing zeros
      case 2: return ~uint64_t(0) << (engine_() % 64);                     // leading ones
      default: return kIntegerBit | (uint64_t(1) << (engine_() % 63)) | (engine_() & 0xFF);
    }
  }

  // A normal value with its exponent field in [low, high], now and then a denormal or zero.
  Real80 real(int low, int high) {
    const bool sign = (engine_() & 1) != 0;
    if (engine_() % 64 == 0) return Real80::zero(sign);
    if (engine_() % 16 == 0) return Real80::make(sign, 0, significand() >> (1 + engine_() % 63));
    low = std::max(low, 1);
    high = std::min(high, 0x7FFE);
    const int exponent = low + int(engine_() % uint64_t(high - low + 1));
    return Real80::make(sign, uint16_t(exponent), significand());
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace pc::fpu::host_x87
