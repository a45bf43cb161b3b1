#include "platform/cpu/fpu_transcendental.h"

#include <array>

#include "platform/cpu/fpu_wide.h"

namespace pc::fpu {
namespace {

const Real80 kOne = Real80::make(false, kExponentBias, kIntegerBit);

// The series below stop where their next term falls under 2^-130 of the sum. Their
// divisors are taken as reciprocals, worked out once: 1 / n, and 1 / (n (n + 1)).
constexpr uint32_t kDivisors = 106;
struct Reciprocals {
  std::array<Wide, kDivisors> of_n;
  std::array<Wide, kDivisors> of_n_times_next;
};
const Reciprocals& reciprocals() {
  static const Reciprocals table = [] {
    Reciprocals t;
    for (uint32_t n = 1; n < kDivisors; ++n) {
      t.of_n[n] = divide(kWideOne, n);
      t.of_n_times_next[n] = divide(kWideOne, n * (n + 1));
    }
    return t;
  }();
  return table;
}
const Wide& one_over(uint32_t n) { return reciprocals().of_n[n]; }

// (e^t - 1) / t = sum of t^k / (k + 1)!, for |t| below 0.7.
Wide exp_minus_one_over(const Wide& t) {
  Wide sum = kWideOne;
  for (uint32_t k = 30; k >= 1; --k) sum = add(kWideOne, multiply(multiply(sum, t), one_over(k + 1)));
  return sum;
}

// atanh(s) / s = sum of s^2k / (2k + 1), for |s| up to 0.18.
Wide atanh_over(const Wide& s) {
  const Wide square = multiply(s, s);
  Wide sum = one_over(53);
  for (uint32_t k = 26; k >= 1; --k) sum = add(one_over(2 * k - 1), multiply(square, sum));
  return sum;
}

// atan(w) / w = sum of (-1)^k w^2k / (2k + 1), for |w| up to tan(pi/8).
Wide atan_over(const Wide& w) {
  const Wide square = multiply(w, w);
  Wide sum = one_over(105);
  for (uint32_t k = 52; k >= 1; --k) sum = subtract(one_over(2 * k - 1), multiply(square, sum));
  return sum;
}

// log2(1 + x) for x + 1 = (1 + s) / (1 - s): 2 s atanh(s) / ln 2.
Wide log2_from_atanh(const Wide& s) { return multiply(multiply(s, atanh_over(s)), kWideLog2E).scaled(1); }

// log2 of a positive value, exact (and flagged exact) for a power of two.
Wide log2_of(const Wide& value, bool& exact) {
  // value = m 2^e with m between sqrt(1/2) and sqrt(2), so that |s| stays below 0.18.
  constexpr unsigned __int128 kSqrt2 = wide_bits(0xB504F333F9DE6484, 0x597D89B3754ABE9F);
  Wide m{false, 0, value.significand};
  int32_t e = value.exponent;
  if (m.significand > kSqrt2) {
    m = m.scaled(-1);
    ++e;
  }
  exact = m.significand == kWideOne.significand && m.exponent == 0;
  const Wide power = to_wide(int64_t(e));
  if (exact) return power;
  return add(power, log2_from_atanh(divide(subtract(m, kWideOne), add(m, kWideOne))));
}

// atan(z) for 0 <= z <= 1: above tan(pi/8), pi/4 + atan((z - 1) / (z + 1)).
Wide atan_of(const Wide& z) {
  constexpr Wide kTanPiOver8{false, -2, wide_bits(0xD413CCCFE7799211, 0x65F626CDD52AFA7C)};
  if (!less_in_magnitude(kTanPiOver8, z)) return multiply(z, atan_over(z));
  const Wide w = divide(subtract(z, kWideOne), add(z, kWideOne));
  return add(kWidePi.scaled(-2), multiply(w, atan_over(w)));
}

bool propagates(const Real80& a, const Real80& b, Real80& result, uint8_t& flags) {
  if (!a.is_nan() && !b.is_nan()) return false;
  flags |= kInvalid;
  result = propagate_nan(a, b);
  return true;
}

Real80 invalid(uint8_t& flags) {
  flags |= kInvalid;
  return kIndefinite;
}

// y times a logarithm lg whose sign is given, for the cases where y or lg is zero or
// infinite (lg_zero: lg is zero; lg_infinite: infinite); false, the result untouched,
// for ordinary operands.
bool special_product(const Real80& y, bool lg_sign, bool lg_zero, bool lg_infinite, Real80& result, uint8_t& flags) {
  const bool sign = y.sign() != lg_sign;
  if ((y.is_zero() && lg_infinite) || (y.is_infinity() && lg_zero)) {
    result = invalid(flags);
  } else if (y.is_infinity() || lg_infinite) {
    result = Real80::infinity(sign);
  } else if (y.is_zero() || lg_zero) {
    result = Real80::zero(sign);
  } else {
    return false;
  }
  return true;
}

// y log2(x) for x = 0, +infinity or 1, and y zero or infinite: the limits, or invalid.
bool log_special_cases(const Real80& y, const Real80& x, Real80& result, uint8_t& flags) {
  if (x.is_zero()) {
    if (!y.is_zero() && !y.is_infinity()) flags |= kZeroDivide;
    return special_product(y, true, false, true, result, flags);
  }
  if (x.sign()) {
    result = invalid(flags);
    return true;
  }
  return special_product(y, false, x == kOne, x.is_infinity(), result, flags);
}

Real80 times_y(const Real80& y, const Wide& logarithm, bool exact, uint8_t& flags) {
  return round_wide(multiply(to_wide(y), logarithm), !exact, flags);
}

}  // namespace

TangentPair partial_tangent(const Real80& angle, uint8_t& flags) {
  if (angle.is_nan()) {
    flags |= kInvalid;
    return {angle, angle};
  }
  if (angle.is_infinity() || (!angle.is_zero() && unpack(angle).exponent >= 63)) {
    const Real80 indefinite = invalid(flags);
    return {indefinite, indefinite};
  }
  if (angle.is_zero()) return {angle, kOne};
  // r = |angle| - k pi/2 with |r| <= pi/4; tan is tan r for even k and -1 / tan r for
  // odd. pi/2 goes in three parts, the first two of 64 bits so that k times each is exact
  // and r keeps its bits however near |angle| lies to a multiple of pi/2.
  constexpr Wide kHalfPiParts[] = {{false, 0, wide_bits(0xC90FDAA22168C234, 0)},
                                   {false, -64, wide_bits(0xC4C6628B80DC1CD1, 0)},
                                   {false, -130, wide_bits(0xA4093822299F31D0, 0x082EFA98EC4E6C88)}};
  const Wide magnitude = to_wide(angle).absolute();
  const int64_t k =
      less_in_magnitude(magnitude, kWidePi.scaled(-2)) ? 0 : nearest_integer(divide(magnitude, kWidePi.scaled(-1)));
  Wide r = magnitude;
  for (const Wide& part : kHalfPiParts) r = subtract(r, multiply(to_wide(k), part));
  const Wide square = multiply(r, r);
  Wide sine_over = kWideOne;  // sin(r) / r and cos(r), by their series
  Wide cosine = kWideOne;
  const Reciprocals& table = reciprocals();
  for (uint32_t n = 18; n >= 1; --n) {
    sine_over = subtract(kWideOne, multiply(multiply(square, sine_over), table.of_n_times_next[2 * n]));
    cosine = subtract(kWideOne, multiply(multiply(square, cosine), table.of_n_times_next[2 * n - 1]));
  }
  const Wide sine = multiply(r, sine_over);
  const Wide tangent = k % 2 == 0 ? divide(sine, cosine) : divide(cosine, sine).negated();
  return {round_wide(angle.sign() ? tangent.negated() : tangent, true, flags), kOne};
}

Real80 arctangent(const Real80& y, const Real80& x, uint8_t& flags) {
  Real80 result;
  if (propagates(y, x, result, flags)) return result;
  // By quadrant: r = atan(|y| / |x|) between 0 and pi/2, then pi - r left of the y axis.
  Wide r;
  bool exact = false;
  if (y.is_zero() || x.is_infinity()) {
    if (y.is_infinity()) {
      r = kWidePi.scaled(-2);
    } else {
      exact = true;  // r = 0
    }
  } else if (x.is_zero() || y.is_infinity()) {
    r = kWidePi.scaled(-1);
  } else {
    const Wide ay = to_wide(y).absolute();
    const Wide ax = to_wide(x).absolute();
    r = less_in_magnitude(ax, ay) ? subtract(kWidePi.scaled(-1), atan_of(divide(ax, ay))) : atan_of(divide(ay, ax));
  }
  if (x.sign()) {
    r = subtract(kWidePi, r);
    exact = false;
  }
  if (exact) return Real80::zero(y.sign());
  return round_wide(y.sign() ? r.negated() : r, true, flags);
}

Real80 exp2_minus_one(const Real80& x, uint8_t& flags) {
  if (x.is_nan()) {
    flags |= kInvalid;
    return x;
  }
  if (x.is_zero()) return x;
  if (x.is_infinity()) return x.sign() ? kOne.negated() : x;
  const Wide wide = to_wide(x);
  if (wide.exponent < 0) {
    const Wide t = multiply(wide, kWideLn2);
    return round_wide(multiply(t, exp_minus_one_over(t)), true, flags);
  }
  // |x| >= 1: 2^n (1 + (2^f - 1)) - 1 with x = n + f, 0 <= f < 1, exact for f = 0;
  // beyond 2^15 the result has overflowed or is -1 to far more than 64 bits, so n is
  // held there.
  constexpr int64_t kLimit = 1 << 15;
  const bool beyond = wide.exponent >= 15;
  const int64_t magnitude = beyond ? kLimit : int64_t(round_magnitude(x, Rounding::kDown).magnitude);
  const int64_t floor = x.sign() ? -magnitude : magnitude;
  const Wide t = beyond ? Wide{} : multiply(subtract(wide, to_wide(floor)), kWideLn2);
  const Wide power = add(kWideOne, multiply(t, exp_minus_one_over(t))).scaled(int32_t(floor));
  return round_wide(subtract(power, kWideOne), beyond || !t.is_zero(), flags);
}

Real80 y_log2_x(const Real80& y, const Real80& x, uint8_t& flags) {
  Real80 result;
  if (propagates(y, x, result, flags) || log_special_cases(y, x, result, flags)) return result;
  bool exact = false;
  const Wide logarithm = log2_of(to_wide(x), exact);
  if (y.is_zero() || y.is_infinity()) {
    special_product(y, logarithm.sign, false, false, result, flags);
    return result;
  }
  return times_y(y, logarithm, exact, flags);
}

Real80 y_log2_x_plus_one(const Real80& y, const Real80& x, uint8_t& flags) {
  Real80 result;
  if (propagates(y, x, result, flags)) return result;
  if (x.is_zero()) {
    if (y.is_infinity()) return invalid(flags);
    return Real80::zero(y.sign() != x.sign());
  }
  if (x.is_infinity()) {
    log_special_cases(y, x, result, flags);
    return result;
  }
  const Wide wide = to_wide(x);
  const Wide one_plus_x = add(kWideOne, wide);
  if (one_plus_x.is_zero() || one_plus_x.sign) {
    log_special_cases(y, one_plus_x.is_zero() ? Real80::zero(false) : kOne.negated(), result, flags);
    return result;
  }
  // Inside the 8087's range (|x| below 1 - sqrt(1/2)), s = x / (2 + x) keeps every bit
  // of a small x; farther out, the logarithm of 1 + x itself.
  bool exact = false;
  const Wide logarithm =
      wide.exponent < -2 ? log2_from_atanh(divide(wide, add(kWideOne.scaled(1), wide))) : log2_of(one_plus_x, exact);
  if (y.is_zero() || y.is_infinity()) {
    special_product(y, logarithm.sign, logarithm.is_zero(), false, result, flags);
    return result;
  }
  return times_y(y, logarithm, exact, flags);
}

}  // namespace pc::fpu
