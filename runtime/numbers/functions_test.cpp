// The numeric functions and the power on both paths (software, and the 8087 versions
// that start-up patches in), against known values; the cases the language fixes
// exactly ((-2)^3, 3^2, 0^0, 0^2, SQR(-4), LOG(0)) exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/testing/assembled_image.h"
#include "runtime/testing/float_slots.h"
#include "runtime/testing/frame_material.h"
#include "runtime/testing/image_run.h"

namespace torvik::runtime {
namespace {

// In `left` this marks a routine that takes one operand. It has to be tested with isnan, since NaN
// compares unequal even to itself.
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kExact = 0;
// The software overflow value: exponent 43FFh, every mantissa bit set.
const long double kSoftOverflow = std::ldexp(static_cast<long double>(UINT64_MAX), 1024 - 63);

// One call to make and what it must leave in A. results() reads `routine`, `left` and `x`; the
// other values matter to check(), and a test that compares in another way can leave them out.
// Operands are loaded as doubles, so an expected value has to be worked out from the rounded
// operand.
struct Case {
  const char* what;
  std::uint16_t routine;
  long double left;  // B for the power, NaN for the functions of A alone
  long double x;
  long double expected;
  long double software, coprocessor;  // relative tolerances, 0 = exact
  std::optional<long double> with_8087 = std::nullopt;  // where the 8087's answer differs
};

// Runs every case in one program, on the path chosen, and returns A after each.
std::vector<long double> results(const std::vector<Case>& cases, bool fpu) {
  MachineCode code(frame_material::main_entry());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // A NaN on the left loads A alone; otherwise both operands are loaded, as 2^-2 needs with 2 in
    // B and -2 in A.
    if (std::isnan(cases[i].left)) {
      float_slots::load(code, double(cases[i].x));
    } else {
      float_slots::load_pair(code, double(cases[i].left), double(cases[i].x));
    }
    code.call(cases[i].routine);
    // The next case loads over the accumulator, so the result goes to its own slot at once: case i
    // at i times the slot size.
    float_slots::save_accumulator(code, std::uint16_t(i * float_slots::kSlotBytes));
  }
  code.ret();
  ProgramLayout layout;
  // The area has one slot for a case. The size is cut to 16 bits, so a table must stay small
  // enough for its slots to fit in 65535 bytes.
  layout.float_area_size = std::uint16_t(cases.size() * float_slots::kSlotBytes);
  ImageRunOptions options;
  options.machine.fpu = fpu;
  ImageRun run(CodeImage(frame_material::material_of(code), layout), options);
  std::vector<long double> values;
  // A program that did not end gives an empty vector, which callers recognise by its size before
  // they index it.
  if (!run.exited()) return values;
  for (std::size_t i = 0; i < cases.size(); ++i)
    values.push_back(float_slots::slot_value(run, std::uint16_t(i * float_slots::kSlotBytes), fpu));
  return values;
}

// Runs the table on one path and compares A with the expectation row by row. `overflow` is the
// finite number that stands for the table's infinities on this path, which lets one table serve
// both. A failing row is named and the rest are still compared.
void check(const std::vector<Case>& cases, bool fpu, long double overflow) {
  SCOPED_TRACE(fpu ? "with the 8087" : "in software");
  const std::vector<long double> values = results(cases, fpu);
  ASSERT_EQ(values.size(), cases.size()) << "the program did not end";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const long double wanted = fpu && c.with_8087 ? *c.with_8087 : c.expected;
    // An infinite `expected` becomes `overflow` with its sign: LOG 0 wants -infinity, so -2e+307
    // with the 8087 and the negative software value without it. An infinity from `with_8087` is
    // meant literally and stays, as for EXP 2000.
    const long double expected = std::isinf(wanted) && !(fpu && c.with_8087) ? std::copysign(overflow, wanted) : wanted;
    const long double tolerance = fpu ? c.coprocessor : c.software;
    if (tolerance == kExact) {
      // Exact as a double (the software form keeps 64 bits), or as it is beyond a double's range.
      const bool in_double = std::fabs(expected) <= std::numeric_limits<double>::max();
      // The software overflow value is just under 2^1025 and would turn into infinity as a double,
      // so it is compared at full width; 2e+307 still fits and is compared as a double.
      EXPECT_EQ(in_double ? double(values[i]) : values[i], expected) << c.what;
    } else {
      // EXPECT_NEAR takes doubles, so result and expectation are rounded to 53 bits before they
      // are subtracted. The tolerance scales with the expected value: LOG 10 is about 2.3026, so
      // 4e-16 allows about 9.2e-16, which is two steps between doubles of that size.
      EXPECT_NEAR(values[i], expected, tolerance * std::fabs(expected) + 1e-300L) << c.what;
    }
  }
}

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kE = std::numbers::e_v<long double>;
constexpr long double kInf = std::numeric_limits<long double>::infinity();

// Where the 8087 answers a LOG of 0 or less or a division by 0: 2e+307.
const long double kCoprocessorOverflow = 2e307;

// Rows give name, routine, left, x, expected, software tolerance and 8087 tolerance. kExact suits
// results that are doubles themselves, such as the root 1.5 of 2.25. Irrational results come from
// long double functions or constants, with an argument such as 12345.678 first rounded to a
// double, because that is what results() loads. The table is static: it is built on the first call
// and the reference stays valid.
const std::vector<Case>& function_cases() {
  static const std::vector<Case> cases = {
      {"SQR 4", code::FloatSqr, kNaN, 4, 2, kExact, kExact},
      {"SQR -4 is the root of 4", code::FloatSqr, kNaN, -4, 2, kExact, kExact},
      {"SQR 0", code::FloatSqr, kNaN, 0, 0, kExact, kExact},
      {"SQR 9", code::FloatSqr, kNaN, 9, 3, kExact, kExact},
      {"SQR 2.25", code::FloatSqr, kNaN, 2.25, 1.5, kExact, kExact},
      {"SQR 1E10", code::FloatSqr, kNaN, 1e10, 1e5, kExact, kExact},
      {"SQR 144", code::FloatSqr, kNaN, 144, 12, kExact, kExact},
      {"SQR 2", code::FloatSqr, kNaN, 2, std::sqrt(2.0L), 1e-15L, 4e-16L},
      {"SQR 1E-300", code::FloatSqr, kNaN, 1e-300L, std::sqrt(static_cast<long double>(1e-300)), 1e-15L, 4e-16L},
      {"SQR 12345.678", code::FloatSqr, kNaN, 12345.678L, std::sqrt(static_cast<long double>(12345.678)), 1e-15L,
       4e-16L},
      {"LOG 1", code::FloatLog, kNaN, 1, 0, kExact, kExact},
      {"LOG e", code::FloatLog, kNaN, double(kE), std::log(static_cast<long double>(double(kE))), 4e-16L, 4e-16L},
      {"LOG 10", code::FloatLog, kNaN, 10, std::log(10.0L), 4e-16L, 4e-16L},
      {"LOG .5", code::FloatLog, kNaN, 0.5, std::log(0.5L), 4e-16L, 4e-16L},
      {"LOG 1E300", code::FloatLog, kNaN, 1e300L, std::log(static_cast<long double>(1e300)), 4e-16L, 4e-16L},
      {"LOG 1E-300", code::FloatLog, kNaN, 1e-300L, std::log(static_cast<long double>(1e-300)), 4e-16L, 4e-16L},
      {"LOG 1.999", code::FloatLog, kNaN, 1.999, std::log(static_cast<long double>(1.999)), 4e-16L, 4e-16L},
      {"LOG 0", code::FloatLog, kNaN, 0, -kInf, kExact, kExact},
      {"LOG -1", code::FloatLog, kNaN, -1, -kInf, kExact, kExact},
      {"EXP 0", code::FloatExp, kNaN, 0, 1, kExact, kExact},
      {"EXP 1", code::FloatExp, kNaN, 1, kE, 4e-16L, 4e-16L},
      {"EXP -1", code::FloatExp, kNaN, -1, 1 / kE, 4e-16L, 4e-16L},
      {"EXP 10.5", code::FloatExp, kNaN, 10.5, std::exp(10.5L), 1e-15L, 1e-15L},
      {"EXP -10.5", code::FloatExp, kNaN, -10.5, std::exp(-10.5L), 1e-15L, 1e-15L},
      {"EXP 700", code::FloatExp, kNaN, 700, std::exp(700.0L), 1e-15L, 1e-15L},
      {"EXP -700", code::FloatExp, kNaN, -700, std::exp(-700.0L), 1e-15L, 1e-15L},
      {"EXP .999", code::FloatExp, kNaN, 0.999, std::exp(static_cast<long double>(0.999)), 4e-16L, 4e-16L},
      {"SIN 0", code::FloatSin, kNaN, 0, 0, kExact, kExact},
      {"SIN 1", code::FloatSin, kNaN, 1, std::sin(1.0L), 4e-16L, 4e-16L},
      {"SIN -1", code::FloatSin, kNaN, -1, std::sin(-1.0L), 4e-16L, 4e-16L},
      {"SIN 2", code::FloatSin, kNaN, 2, std::sin(2.0L), 4e-16L, 4e-16L},
      {"SIN 4", code::FloatSin, kNaN, 4, std::sin(4.0L), 1e-15L, 1e-15L},
      {"SIN 5.5", code::FloatSin, kNaN, 5.5, std::sin(5.5L), 1e-15L, 1e-15L},
      {"SIN 100", code::FloatSin, kNaN, 100, std::sin(100.0L), 1e-15L, 1e-15L},
      {"SIN -100", code::FloatSin, kNaN, -100, std::sin(-100.0L), 1e-15L, 1e-15L},
      {"COS 0", code::FloatCos, kNaN, 0, 1, 4e-16L, 4e-16L},
      {"COS 1", code::FloatCos, kNaN, 1, std::cos(1.0L), 1e-15L, 1e-15L},
      {"COS 3", code::FloatCos, kNaN, 3, std::cos(3.0L), 1e-15L, 1e-15L},
      {"COS -2", code::FloatCos, kNaN, -2, std::cos(-2.0L), 1e-15L, 1e-15L},
      {"TAN 1", code::FloatTan, kNaN, 1, std::tan(1.0L), 1e-15L, 1e-15L},
      {"TAN -.5", code::FloatTan, kNaN, -0.5, std::tan(-0.5L), 1e-15L, 1e-15L},
      {"TAN 2", code::FloatTan, kNaN, 2, std::tan(2.0L), 1e-15L, 1e-15L},
      {"TAN 4", code::FloatTan, kNaN, 4, std::tan(4.0L), 1e-15L, 1e-15L},
      {"ATN 0", code::FloatAtn, kNaN, 0, 0, kExact, kExact},
      {"ATN .3", code::FloatAtn, kNaN, 0.3, std::atan(static_cast<long double>(0.3)), 4e-16L, 4e-16L},
      {"ATN -.3", code::FloatAtn, kNaN, -0.3, std::atan(static_cast<long double>(-0.3)), 4e-16L, 4e-16L},
      {"ATN .4, the end of the direct series", code::FloatAtn, kNaN, 0.4, std::atan(static_cast<long double>(0.4)),
       4e-16L, 4e-16L},
      {"ATN 1", code::FloatAtn, kNaN, 1, kPi / 4, 1e-15L, 4e-16L},
      {"ATN 2", code::FloatAtn, kNaN, 2, std::atan(2.0L), 4e-16L, 4e-16L},
      {"ATN 3", code::FloatAtn, kNaN, 3, std::atan(3.0L), 4e-16L, 4e-16L},
      {"ATN -100", code::FloatAtn, kNaN, -100, std::atan(-100.0L), 4e-16L, 4e-16L},
  };
  return cases;
}

// x ^ y: integral powers by squaring on both paths, the base's sign kept.
const std::vector<Case>& power_cases() {
  // Integral powers can be exact where the result fits a double: 1.5^7 is 2187 / 128 = 17.0859375.
  // Fractional exponents of a positive base, and 100000, which needs more than 16 bits, get a
  // relative tolerance. The latter has the widest, 1E-14: an error in the logarithm of 1.0001 is
  // multiplied by the exponent.
  static const std::vector<Case> cases = {
      {"0^0", code::FloatPower, 0, 0, 1, kExact, kExact},
      {"0^2", code::FloatPower, 0, 2, 0, kExact, kExact},
      {"5^0", code::FloatPower, 5, 0, 1, kExact, kExact},
      {"(-2)^3", code::FloatPower, -2, 3, -8, kExact, kExact},
      {"(-2)^4", code::FloatPower, -2, 4, 16, kExact, kExact},
      {"3^2", code::FloatPower, 3, 2, 9, kExact, kExact},
      {"2^10", code::FloatPower, 2, 10, 1024, kExact, kExact},
      {"2^-2", code::FloatPower, 2, -2, 0.25, kExact, kExact},
      {"(-2)^-3", code::FloatPower, -2, -3, -0.125, kExact, kExact},
      {"1.5^7", code::FloatPower, 1.5, 7, 17.0859375, kExact, kExact},
      {"2^.5", code::FloatPower, 2, 0.5, std::sqrt(2.0L), 1e-15L, 1e-15L},
      {"10^-3.5", code::FloatPower, 10, -3.5, std::pow(10.0L, -3.5L), 1e-15L, 1e-15L},
      {"7^2.25", code::FloatPower, 7, 2.25, std::pow(7.0L, 2.25L), 1e-15L, 1e-15L},
      {"(-8)^(1/3): no real root, the logarithm's overflow gives 0", code::FloatPower, -8, 1.0 / 3, 0, kExact, kExact},
      {"1^1E20", code::FloatPower, 1, 1e20, 1, kExact, kExact},
      {"1.0001^100000: no integral part beyond 16 bits", code::FloatPower, 1.0001, 100000,
       std::pow(static_cast<long double>(1.0001), 100000.0L), 1e-14L, 1e-14L},
  };
  return cases;
}

// Beyond the range: the software overflow value, or the 8087's masked response (infinity);
// below it 0.
const std::vector<Case>& overflow_cases() {
  // A row that overflows carries infinity twice: as `expected`, which check() turns into the
  // software overflow value, and as `with_8087`, which it takes as it is. Without the second, the
  // 8087 path would be held to 2e+307. Rows that fall below the range expect 0 on both paths and
  // need no second value.
  static const std::vector<Case> cases = {
      {"EXP 2000", code::FloatExp, kNaN, 2000, kInf, kExact, kExact, kInf},
      {"EXP -2000", code::FloatExp, kNaN, -2000, 0, kExact, kExact},
      {"EXP 1E300", code::FloatExp, kNaN, 1e300L, kInf, kExact, kExact, kInf},
      {"10^400", code::FloatPower, 10, 400, kInf, kExact, kExact, kInf},
      {"(-10)^401", code::FloatPower, -10, 401, -kInf, kExact, kExact, -kInf},
      {"10^-400", code::FloatPower, 10, -400, 0, kExact, kExact},
      {"2^1E6 through the logarithm", code::FloatPower, 2, 1e6, kInf, kExact, kExact, kInf},
  };
  return cases;
}

TEST(NumericFunctions, Software) { check(function_cases(), false, kSoftOverflow); }
// LOG 0 and LOG -1 are the rows that are held to kCoprocessorOverflow.
TEST(NumericFunctions, Coprocessor) { check(function_cases(), true, kCoprocessorOverflow); }
TEST(Power, Software) { check(power_cases(), false, kSoftOverflow); }
TEST(Power, Coprocessor) { check(power_cases(), true, kCoprocessorOverflow); }
TEST(Overflow, Software) { check(overflow_cases(), false, kSoftOverflow); }
// Here the infinite rows bring their own 8087 answer, so kCoprocessorOverflow is passed but not
// used.
TEST(Overflow, Coprocessor) { check(overflow_cases(), true, kCoprocessorOverflow); }

// How far a result is from the true value `reference`, in units in the last place of the
// double nearest that value: the result as a double (the software form keeps 64 bits,
// the functions round to 53), 0.5 at most for a correctly rounded one.
double ulps_from(long double value, long double reference) {
  const double nearest = std::fabs(double(reference));
  // The unit is the gap to the next double above: 2^-52 for a reference of 1, 2^-51 for 2. The
  // reference has to lie below the largest double; at that value the gap would be infinite.
  const double ulp = std::nextafter(nearest, std::numeric_limits<double>::infinity()) - nearest;
  // The value is narrowed to a double but the reference is not, so a correctly rounded result
  // still shows its rounding error, for example 0.3 units, rather than 0.
  return double(std::fabs(static_cast<long double>(double(value)) - reference) / ulp);
}

// Each function over its whole range, against the host's long double (eleven bits finer
// than a double): across the binades, at the ends of the reduced ranges (sqrt 2 for LOG,
// ln 2 for EXP, 0.4 and 2.5 for ATN), near multiples of pi / 2 and up to 1E8 for the
// trigonometric functions, and the worst points of a search over random arguments.
struct AccuracyCase {
  const char* name;
  std::uint16_t routine;
  long double (*reference)(long double);
  const char* arguments;  // in decimal, blank-separated
};

// The standard functions are overloaded for several types; these wrappers give each one a single
// long double signature, which the `reference` pointer can hold.
long double sqrt_of(long double x) { return std::sqrt(x); }
long double log_of(long double x) { return std::log(x); }
long double exp_of(long double x) { return std::exp(x); }
long double sin_of(long double x) { return std::sin(x); }
long double cos_of(long double x) { return std::cos(x); }
long double tan_of(long double x) { return std::tan(x); }
long double atan_of(long double x) { return std::atan(x); }

// Neighbours bracket the critical places: 0.9999999999999999 and 1.0000000000000002 are the
// doubles next to 1, and 0.4 and 0.40000001 lie at the end of ATN's direct series. The extremes
// stay in the range of normal doubles: 2.3e-308 is just above the smallest one, EXP -708 is about
// 3.3e-308 and EXP 709 about 8.2e307.
constexpr AccuracyCase kAccuracyCases[] = {
    {"SQR", code::FloatSqr, sqrt_of,
     "2 3 0.5 0.1 7 0.7 99.99 12345.678 1e-300 1e300 1.7e308 2.3e-308 3.7096661355807741e-250"},
    {"LOG", code::FloatLog, log_of,
     "2.3e-308 1e-300 1e-100 1e-10 0.001 0.1 0.5 0.7071 0.7072 0.75 0.9 0.999 0.9999999999999999 "
     "1.0000000000000002 1.0000001 1.001 1.1 1.4142 1.4143 1.5 1.9 1.999 2 3 10 1000 1e10 1e100 1e300 1.7e308 "
     "0.69059004592348794"},
    {"EXP", code::FloatExp, exp_of,
     "-708 -700 -692.66255650073879 -642.38491905128751 -300 -20 -5.5 -1 -0.7 -0.6931 -0.5 -0.3 -1e-5 1e-10 0.3 "
     "0.5 0.6931 0.6932 0.7 0.999 1 1.3862943611198906 2.5 10.5 100 300 700 709"},
    {"SIN", code::FloatSin, sin_of,
     "1e-5 0.1 0.5 0.785 1 1.5 1.5707963267948966 1.6 2 3 3.141592653589793 3.2 4 4.71238898038469 "
     "4.7280228256785666 5.5 6.283185307179586 10 22 100 355 1000 12345.678 1e5 292097.42651390703 1e6 1e8 -1 -3 "
     "-100"},
    {"COS", code::FloatCos, cos_of,
     "0 1e-5 0.1 0.5 1 1.5 1.5707963267948966 2 3 3.141592653589793 4 4.71238898038469 5.5 9.341944136627621 10 100 "
     "1000 12345.678 -73261.92962243536 1e5 1e6 1e8 -1 -3 -100"},
    {"TAN", code::FloatTan, tan_of,
     "1e-5 0.1 0.5 0.785 1 1.5 1.5707963 2 3 4 -4.7499960433748996 5.5 10 100 1000 1e5 -117663.92414093937 1e6 -1 "
     "-0.5 -0.051309352510058304"},
    {"ATN", code::FloatAtn, atan_of,
     "1e-10 0.1 0.3 0.4 0.40000001 -0.48410670926954591 0.5 0.7 0.9 1 1.1 1.1337386268691629 1.3810705522831279 "
     "1.5 2 2.4 2.5 2.5000001 3 10 100 1e10 1e300 -0.3 -2 -100"},
};

// A bound of 0.5 would demand correct rounding; 1 lets a result be either of the two doubles
// around the true value.
constexpr double kUlpsAtMost = 1;

// Sends the arguments of one function at a time through results() on both paths, then measures
// software and 8087 against the reference and against each other. Two results within 1 unit of the
// reference but on opposite sides could be nearly 2 apart, which the third check rules out.
TEST(NumericFunctions, WithinOneUnitInTheLastPlaceOnBothPathsAndOfEachOther) {
  for (const AccuracyCase& function : kAccuracyCases) {
    std::vector<double> arguments;
    std::istringstream text(function.arguments);
    for (double x; text >> x;) arguments.push_back(x);
    // A word that is not a number stops the loop before the end of the text; without this check
    // the arguments after it would be dropped unnoticed.
    ASSERT_TRUE(text.eof()) << function.name << ": an argument that is not a number";
    std::vector<Case> cases;
    for (double x : arguments) cases.push_back({function.name, function.routine, kNaN, x, 0, 0, 0});
    const std::vector<long double> software = results(cases, false);
    const std::vector<long double> coprocessor = results(cases, true);
    ASSERT_EQ(software.size(), cases.size()) << function.name << ": the program did not end in software";
    ASSERT_EQ(coprocessor.size(), cases.size()) << function.name << ": the program did not end with the 8087";
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const double x = arguments[i];
      const long double reference = function.reference(x);
      EXPECT_LE(ulps_from(software[i], reference), kUlpsAtMost) << function.name << "(" << x << ") in software";
      EXPECT_LE(ulps_from(coprocessor[i], reference), kUlpsAtMost) << function.name << "(" << x << ") with the 8087";
      // The 8087's result serves as the reference here, so the unit is that of its double.
      EXPECT_LE(ulps_from(software[i], coprocessor[i]), kUlpsAtMost) << function.name << "(" << x << ") apart";
    }
  }
}

// The software functions keep 64 bits in their steps and round once at the end: after each
// (by every way out), a product is rounded to 53 bits again. (1 + 2^-30)^2 = 1 + 2^-29 +
// 2^-60 keeps its last term only when unrounded.
TEST(NumericFunctions, TheMultiplyRoundsAgainAfterEachSoftwareFunction) {
  // The rows are chosen for the ways out of a function: SQR 0, LOG 0, EXP 2000 and EXP -800 are
  // special arguments, and ATN 2 and ATN .1 lie on the two sides of 0.4. Expected values are left
  // out because the test looks at the product that follows.
  const std::vector<Case> functions = {
      {"SQR 2", code::FloatSqr, kNaN, 2},       {"SQR 0", code::FloatSqr, kNaN, 0},
      {"LOG 1.9", code::FloatLog, kNaN, 1.9},   {"LOG 0", code::FloatLog, kNaN, 0},
      {"EXP 1.5", code::FloatExp, kNaN, 1.5},   {"EXP 2000", code::FloatExp, kNaN, 2000},
      {"EXP -800", code::FloatExp, kNaN, -800}, {"SIN 2", code::FloatSin, kNaN, 2},
      {"COS 2", code::FloatCos, kNaN, 2},       {"TAN 2", code::FloatTan, kNaN, 2},
      {"ATN 2", code::FloatAtn, kNaN, 2},       {"ATN .1", code::FloatAtn, kNaN, 0.1},
  };
  // The factor is exact as a double. Its square needs 61 bits, from 2^0 down to 2^-60: it fits in
  // the 64 bits of the software form but not in 53, so the product shows which rounding was in
  // force.
  const double factor = 1 + std::ldexp(1.0, -30);
  MachineCode code(frame_material::main_entry());
  for (std::size_t i = 0; i < functions.size(); ++i) {
    float_slots::load(code, double(functions[i].x));
    code.call(functions[i].routine);
    // The function's result is discarded here; what counts is the rounding the call leaves in
    // force for the multiply.
    float_slots::load_pair(code, factor, factor);
    code.call(code::FloatMultiply);
    float_slots::save_accumulator(code, std::uint16_t(i * float_slots::kSlotBytes));
  }
  code.ret();
  ProgramLayout layout;
  layout.float_area_size = std::uint16_t(functions.size() * float_slots::kSlotBytes);
  ImageRunOptions options;
  options.machine.fpu = false;
  ImageRun run(CodeImage(frame_material::material_of(code), layout), options);
  ASSERT_TRUE(run.exited()) << run.result().message;
  for (std::size_t i = 0; i < functions.size(); ++i) {
    // The slot is compared in its full 64 bits: had the multiply kept them, the value would be
    // larger by 2^-60.
    EXPECT_EQ(float_slots::slot_value(run, std::uint16_t(i * float_slots::kSlotBytes), false),
              1 + std::ldexp(1.0L, -29))
        << "after " << functions[i].what;
  }
}

// PRINT shows sixteen digits of a result, so the same double on both paths is the same
// text: SQR, LOG, EXP, SIN, COS, TAN and ATN printed with PrintFloat, with and without the
// 8087.
TEST(NumericFunctions, PrintedAlikeWithAndWithoutTheCoprocessor) {
  const std::vector<Case> printed = {
      {"", code::FloatSqr, kNaN, 2},    {"", code::FloatSqr, kNaN, 12345.678}, {"", code::FloatLog, kNaN, 1.9},
      {"", code::FloatLog, kNaN, 10},   {"", code::FloatLog, kNaN, 1e-300},    {"", code::FloatExp, kNaN, 1},
      {"", code::FloatExp, kNaN, -700}, {"", code::FloatExp, kNaN, 10.5},      {"", code::FloatSin, kNaN, 1},
      {"", code::FloatSin, kNaN, 100},  {"", code::FloatSin, kNaN, 1e6},       {"", code::FloatCos, kNaN, 3},
      {"", code::FloatCos, kNaN, 1e5},  {"", code::FloatTan, kNaN, 1},         {"", code::FloatTan, kNaN, 1.5707963},
      {"", code::FloatAtn, kNaN, 0.3},  {"", code::FloatAtn, kNaN, 2},         {"", code::FloatAtn, kNaN, -100},
  };
  std::string screens[2];
  for (bool fpu : {false, true}) {
    MachineCode code(frame_material::main_entry());
    for (const Case& c : printed) {
      float_slots::load(code, double(c.x));
      // PrintFloat prints what the function left in A, so nothing is stored between the two calls
      // and the default layout is enough.
      code.call(c.routine).call(code::PrintFloat);
    }
    code.ret();
    ImageRunOptions options;
    options.machine.fpu = fpu;
    ImageRun run(CodeImage(frame_material::material_of(code), ProgramLayout{}), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    screens[fpu] = run.screen_text();
  }
  // Equal screens could still be wrong in the same way, so three of the texts are also looked for;
  // finding them in one screen covers the other once the two are equal.
  EXPECT_EQ(screens[false], screens[true]);
  // LOG(1.9) = .64185388617239477..., nearest the double .641853886172394804...; e and sqrt 2.
  for (const char* text : {" 1.414213562373095 ", " .6418538861723948 ", " 2.718281828459045 "})
    EXPECT_NE(screens[false].find(text), std::string::npos) << text << " in\n" << screens[false];
}

// NUMFUNC (compared with DOSBox, whose 8087 versions run) shows its rounded results the
// same without the 8087.
TEST(NumericFunctions, TheDosBoxProgramShowsTheSameInSoftware) {
  ProgramLayout layout;
  layout.low_data_size = 1476;
  layout.float_area_size = 64;
  std::string screens[2];
  for (bool fpu : {true, false}) {
    ImageRunOptions options;
    options.machine.fpu = fpu;
    ImageRun run(testing::assembled_image("NUMFUNC", layout), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    screens[fpu] = run.screen_text();
  }
  // With the two screens equal, it is enough for the searches below to look at the 8087's.
  EXPECT_EQ(screens[false], screens[true]);
  EXPECT_NE(screens[true].find("RANDOMIZE 1, RND(10): 2 3 7 9 9 4 2 10"), std::string::npos) << screens[true];
  EXPECT_NE(screens[true].find("^: 1 0 -8 9 25 14142 3162"), std::string::npos) << screens[true];
  // The reductions keep the digits of the small results near multiples of pi / 2.
  EXPECT_NE(screens[true].find("Near multiples of pi / 2: 12246 6123 -18370 3732 -3500"), std::string::npos)
      << screens[true];
}

}  // namespace
}  // namespace torvik::runtime
