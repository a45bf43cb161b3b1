// The 8086's arithmetic and logic with its flags, for byte (uint8_t) and word (uint16_t)
// operands. Every function takes the status flags (CF PF AF ZF SF OF, no others) by
// reference and sets exactly those the instruction defines.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "platform/cpu/registers.h"

// The interpreter's small helpers must melt into the opcode switch; GCC's size limits
// would otherwise leave some of them as calls.
#define PC_HOT [[gnu::always_inline]] inline

namespace pc::alu {

constexpr uint16_t kArithmetic = flag::CF | flag::PF | flag::AF | flag::ZF | flag::SF | flag::OF;

// SF, ZF and PF of every byte (PF: an even number of one bits).
constexpr std::array<uint8_t, 256> kSignZeroParity = [] {
  std::array<uint8_t, 256> table{};
  for (unsigned v = 0; v < 256; ++v) {
    table[v] = uint8_t((v & flag::SF) | (v == 0 ? flag::ZF : 0) | ((std::popcount(v) & 1) ? 0 : flag::PF));
  }
  return table;
}();

template <typename T>
constexpr unsigned kBits = sizeof(T) * 8;

// SF, ZF and PF of a result; PF looks at the low byte only.
template <typename T>
PC_HOT uint16_t szp(T result) {
  if constexpr (kBits<T> == 8) {
    return kSignZeroParity[result];
  } else {
    return uint16_t((kSignZeroParity[uint8_t(result)] & flag::PF) | (result == 0 ? flag::ZF : 0) |
                    ((result >> 8) & flag::SF));
  }
}

// CF and OF from the carry into the sign bit (bit 0 of the index) and the carry out of
// it (bit 1): OF is set when they differ.
constexpr std::array<uint16_t, 4> kCarryOverflow = {0, flag::OF, flag::CF | flag::OF, flag::CF};

// The flags of a sum or difference. In a ^ b ^ r every bit is the carry (or borrow)
// into that bit position of r, and the bit above the operand is the carry out.
template <typename T>
PC_HOT uint16_t add_sub_flags(T result, uint32_t carries) {
  return uint16_t(szp(result) | (carries & flag::AF) | kCarryOverflow[(carries >> (kBits<T> - 1)) & 3]);
}

template <typename T>
PC_HOT T add(uint16_t& status, T a, T b, unsigned carry_in = 0) {
  const uint32_t r = uint32_t(a) + b + carry_in;
  status = add_sub_flags<T>(T(r), a ^ b ^ r);
  return T(r);
}

template <typename T>
PC_HOT T sub(uint16_t& status, T a, T b, unsigned borrow_in = 0) {
  const uint32_t r = uint32_t(a) - b - borrow_in;
  status = add_sub_flags<T>(T(r), a ^ b ^ r);
  return T(r);
}

// AND, OR, XOR and TEST clear CF, OF and AF.
template <typename T>
PC_HOT T logic(uint16_t& status, T result) {
  status = szp(result);
  return result;
}

// INC and DEC leave CF alone.
template <typename T>
PC_HOT T inc(uint16_t& status, T a) {
  const uint16_t carry = status & flag::CF;
  const T result = add<T>(status, a, 1);
  status = uint16_t((status & ~flag::CF) | carry);
  return result;
}

template <typename T>
PC_HOT T dec(uint16_t& status, T a) {
  const uint16_t carry = status & flag::CF;
  const T result = sub<T>(status, a, 1);
  status = uint16_t((status & ~flag::CF) | carry);
  return result;
}

// The eight operations of opcodes 00-3F and 80-83, in the encoding's order.
enum Operation : unsigned { kAdd, kOr, kAdc, kSbb, kAnd, kSub, kXor, kCmp };

// Returns the value to store; for CMP that is `a` unchanged.
template <typename T>
PC_HOT T operate(unsigned operation, uint16_t& status, T a, T b) {
  switch (operation) {
    case kAdd: return add<T>(status, a, b);
    case kOr: return logic<T>(status, T(a | b));
    case kAdc: return add<T>(status, a, b, status & flag::CF);
    case kSbb: return sub<T>(status, a, b, status & flag::CF);
    case kAnd: return logic<T>(status, T(a & b));
    case kSub: return sub<T>(status, a, b);
    case kXor: return logic<T>(status, T(a ^ b));
    default: sub<T>(status, a, b); return a;
  }
}

// Whether Jcc jumps for its condition code (the low four bits of 70-7F): each even code
// tests a condition, the odd code after it the opposite.
constexpr bool condition_holds(unsigned code, bool cf, bool pf, bool zf, bool sf, bool of) {
  const bool base[8] = {of, cf, zf, cf || zf, sf, pf, sf != of, zf || sf != of};
  return base[code >> 1] != bool(code & 1);
}

template <unsigned Code>
PC_HOT bool condition(uint16_t status) {
  return condition_holds(Code, status & flag::CF, status & flag::PF, status & flag::ZF, status & flag::SF,
                         status & flag::OF);
}

}  // namespace pc::alu
