// A wider real for the transcendental instructions: a 128-bit significand, so that a
// series evaluated in it stays some sixty bits more precise than the 64-bit result it is
// rounded to once at the end. Operations truncate; none is exact but the conversions.
#pragma once

#include <cstdint>

#include "platform/cpu/fpu_real.h"

namespace pc::fpu {

// sign * significand * 2^(exponent - 127), the significand's bit 127 set (zero: all zero),
// the layout round_and_pack takes.
struct Wide {
  bool sign = false;
  int32_t exponent = 0;
  unsigned __int128 significand = 0;

  constexpr bool is_zero() const { return significand == 0; }
  constexpr Wide negated() const { return {!sign, exponent, significand}; }
  constexpr Wide absolute() const { return {false, exponent, significand}; }
  // The value times 2^power.
  constexpr Wide scaled(int32_t power) const { return {sign, exponent + power, significand}; }
};

constexpr unsigned __int128 wide_bits(uint64_t high, uint64_t low) { return (unsigned __int128)high << 64 | low; }

// The 8087's constants to 128 bits (truncated): 1, log2 10, log2 e, pi, log10 2, ln 2.
constexpr Wide kWideOne{false, 0, wide_bits(0x8000000000000000, 0)};
constexpr Wide kWideLog2Ten{false, 1, wide_bits(0xD49A784BCD1B8AFE, 0x492BF6FF4DAFDB4C)};
constexpr Wide kWideLog2E{false, 0, wide_bits(0xB8AA3B295C17F0BB, 0xBE87FED0691D3E88)};
constexpr Wide kWidePi{false, 1, wide_bits(0xC90FDAA22168C234, 0xC4C6628B80DC1CD1)};
constexpr Wide kWideLog10Two{false, -2, wide_bits(0x9A209A84FBCFF798, 0x8F8959AC0B7C9178)};
constexpr Wide kWideLn2{false, -1, wide_bits(0xB17217F7D1CF79AB, 0xC9E3B39803F2F6AF)};

// Exact conversions (requires a finite value).
Wide to_wide(const Real80& value);
Wide to_wide(int64_t value);

Wide add(const Wide& a, const Wide& b);
Wide subtract(const Wide& a, const Wide& b);
Wide multiply(const Wide& a, const Wide& b);
Wide divide(const Wide& a, const Wide& b);     // requires b nonzero
Wide divide(const Wide& a, uint32_t divisor);  // requires divisor nonzero
bool less_in_magnitude(const Wide& a, const Wide& b);
// The integer nearest to the value (ties away from zero); requires a magnitude below 2^63 - 1.
int64_t nearest_integer(const Wide& value);

// Rounded once to nearest into the temporary real format. inexact: the value stands for
// an irrational result, so it lies strictly between its neighbours whatever its bits.
Real80 round_wide(const Wide& value, bool inexact, uint8_t& flags);

}  // namespace pc::fpu
