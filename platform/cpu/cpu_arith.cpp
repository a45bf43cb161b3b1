// The 8086's microcoded arithmetic: multiply, divide and the decimal adjustments.
//
// Where the 8086 leaves flags undefined, they are what its microcode leaves behind, as
// far as programs can see them: a divide error pushes those flags on the stack.
#include <type_traits>

#include "platform/cpu/cpu_access.h"
#include "platform/cpu/cpu_alu.h"

namespace pc {

// A REP prefix sets the same internal flag that the signed routines use to track the
// sign of the result, so REP IMUL and REP IDIV negate what they produce.
template <typename T>
void Cpu::multiply(T operand, bool is_signed) {
  constexpr unsigned kBits = alu::kBits<T>;
  const T multiplicand = reg<T>(AX);
  uint32_t product;
  bool upper_half_used;
  if (is_signed) {
    using S = std::make_signed_t<T>;
    int32_t signed_product = int32_t(S(multiplicand)) * int32_t(S(operand));
    if (prefixes_.rep) signed_product = -signed_product;
    product = uint32_t(signed_product);
    upper_half_used = signed_product != int32_t(S(T(product)));
  } else {
    product = uint32_t(multiplicand) * operand;
    upper_half_used = (product >> kBits) != 0;
  }
  if constexpr (kBits == 8) {
    regs_.w[AX] = uint16_t(product);
  } else {
    regs_.w[AX] = uint16_t(product);
    regs_.w[DX] = uint16_t(product >> 16);
  }
  status_ = uint16_t((status_ & ~(flag::CF | flag::OF)) | (upper_half_used ? flag::CF | flag::OF : 0));
}

// The microcode divides magnitudes by shifting and subtracting. It first compares the
// upper half of the dividend with the divisor (a quotient that cannot fit: divide
// error with the flags of that subtraction); otherwise the flags are those of the last
// trial subtraction, with CF clear. A signed quotient must then fit in 7 or 15 bits,
// so the 8086 rejects -128 and -32768.
template <typename T>
bool Cpu::divide(T divisor, bool is_signed) {
  constexpr unsigned kBits = alu::kBits<T>;
  constexpr uint32_t kMask = (1u << kBits) - 1;
  constexpr uint32_t kDividendMask = kBits == 8 ? 0xFFFF : 0xFFFFFFFF;
  const uint32_t dividend = kBits == 8 ? regs_.w[AX] : (uint32_t(regs_.w[DX]) << 16) | regs_.w[AX];
  uint32_t magnitude = dividend;
  uint32_t divisor_magnitude = divisor;
  bool negative_quotient = false;
  bool negative_remainder = false;
  if (is_signed) {
    if (dividend >> (2 * kBits - 1)) {
      magnitude = (0u - dividend) & kDividendMask;
      negative_remainder = negative_quotient = true;
    }
    if (divisor >> (kBits - 1)) {
      divisor_magnitude = (0u - divisor) & kMask;
      negative_quotient = !negative_quotient;
    }
    if (prefixes_.rep) negative_quotient = !negative_quotient;
  }
  const uint32_t upper = magnitude >> kBits;
  if (upper >= divisor_magnitude) {
    alu::sub<T>(status_, T(upper), T(divisor_magnitude));
    return false;
  }
  const uint32_t quotient = magnitude / divisor_magnitude;
  const uint32_t remainder = magnitude % divisor_magnitude;
  const uint32_t last_partial = (quotient & 1) ? remainder + divisor_magnitude : remainder;
  alu::sub<T>(status_, T(last_partial), T(divisor_magnitude));
  status_ &= ~flag::CF;
  if (is_signed && quotient > (kMask >> 1)) return false;

  const T stored_quotient = T(negative_quotient ? 0u - quotient : quotient);
  const T stored_remainder = T(negative_remainder ? 0u - remainder : remainder);
  if constexpr (kBits == 8) {
    regs_.w[AX] = uint16_t(stored_quotient | (stored_remainder << 8));
  } else {
    regs_.w[AX] = stored_quotient;
    regs_.w[DX] = stored_remainder;
  }
  return true;
}

template void Cpu::multiply<uint8_t>(uint8_t, bool);
template void Cpu::multiply<uint16_t>(uint16_t, bool);
template bool Cpu::divide<uint8_t>(uint8_t, bool);
template bool Cpu::divide<uint16_t>(uint16_t, bool);

// AAM: AH = AL / base, AL = AL % base, through the same divide microcode (base 0 is a
// divide error, its first comparison being 0 - 0).
bool Cpu::ascii_adjust_multiply(uint8_t base) {
  if (base == 0) {
    alu::sub<uint8_t>(status_, 0, 0);
    return false;
  }
  const uint8_t al = regs_.b[0];
  regs_.b[1] = uint8_t(al / base);
  regs_.b[0] = alu::logic<uint8_t>(status_, uint8_t(al % base));
  return true;
}

// DAA and DAS. The 8086 takes the high digit's adjustment from the original AL and CF
// alone, its limit rising to 9Fh when AF is set; the low digit's adjustment does not
// carry into CF.
void Cpu::decimal_adjust(bool subtract) {
  const uint8_t original = regs_.b[0];
  const bool original_auxiliary = status_ & flag::AF;
  const bool carry = (status_ & flag::CF) || original > (original_auxiliary ? 0x9F : 0x99);
  const bool auxiliary = (original & 0x0F) > 9 || original_auxiliary;
  uint8_t al = original;
  if (auxiliary) al = uint8_t(subtract ? al - 6 : al + 6);
  if (carry) al = uint8_t(subtract ? al - 0x60 : al + 0x60);
  regs_.b[0] = al;
  status_ = uint16_t(alu::szp<uint8_t>(al) | (carry ? flag::CF : 0) |
                    (auxiliary ? flag::AF : 0));
}

// AAA and AAS. The 8086 adjusts AL alone, so the carry out of AL does not reach AH.
void Cpu::ascii_adjust(bool subtract) {
  uint8_t& al = regs_.b[0];
  uint8_t& ah = regs_.b[1];
  const bool adjust = (al & 0x0F) > 9 || (status_ & flag::AF);
  if (adjust) {
    al = uint8_t(subtract ? al - 6 : al + 6);
    ah = uint8_t(subtract ? ah - 1 : ah + 1);
  }
  al &= 0x0F;
  status_ = uint16_t(alu::szp<uint8_t>(al) | (adjust ? flag::CF | flag::AF : 0));
}

}  // namespace pc
