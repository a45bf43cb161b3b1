// NEXT of floating FOR loops on both paths: the variable gets the step added and
// stored in its own type, and the flags say whether the loop goes on (CF clear: the
// limit is not below the new value, or for a negative step not above it).
#include <gtest/gtest.h>

#include <bit>

#include "runtime/testing/float_slots.h"
#include "runtime/testing/routine_calls.h"

namespace torvik::runtime {
namespace {

// One NEXT as a test row: `start` is put in the variable first, `limit` and `step` go to the
// routine, and `value` is what the variable must hold afterwards. `goes_on` is checked against a
// clear CF and `equal` against ZF. With `step_one` the routine is not handed a step, so `step`
// there just records the 1 it adds.
struct Case {
  const char* what;
  bool is_double, step_one;
  double start, limit, step, value;
  bool goes_on, equal;
};

// For the .1 row the sum is expected as 0.6f widened to a double, because a single variable cannot
// hold the double 0.6. In the last row doubles near 1E16 lie 2 apart, so 1E16 + 1 is a tie that
// rounds to the even 1E16: the variable stays at the limit and the loop goes on.
const Case kCases[] = {
    {"double 0 TO 1 STEP .25", true, false, 0.5, 1, 0.25, 0.75, true, false},
    {"reaches the limit", true, false, 0.75, 1, 0.25, 1, true, true},
    {"passes the limit", true, false, 1, 1, 0.25, 1.25, false, false},
    {"STEP -.5 going down", true, false, 2, 0, -0.5, 1.5, true, false},
    {"STEP -.5 reaches the limit", true, false, 0.5, 0, -0.5, 0, true, true},
    {"STEP -.5 passes it", true, false, 0, 0, -0.5, -0.5, false, false},
    {"STEP 0 stays", true, false, 3, 3, 0, 3, true, true},
    {"single STEP .1 stored as a single", false, false, 0.5, 1, 0.1, 0.6f, true, false},
    {"single STEP 1", false, true, 2, 3, 1, 3, true, true},
    {"single STEP 1 past", false, true, 3, 3, 1, 4, false, false},
    {"double STEP 1, negative values", true, true, -5, -3, 1, -4, true, false},
    {"double STEP 1, 1E16 + 1 is 1E16", true, true, 1e16, 1e16, 1, 1e16, true, true},
};

void check(bool fpu) {
  SCOPED_TRACE(fpu ? "with the 8087" : "in software");
  constexpr std::uint16_t kVariableBytes = 8;
  RoutineCalls calls(std::size(kCases));
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    // Variables lie 8 bytes apart whatever their type, so case 7, a single, starts at 56 and uses
    // 4 of its bytes.
    const std::uint16_t variable = std::uint16_t(i * kVariableBytes);
    float_slots::load(calls.code(), c.start).mov(Word::di, variable);
    calls.code().call(c.is_double ? code::StoreDouble : code::StoreSingle);
    if (c.step_one) {
      float_slots::load(calls.code(), c.limit);
    } else {
      float_slots::load_pair(calls.code(), c.limit, c.step);
    }
    const std::uint16_t entry = c.step_one ? (c.is_double ? code::FloatForStep1Double : code::FloatForStep1Single)
                                           : (c.is_double ? code::FloatForStepDouble : code::FloatForStepSingle);
    calls.call(entry, {{Word::di, variable}});
  }
  ProgramLayout layout;
  layout.float_area_size = std::uint16_t(std::size(kCases) * kVariableBytes);
  ImageRunOptions options;
  options.machine.fpu = fpu;
  std::vector<double> values;
  const auto returned = calls.run(options, layout, [&](ImageRun& run) {
    const std::uint32_t area = pc::linear_address(run.state().get(WordField{state::floatAreaSegment}), 0);
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      // Bytes are joined low first; a single takes the low 32 bits, so what lies in the upper four
      // bytes does not matter.
      std::uint64_t bits = 0;
      for (int b = 0; b < 8; ++b) bits |= std::uint64_t(run.machine().memory().read8(area + i * 8 + b)) << (8 * b);
      values.push_back(kCases[i].is_double ? std::bit_cast<double>(bits) : std::bit_cast<float>(std::uint32_t(bits)));
    }
  });
  ASSERT_EQ(returned.size(), std::size(kCases));
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].what);
    EXPECT_EQ(values[i], kCases[i].value);
    EXPECT_EQ(!returned[i].carry(), kCases[i].goes_on);
    EXPECT_EQ(returned[i].zero(), kCases[i].equal);
  }
}

TEST(FloatForStep, Software) { check(false); }
TEST(FloatForStep, Coprocessor) { check(true); }

}  // namespace
}  // namespace torvik::runtime
