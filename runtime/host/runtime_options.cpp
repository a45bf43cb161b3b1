#include "runtime/host/runtime_options.h"

#include "runtime/runtime_symbols.h"

namespace torvik::runtime {
namespace {

constexpr std::uint8_t kNop = 0x90, kDecBx = 0x4B, kDecAx = 0x48, kIncAx = 0x40;

}  // namespace

std::vector<std::pair<std::uint16_t, std::uint8_t>> runtime_option_bytes(const RuntimeOptions& options) {
  const bool zero = options.locate_from_zero;
  // A 1-based LOCATE and SCREEN take one from row and column, CSRLIN adds one.
  return {{code::directGraphics, options.direct_graphics ? 1 : 0},
          {code::LocateOrigin, zero ? kNop : kDecBx},
          {std::uint16_t(code::LocateOrigin + 1), zero ? kNop : kDecAx},
          {code::ScreenFunctionOrigin, zero ? kNop : kDecBx},
          {std::uint16_t(code::ScreenFunctionOrigin + 1), zero ? kNop : kDecAx},
          {code::CsrlinOrigin, zero ? kNop : kIncAx},
          {code::consoleOptionsDefault, options.fast_text ? 1 : 0}};
}

RuntimeOptions read_runtime_options(const std::function<std::uint8_t(std::uint16_t)>& byte_at) {
  return {.direct_graphics = byte_at(code::directGraphics) != 0,
          .locate_from_zero = byte_at(code::LocateOrigin) == kNop,
          .fast_text = (byte_at(code::consoleOptionsDefault) & 1) != 0};
}

}  // namespace torvik::runtime
