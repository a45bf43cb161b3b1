// The floating-point primitives as tests/runtime/FLOAT01.ASM and FLOAT02.ASM use them (the
// same images run in DOSBox under ctest): what each shows in software (no 8087) and with
// the 8087, and the patching of the primitives at start-up.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/testing/assembled_image.h"
#include "runtime/testing/frame_material.h"
#include "runtime/testing/image_run.h"
#include "runtime/testing/machine_code.h"

namespace torvik::runtime {
namespace {

// A row of the screen in software and with the 8087; an empty coprocessor row is the
// software one.
struct Row {
  std::string_view software;
  std::string_view coprocessor = {};
};

ProgramLayout float_layout() {
  ProgramLayout layout;
  layout.low_data_size = 1476;
  layout.float_area_size = 64;
  layout.string_area_size = 16;
  layout.array_area_paragraphs = 16;
  return layout;
}

std::string expected_screen(const std::vector<Row>& rows, bool fpu) {
  std::string text;
  for (const Row& row : rows) {
    text.append(fpu && !row.coprocessor.empty() ? row.coprocessor : row.software).push_back('\n');
  }
  for (std::size_t row = rows.size(); row < 25; ++row) text.push_back('\n');
  return text;
}

void expect_screens(std::string_view image, const std::vector<Row>& rows) {
  for (bool fpu : {false, true}) {
    SCOPED_TRACE(fpu ? "8087" : "software");
    ImageRunOptions options;
    options.machine.fpu = fpu;
    ImageRun run(testing::assembled_image(image, float_layout()), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.screen_text(), expected_screen(rows, fpu));
  }
}

// Doubles load and store unchanged; a store rounds to the nearest single or double on
// both paths, and in software writes an exponent out of range modulo the field; a sum
// keeps 64 bits in software and is rounded only when it is stored; products and quotients round to 53 bits; a division
// by zero gives the positive overflow value in software and 2e+307 with the dividend's sign with the 8087.
TEST(FloatArithmetic, LoadsStoresAndTheFourOperations) {
  expect_screens("FLOAT01", {
                                {"d.1 3FB999999999999A d-2.5 4004000000000000 d1e300 7E37E43C8800759C"},
                                {"d0 0000000000000000 s.1 3DCCCCCD s-2.5 C0200000"},
                                {"s1e300 31BF21E4 s0 00000000 s1e-30 0DA24260",  //
                                 "s1e300 7F800000 s0 00000000 s1e-30 0DA24260"},
                                {"l.1 3FB99999A0000000 l-2.5 C004000000000000 lmax 47EFFFFFE0000000"},
                                {"l0 0000000000000000 ed 3FB999999999999A es C004000000000000"},
                                {"+ 400E000000000000 + 4000000000000000 + C000000000000000"},
                                {"+ C01C000000000000 + C01C000000000000 + 0000000000000000"},
                                {"+ 3FD3333333333334 + 4415AF1D78B58C40 + BFE7FFEB074A771D"},
                                {"+- 3C30000000000000 - C000000000000000 - 3FC9999999999999",
                                 "+- 0000000000000000 - C000000000000000 - 3FC9999999999999"},
                                {"- 0000000000000000 * 3FD3333333333334 * 3FF35C28F5C28F5D"},
                                {"* BFF0000000000000 * 7FFFFFFFFFFFFFFF * 0000000000000000",
                                 "* BFF0000000000000 * 7FF0000000000000 * 0000000000000000"},
                                {"* 0000000000000000 * C035000000000000 * 4000000000000000"},
                                {"/ 3FD5555555555555 / 3FE5555555555555 / BFD5555555555555"},
                                {"/ 4004000000000000 / 7FFFFFFFFFFFFFFF / 7FFFFFFFFFFFFFFF",
                                 "/ 4004000000000000 / 7FBC7B1F3CAC7433 / FFBC7B1F3CAC7433"},
                                {"/ 0000000000000000 / 7FFFFFFFFFFFFFFF / 0000000000000000",
                                 "/ 0000000000000000 / 7FF0000000000000 / 0000000000000000"},
                                {"pb 3FF8000000000000 sw 3FF8000000000000 lz 0000000000000000"},
                            });
}

// Comparisons and relations agree on both paths; conversion to integer truncates, gives
// the low 16 bits of a value up to 2^32 in software (to 2^31 with the 8087) and 0 beyond;
// truncation and fraction split a value at its binary point; doubling and halving leave
// the range as each path does.
TEST(FloatArithmetic, ComparisonsConversionsAndIntegerOperators) {
  expect_screens("FLOAT02", {
                                {"1?2 <> 2?1 >< 2?2 =="},
                                {"-1?1 <> 1?-1 >< -2?-1 <>"},
                                {"0?-1 >< 0?0 == e?0 ><"},
                                {"1r2 TFTFTF 2r2 FTTFFT 3r-2 FFFTTT"},
                                {"i40000.5 00009C40 i1e10 00000000 i-32768 FFFF8000"},
                                {"i-2.5 FFFFFFFE i.99 00000000 i3e9 B2D05E00",  //
                                 "i-2.5 FFFFFFFE i.99 00000000 i3e9 00000000"},
                                {"i-3e9 4D2FA200 i2^31-1 7FFFFFFF i-2^31+1 80000001",
                                 "i-3e9 00000000 i2^31-1 7FFFFFFF i-2^31+1 80000001"},
                                {"f-32768 C0E0000000000000 f0 0000000000000000 f12345 40C81C8000000000"},
                                {"f-1 BFF0000000000000 t-2.5 C000000000000000 t2.9 4000000000000000"},
                                {"t1e18 43ABC16D674EC800 t.5 0000000000000000 t-.5 0000000000000000"},
                                {"t2^51+.5 4320000000000000 r-2.75 BFE8000000000000 r.25 3FD0000000000000"},
                                {"r1e18 0000000000000000 r3 0000000000000000 r2^51+.5 3FE0000000000000"},
                                {"g-3 BFF0000000000000 g0 0000000000000000 ge 3FF0000000000000"},
                                {"a-2.5 4004000000000000 n0 0000000000000000 n3 C008000000000000"},
                                {"m BFF0000000000000 x1.5 4008000000000000 x1e308 7FF1CCF385EBC8A0",
                                 "m BFF0000000000000 x1.5 4008000000000000 x1e308 7FF0000000000000"},
                                {"h3 3FF8000000000000 he 0000000000000000 v 7FFFFFFFFFFFFFFF",
                                 "h3 3FF8000000000000 he 0008000000000000 v 7FBC7B1F3CAC7433"},
                                {"z0 Z z-e N  7%3 3FF0000000000000 -7%3 BFF0000000000000"},
                                {"7.9%2.5 3FF0000000000000 12&10 4020000000000000 -1&255 406FE00000000000"},
                                {"12|3 402E000000000000 5^1 4010000000000000 3<<2 4028000000000000"},
                                {"12>>3 3FF8000000000000 5<<0 4014000000000000 2.5<<-1 4004000000000000"},
                            });
}

// With an 8087 every primitive starts with a short jump to its 8087 version, without one
// with the two bytes 8Bh C0h.
TEST(FloatArithmetic, ProbePatchesEachPrimitive) {
  struct Primitive {
    const char* name;
    std::uint16_t entry, coprocessor;
  } const primitives[] = {
      {"LoadSingle", code::LoadSingle, code::LoadSingle8087},
      {"LoadDouble", code::LoadDouble, code::LoadDouble8087},
      {"StoreSingle", code::StoreSingle, code::StoreSingle8087},
      {"StoreDouble", code::StoreDouble, code::StoreDouble8087},
      {"FloatAdd", code::FloatAdd, code::FloatAdd8087},
      {"FloatSubtract", code::FloatSubtract, code::FloatSubtract8087},
      {"FloatMultiply", code::FloatMultiply, code::FloatMultiply8087},
      {"FloatDivide", code::FloatDivide, code::FloatDivide8087},
      {"FloatCompare", code::FloatCompare, code::FloatCompare8087},
      {"FloatZeroTest", code::FloatZeroTest, code::FloatZeroTest8087},
      {"FloatMinusOne", code::FloatMinusOne, code::FloatMinusOne8087},
      {"FloatNegate", code::FloatNegate, code::FloatNegate8087},
      {"FloatAbs", code::FloatAbs, code::FloatAbs8087},
      {"FloatSign", code::FloatSign, code::FloatSign8087},
      {"FloatFraction", code::FloatFraction, code::FloatFraction8087},
      {"FloatTruncate", code::FloatTruncate, code::FloatTruncate8087},
      {"FloatToInteger", code::FloatToInteger, code::FloatToInteger8087},
      {"IntegerToFloat", code::IntegerToFloat, code::IntegerToFloat8087},
      {"FloatDouble", code::FloatDouble, code::FloatDouble8087},
      {"FloatHalve", code::FloatHalve, code::FloatHalve8087},
      {"FloatOverflow", code::FloatOverflow, code::FloatOverflow8087},
  };
  for (bool fpu : {false, true}) {
    ImageRunOptions options;
    options.machine.fpu = fpu;
    ImageRun run(testing::assembled_image("FLOAT01", float_layout()), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    for (const Primitive& p : primitives) {
      SCOPED_TRACE(std::string(p.name) + (fpu ? " with the 8087" : " in software"));
      if (fpu) {
        EXPECT_EQ(run.code_byte(p.entry), 0xEB);
        EXPECT_EQ(std::uint16_t(p.entry + 2 + std::int8_t(run.code_byte(p.entry + 1))), p.coprocessor);
      } else {
        EXPECT_EQ(run.code_word(p.entry), 0xC08B);
      }
    }
  }
}

enum class Operation { kAdd, kMultiply, kDivide };

struct RandomCase {
  Operation operation;
  double left, right;
};

// A double with a random sign and fraction and an exponent from `low` to `high`.
double random_double(std::mt19937_64& random, int low, int high) {
  const std::uint64_t fraction = random() & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t exponent = std::uint64_t(1023 + std::uniform_int_distribution<int>(low, high)(random));
  return std::bit_cast<double>((random() & (std::uint64_t{1} << 63)) | exponent << 52 | fraction);
}

// Sums, products and quotients of random doubles: each software product and quotient
// is the nearest double (the 64-bit result rounded at bit 10 never meets a tie here), each
// software sum, kept in 64 bits, is the nearest double once it is stored; with the 8087 all
// three are the nearest double.
// Neither path touches C or the save areas of the software functions.
TEST(FloatArithmetic, RandomOperandsAgainstTheHostsDoubles) {
  std::mt19937_64 random(2027);
  std::vector<RandomCase> cases;
  for (int k = 0; k < 120; ++k) {
    cases.push_back({Operation::kMultiply, random_double(random, -500, 500), random_double(random, -500, 500)});
    cases.push_back({Operation::kDivide, random_double(random, -500, 500), random_double(random, -500, 500)});
    const double left = random_double(random, -100, 100);
    double right = std::copysign(random_double(random, -80, 80), left) * std::ldexp(1.0, std::ilogb(left));
    cases.push_back({Operation::kAdd, left, right});  // equal signs, any distance
    right = -std::copysign(random_double(random, -11, 0), left) * std::ldexp(1.0, std::ilogb(left));
    cases.push_back({Operation::kAdd, left, right});  // different signs, close exponents
  }
  MachineCode code(frame_material::main_entry());
  // Marks the three save areas and C, which the arithmetic leaves alone (ES = DS here).
  constexpr std::uint8_t kMark = 0xA5;
  const std::pair<std::uint16_t, std::uint16_t> kept[] = {{state::numberBuffer, 0x60}, {state::floatOperandC, 32}};
  for (auto [offset, size] : kept) {
    code.mov(Word::di, offset).mov(Word::cx, size).mov_al(kMark).raw({0xF3, 0xAA});  // rep stosb
  }
  auto load = [&](double value) {
    code.call(code::LoadInlineDouble);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int byte = 0; byte < 8; ++byte) code.raw({std::uint8_t(bits >> (8 * byte))});
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const RandomCase& c = cases[k];
    load(c.left);
    code.call(code::PushFloat);
    load(c.right);
    if (c.operation == Operation::kAdd) {
      code.call(code::FloatAdd);
    } else {
      code.call(code::PopFloatB).call(c.operation == Operation::kMultiply ? code::FloatMultiply : code::FloatDivide);
    }
    code.mov(Word::di, std::uint16_t(8 * k)).call(code::StoreDouble);
  }
  code.ret();
  ProgramLayout layout = float_layout();
  layout.float_area_size = std::uint16_t(8 * cases.size());
  for (bool fpu : {false, true}) {
    SCOPED_TRACE(fpu ? "8087" : "software");
    ImageRunOptions options;
    options.machine.fpu = fpu;
    ImageRun run(CodeImage(frame_material::material_of(code), layout), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    const std::uint32_t data = std::uint32_t(run.state().segment()) * 16;
    for (auto [offset, size] : kept) {
      for (std::uint16_t k = 0; k < size; ++k) {
        ASSERT_EQ(run.machine().memory().read8(data + offset + k), kMark) << "changed at " << offset + k;
      }
    }
    const std::uint32_t float_area = std::uint32_t(run.state().get(field::floatAreaSegment)) * 16;
    for (std::size_t k = 0; k < cases.size(); ++k) {
      const RandomCase& c = cases[k];
      std::uint64_t bits = 0;
      for (int byte = 7; byte >= 0; --byte) bits = bits << 8 | run.machine().memory().read8(float_area + 8 * k + byte);
      double expected = c.operation == Operation::kMultiply ? c.left * c.right
                        : c.operation == Operation::kDivide ? c.left / c.right
                                                            : c.left + c.right;
      EXPECT_EQ(std::bit_cast<double>(bits), expected) << "case " << k << ": " << c.left
                                                       << (c.operation == Operation::kAdd        ? " + "
                                                           : c.operation == Operation::kMultiply ? " * "
                                                                                                 : " / ")
                                                       << c.right;
    }
  }
}

}  // namespace
}  // namespace torvik::runtime
