#include "platform/cpu/fpu_convert.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/cpu/testing/fpu_host_x87.h"

namespace pc::fpu {
namespace {

using host_x87::host_control;
using host_x87::RandomReals;

constexpr Rounding kRoundings[] = {Rounding::kNearest, Rounding::kDown, Rounding::kUp, Rounding::kChop};
constexpr uint8_t kCompared = kInvalid | kOverflow | kPrecision;

TEST(FpuConvert, RealStoresRoundLikeTheHostX87) {
  RandomReals random(99);
  for (const Rounding rounding : kRoundings) {
    const uint16_t control = host_control(rounding, 64);
    for (int n = 0; n < 40000; ++n) {
      // Around the single and double ranges, where overflow and denormals happen.
      const Real80 value = n % 2 == 0 ? random.real(0x3F40, 0x40C0) : random.real(0x3BB0, 0x4420);
      uint8_t flags = 0;
      const uint32_t single = to_single(value, rounding, flags);
      const auto host_single = host_x87::host_store_single(value, control);
      ASSERT_EQ(single, host_single.value) << std::hex << value.sign_exponent << ":" << value.mantissa;
      ASSERT_EQ(flags & kCompared, host_single.flags & kCompared);
      if (host_single.flags & kUnderflow) {
        ASSERT_TRUE(flags & kUnderflow);
      }
      flags = 0;
      const uint64_t dbl = to_double(value, rounding, flags);
      const auto host_double = host_x87::host_store_double(value, control);
      ASSERT_EQ(dbl, host_double.value) << std::hex << value.sign_exponent << ":" << value.mantissa;
      ASSERT_EQ(flags & kCompared, host_double.flags & kCompared);
    }
  }
}

TEST(FpuConvert, RealLoadsAreExactAndFlagDenormals) {
  RandomReals random(5);
  for (int n = 0; n < 40000; ++n) {
    const uint64_t bits = random.bits() >> (n % 8 == 0 ? 12 : 0);  // now and then a denormal double
    const uint32_t single_bits = uint32_t(bits) >> (n % 8 == 0 ? 9 : 0);
    uint8_t flags = 0;
    const Real80 d = from_double(bits, flags);
    const auto host_d = host_x87::host_load_double(bits);
    if (d.is_nan()) continue;  // the host quiets signalling NaNs; the 8087 does not tell them apart
    ASSERT_EQ(d, host_d.value) << std::hex << bits;
    ASSERT_EQ(flags & kDenormal, host_d.flags & kDenormal);
    flags = 0;
    const Real80 s = from_single(single_bits, flags);
    const auto host_s = host_x87::host_load_single(single_bits);
    if (s.is_nan()) continue;
    ASSERT_EQ(s, host_s.value) << std::hex << single_bits;
    ASSERT_EQ(flags & kDenormal, host_s.flags & kDenormal);
  }
}

TEST(FpuConvert, NanStoresKeepTheirLeadingFractionBits) {
  uint8_t flags = 0;
  EXPECT_EQ(to_single(kIndefinite, Rounding::kNearest, flags), 0xFFC00000u);
  EXPECT_EQ(to_double(kIndefinite, Rounding::kNearest, flags), 0xFFF8000000000000u);
  // A NaN whose set bits all fall below the single's fraction stays a NaN.
  EXPECT_EQ(to_single(Real80::make(false, kMaxExponentField, kIntegerBit | 1), Rounding::kNearest, flags), 0x7FC00000u);
  EXPECT_EQ(to_double(Real80::infinity(true), Rounding::kNearest, flags), 0xFFF0000000000000u);
  EXPECT_EQ(flags, 0);
}

TEST(FpuConvert, IntegerStoresRoundLikeTheHostX87AndGiveTheIndefiniteOutOfRange) {
  RandomReals random(1234);
  for (const Rounding rounding : kRoundings) {
    const uint16_t control = host_control(rounding, 64);
    for (const int bits : {16, 32, 64}) {
      for (int n = 0; n < 20000; ++n) {
        const int top = kExponentBias + bits + 1;
        const Real80 value = random.real(kExponentBias - 3, top);
        uint8_t flags = 0;
        const int64_t indefinite = bits == 16 ? INT16_MIN : bits == 32 ? INT32_MIN : INT64_MIN;
        const int64_t ours = to_integer(value, rounding, bits, flags).value_or(indefinite);
        const auto host = host_x87::host_store_integer(value, bits, control);
        ASSERT_EQ(ours, host.value) << bits << " " << std::hex << value.sign_exponent << ":" << value.mantissa;
        ASSERT_EQ(flags & kCompared, host.flags & kCompared);
      }
    }
  }
}

TEST(FpuConvert, IntegerLimitsAndSpecialValues) {
  struct Case {
    Real80 value;
    int bits;
    std::optional<int64_t> expected;
  };
  const Case cases[] = {
      {from_integer(-32768), 16, -32768},
      {from_integer(32767), 16, 32767},
      {from_integer(32768), 16, std::nullopt},
      {from_integer(-32769), 16, std::nullopt},
      {from_integer(INT64_MIN), 64, INT64_MIN},
      {Real80::make(false, kExponentBias + 63, kIntegerBit), 64, std::nullopt},  // 2^63
      {Real80::infinity(false), 32, std::nullopt},
      {kIndefinite, 32, std::nullopt},
      {Real80::zero(true), 16, 0},
  };
  for (const Case& c : cases) {
    uint8_t flags = 0;
    EXPECT_EQ(to_integer(c.value, Rounding::kNearest, c.bits, flags), c.expected) << std::hex << c.value.sign_exponent;
    EXPECT_EQ(flags, c.expected ? 0 : kInvalid);
  }
}

TEST(FpuConvert, DecimalStoresRoundLikeTheHostX87) {
  RandomReals random(42);
  for (const Rounding rounding : kRoundings) {
    const uint16_t control = host_control(rounding, 64);
    for (int n = 0; n < 20000; ++n) {
      const Real80 value = random.real(kExponentBias - 2, kExponentBias + 61);
      uint8_t flags = 0;
      const PackedDecimal ours = to_decimal(value, rounding, flags).value_or(kDecimalIndefinite);
      const auto host = host_x87::host_store_decimal(value, control);
      ASSERT_EQ(std::memcmp(ours.data(), host.value.bytes, 10), 0)
          << std::hex << value.sign_exponent << ":" << value.mantissa;
      ASSERT_EQ(flags & kCompared, host.flags & kCompared);
    }
  }
}

TEST(FpuConvert, DecimalDigitsLoadAndStore) {
  const PackedDecimal digits{0x90, 0x78, 0x56, 0x34, 0x12, 0x90, 0x78, 0x56, 0x34, 0x80};  // -345678901234567890
  const Real80 value = from_decimal(digits);
  EXPECT_EQ(value, from_integer(-345678901234567890));
  uint8_t flags = 0;
  EXPECT_EQ(to_decimal(value, Rounding::kNearest, flags), digits);
  EXPECT_EQ(from_decimal(PackedDecimal{0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}), Real80::zero(true));
  const Real80 too_big = from_integer(1000000000000000000);
  EXPECT_EQ(to_decimal(too_big, Rounding::kNearest, flags), std::nullopt);
  EXPECT_EQ(flags, kInvalid);
}

}  // namespace
}  // namespace pc::fpu
