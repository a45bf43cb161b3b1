// Floating values in test programs: a double loaded into A from the code, A's slot copied
// into the FloatArea, and a copied slot read back as a number in either of its forms
// (the 8087's double at +3, or the software form: sign byte, exponent, 64-bit mantissa).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/testing/image_run.h"
#include "runtime/testing/machine_code.h"

namespace torvik::runtime::float_slots {

constexpr std::uint16_t kSlotBytes = 32;

// A = value, through LoadInlineDouble.
inline MachineCode& load(MachineCode& code, double value) {
  code.call(code::LoadInlineDouble);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) code.raw({std::uint8_t(bits >> (8 * i))});
  return code;
}

// B = left, A = right.
inline MachineCode& load_pair(MachineCode& code, double left, double right) {
  load(code, left).call(code::PushFloat);
  return load(code, right).call(code::PopFloatB);
}

// The first 22 bytes of A to the FloatArea at `offset` (keeps the flags).
inline MachineCode& save_accumulator(MachineCode& code, std::uint16_t offset) {
  code.raw({0xBE}).word(state::floatAccumulator);          // mov si, A
  code.raw({0x8E, 0x06}).word(state::floatAreaSegment);    // mov es, [floatAreaSegment]
  code.mov(Word::di, offset).mov(Word::cx, 11);
  return code.raw({0xF3, 0xA5, 0x1E, 0x07});               // rep movsw; push ds; pop es
}

// The value of the slot copied to `offset` of the FloatArea.
inline long double slot_value(ImageRun& run, std::uint16_t offset, bool fpu) {
  const pc::Memory& memory = run.machine().memory();
  const std::uint32_t at = pc::linear_address(run.state().get(WordField{state::floatAreaSegment}), offset);
  std::uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= std::uint64_t(memory.read8(at + 3 + i)) << (8 * i);
  if (fpu) return std::bit_cast<double>(mantissa);
  const int exponent = memory.read8(at + 1) | memory.read8(at + 2) << 8;
  if (exponent == 0) return 0;
  const long double magnitude = std::ldexp(static_cast<long double>(mantissa), exponent - 0x3FFF - 63);
  return memory.read8(at) & 0x80 ? -magnitude : magnitude;
}

}  // namespace torvik::runtime::float_slots
