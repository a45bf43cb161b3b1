/*
 * Does the arithmetic on 128-bit significands with integer operations, cutting off the bits that
 * do not fit. Nonzero operands must have bit 127 set, and results are handed back in that form, so
 * calls can be chained without further care. Values enter through to_wide and leave through
 * round_wide, the only place that touches the flags. The functions share no state.
 */
#include "platform/cpu/fpu_wide.h"

#include <bit>
#include <utility>

namespace pc::fpu {
namespace {

using u128 = unsigned __int128;

// Gives 128 for zero, a shift count that callers must not use.
int leading_zeros(u128 value) {
  const uint64_t high = uint64_t(value >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(uint64_t(value));
}

// Moves the leading one to bit 127 and lowers the exponent to match: the integer 5 comes in with
// exponent 127, is shifted by 125 and leaves as 1.25 x 2^2. A zero significand drops the sign, so
// x - x is +0.
Wide normalised(bool sign, int32_t exponent, u128 significand) {
  if (significand == 0) return {};
  const int shift = leading_zeros(significand);
  return {sign, exponent - shift, significand << shift};
}

// The high 128 bits of a 256-bit product, and whether its bit 255 is set.
u128 product_high(u128 a, u128 b, bool& top) {
  const u128 a_high = a >> 64, a_low = uint64_t(a), b_high = b >> 64, b_low = uint64_t(b);
  const u128 low = a_low * b_low;
  const u128 middle1 = a_high * b_low;
  const u128 middle2 = a_low * b_high;
  // Three terms below 2^64 cannot overflow here; what rises above bit 63 is the carry into the
  // high half.
  const u128 middle = (low >> 64) + uint64_t(middle1) + uint64_t(middle2);
  const u128 high = a_high * b_high + (middle1 >> 64) + (middle2 >> 64) + (middle >> 64);
  // Factors with bit 127 set give at least 2^254, so the leading one is at bit 255 or 254 and one
  // shift is enough.
  top = (high >> 127) != 0;
  // Without bit 255 the product's next bit moves up into the kept 128.
  return top ? high : (high << 1) | ((middle >> 63) & 1);
}

}  // namespace

Wide to_wide(const Real80& value) {
  if (value.is_zero()) return {value.sign(), 0, 0};
  const Unpacked u = unpack(value);
  return {u.sign, u.exponent, u128(u.significand) << 64};
}

Wide to_wide(int64_t value) {
  // Negating as unsigned also handles the lowest int64_t, whose magnitude 2^63 has no signed form.
  const uint64_t magnitude = value < 0 ? ~uint64_t(value) + 1 : uint64_t(value);
  return normalised(value < 0, 127, magnitude);
}

Wide add(const Wide& a, const Wide& b) {
  if (a.is_zero()) return b;
  if (b.is_zero()) return a;
  Wide x = a, y = b;
  if (less_in_magnitude(x, y)) std::swap(x, y);
  // |x| >= |y|: only the bits of y shifted out, or a carry out of the top, are lost.
  const int32_t distance = x.exponent - y.exponent;
  // A shift by 128 or more is undefined for this type, hence the test.
  const u128 small = distance >= 128 ? 0 : y.significand >> distance;
  if (x.sign != y.sign) return normalised(x.sign, x.exponent, x.significand - small);
  const u128 sum = x.significand + small;
  // A sum smaller than x has wrapped, and the lost carry returns as bit 127 after halving. 1.5 +
  // 1.5 wraps to 0x80..., below 0xC0..., and becomes 0xC0... with exponent 1, which is 3.
  if (sum >= x.significand) return {x.sign, x.exponent, sum};
  return {x.sign, x.exponent + 1, (sum >> 1) | (u128(1) << 127)};
}

Wide subtract(const Wide& a, const Wide& b) { return add(a, b.negated()); }

Wide multiply(const Wide& a, const Wide& b) {
  if (a.is_zero() || b.is_zero()) return {a.sign != b.sign, 0, 0};
  bool top = false;
  const u128 high = product_high(a.significand, b.significand, top);
  return {a.sign != b.sign, a.exponent + b.exponent + (top ? 1 : 0), high};
}

Wide divide(const Wide& a, const Wide& b) {
  if (a.is_zero()) return {a.sign != b.sign, 0, 0};
  // Restoring division, one quotient bit per step, until 128 bits from the leading one.
  u128 remainder = a.significand;
  u128 quotient = 0;
  int32_t exponent = a.exponent - b.exponent;
  bool carry = false;
  int bits = 0;
  while (bits < 128) {
    // carry is the remainder's bit 128. When set, the remainder exceeds any divisor, and the
    // subtraction modulo 2^128 still comes out right.
    const bool bit = carry || remainder >= b.significand;
    if (bit) remainder -= b.significand;
    if (bits > 0 || bit) {
      quotient = (quotient << 1) | u128(bit);
      ++bits;
    } else {
      --exponent;  // a < b: the first quotient bit is zero
    }
    carry = (remainder >> 127) != 0;
    remainder <<= 1;
  }
  return {a.sign != b.sign, exponent, quotient};
}

Wide divide(const Wide& a, uint32_t divisor) {
  if (a.is_zero()) return a;
  const u128 quotient = a.significand / divisor;
  const u128 remainder = a.significand % divisor;
  const int shift = leading_zeros(quotient);
  // The quotient exceeds 2^95, so shift is at most 32 and the shifted remainder, below 2^64,
  // cannot overflow.
  const u128 low_bits = shift == 0 ? 0 : (remainder << shift) / divisor;
  return {a.sign, a.exponent - shift, (quotient << shift) | low_bits};
}

bool less_in_magnitude(const Wide& a, const Wide& b) {
  // Zero has exponent 0, which would rank it above 1/2 (exponent -1) in the test below.
  if (a.is_zero() || b.is_zero()) return a.is_zero() && !b.is_zero();
  if (a.exponent != b.exponent) return a.exponent < b.exponent;
  return a.significand < b.significand;
}

int64_t nearest_integer(const Wide& value) {
  if (value.is_zero() || value.exponent < -1) return 0;
  const u128 twice = value.significand >> (126 - value.exponent);  // 2 |value|, truncated
  // Adding 1 to the doubled value and halving rounds ties away from zero: 2.5 doubles to 5, and 6
  // / 2 gives 3.
  const int64_t magnitude = int64_t((twice + 1) >> 1);
  return value.sign ? -magnitude : magnitude;
}

Real80 round_wide(const Wide& value, bool inexact, uint8_t& flags) {
  // A zero keeps its sign and leaves the flags alone, whatever inexact says.
  if (value.is_zero()) return Real80::zero(value.sign);
  // inexact sets the lowest bit, which turns an apparent tie into just over half.
  return round_and_pack(value.sign, value.exponent, value.significand | u128(inexact), Arithmetic{}, flags);
}

}  // namespace pc::fpu
