// The configuration options that live in the run-time library itself, as bytes of its
// code: every compiled program carries the library copy, and with it the values that
// were in force when it was compiled.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace torvik::runtime {

struct RuntimeOptions {
  bool direct_graphics = true;   // "IBM graphics compatible": directGraphics
  bool locate_from_zero = true;  // "LOCATE start is 0,0": the origin bytes of LOCATE, SCREEN and CSRLIN
  bool fast_text = true;         // "IBM text compatible": bit 0 of consoleOptionsDefault
  bool operator==(const RuntimeOptions&) const = default;
};

// Offset in the code segment and value of every option byte, for filling a library copy.
std::vector<std::pair<std::uint16_t, std::uint8_t>> runtime_option_bytes(const RuntimeOptions& options);
// The options a library copy holds, read through `byte_at` (an offset in the code segment).
RuntimeOptions read_runtime_options(const std::function<std::uint8_t(std::uint16_t)>& byte_at);

}  // namespace torvik::runtime
