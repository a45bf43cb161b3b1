// Test support: an 8087 on its own memory, driven one ESC instruction at a time, with
// helpers that load operands, read results and set the control word.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cpu/fpu8087.h"
#include "platform/memory/memory.h"

namespace pc::fpu_testing {

using fpu::Real80;

constexpr uint32_t kSegmentBase = 0x23450;  // the operands' segment, 2345h
constexpr uint16_t kOperand = 0x0100;
constexpr uint16_t kScratch = 0x0080;
constexpr uint32_t kCode = 0xABCDE;  // where the ESC instructions stand

constexpr uint16_t kC0 = 0x0100;
constexpr uint16_t kC1 = 0x0200;
constexpr uint16_t kC2 = 0x0400;
constexpr uint16_t kC3 = 0x4000;
constexpr uint16_t kConditions = kC0 | kC1 | kC2 | kC3;
constexpr uint16_t kErrorSummary = 0x0080;
constexpr uint16_t kBusy = 0x8000;

inline std::string hex(const Real80& v) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", v.sign_exponent, static_cast<unsigned long long>(v.mantissa));
  return text;
}

inline Real80 real(uint16_t sign_exponent, uint64_t mantissa) { return Real80{mantissa, sign_exponent}; }

class Fpu8087Test : public ::testing::Test {
 protected:
  // A memory form: ModRM mod 00, r/m 110 (a direct address), reg selecting the operation.
  void memory_op(uint8_t opcode, unsigned reg, uint16_t offset = kOperand, uint32_t address = kCode) {
    fpu_.execute(opcode & 7, uint8_t((reg << 3) | 6), kSegmentBase, offset, address);
  }
  void op(uint8_t opcode, uint8_t modrm, uint32_t address = kCode) {
    fpu_.execute(opcode & 7, modrm, kSegmentBase, 0, address);
  }

  void put(uint16_t offset, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) memory_.write8(kSegmentBase + uint16_t(offset + i), uint8_t(value >> (8 * i)));
  }
  uint64_t get(uint16_t offset, int bytes) const {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint64_t(memory_.read8(kSegmentBase + uint16_t(offset + i))) << (8 * i);
    return value;
  }
  std::vector<uint8_t> bytes(uint16_t offset, int count) const {
    std::vector<uint8_t> result;
    for (int i = 0; i < count; ++i) result.push_back(uint8_t(get(uint16_t(offset + i), 1)));
    return result;
  }

  void load(double value) {
    put(kOperand, std::bit_cast<uint64_t>(value), 8);
    memory_op(0xDD, 0);  // FLD m64
  }
  void load(const Real80& value) {
    put(kOperand, value.mantissa, 8);
    put(kOperand + 8, value.sign_exponent, 2);
    memory_op(0xDB, 5);  // FLD m80
  }
  // ST(i) as a double (the values in these tests all fit).
  double value(int i) const {
    const Real80 v = fpu_.st(i);
    const double magnitude = std::ldexp(double(v.mantissa), v.exponent() - fpu::kExponentBias - 63);
    return v.sign() ? -magnitude : magnitude;
  }
  void set_control(uint16_t control) {
    put(kScratch, control, 2);
    memory_op(0xD9, 5, kScratch);  // FLDCW
  }
  int top() const { return (fpu_.status_word() >> 11) & 7; }
  uint16_t flags() const { return fpu_.status_word() & 0x3F; }
  uint16_t conditions() const { return fpu_.status_word() & kConditions; }

  Memory memory_;
  Fpu8087 fpu_{memory_};
};

}  // namespace pc::fpu_testing
