// The 8087's transcendental instructions, computed in software with 128-bit significands
// (fpu_wide.h) and rounded once to nearest, so that inside the 8087's operand ranges each
// result is the true value correctly rounded (exact results, such as log2 8, come exact
// and without the precision flag), whatever the host's floating-point unit. Outside those
// ranges, where the chip's results are undefined, they are the mathematically sensible
// value (FPTAN reduces any argument below 2^63 with pi/2 to 256 bits).
//
// Any NaN operand is invalid and propagates; other invalid cases give the indefinite.
#pragma once

#include <cstdint>

#include "platform/cpu/fpu_real.h"

namespace pc::fpu {

// FPTAN: a pair whose ratio y / x is tan(angle). This coprocessor gives x = 1.
struct TangentPair {
  Real80 y;
  Real80 x;
};
TangentPair partial_tangent(const Real80& angle, uint8_t& flags);

Real80 arctangent(const Real80& y, const Real80& x, uint8_t& flags);         // FPATAN: atan(y / x), by quadrant
Real80 exp2_minus_one(const Real80& x, uint8_t& flags);                      // F2XM1: 2^x - 1
Real80 y_log2_x(const Real80& y, const Real80& x, uint8_t& flags);           // FYL2X
Real80 y_log2_x_plus_one(const Real80& y, const Real80& x, uint8_t& flags);  // FYL2XP1

}  // namespace pc::fpu
