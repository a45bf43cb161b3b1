// Integer ABS, SGN, the shifts and the integer FOR step, called as generated code calls
// them.
#include <gtest/gtest.h>

#include "runtime/testing/routine_calls.h"

namespace torvik::runtime {
namespace {

// Runs each case through its routine twice with identical operands, because DX alone can show only
// one of the two preserved registers per call. AX is checked on the first call only.
TEST(IntegerHelpers, AbsSignAndShifts) {
  struct Case {
    const char* what;
    // Operands are raw 16-bit patterns: 0xFFFB is -5 and 0x8000 is -32768. ABS and SGN take theirs
    // in AX; the shifts take the count in AX and the value in BX.
    std::uint16_t routine, ax, bx, result;
  };
  // The shift cases pin down that the whole 16-bit count matters: 16 or more gives 0, and a count
  // of -1 is 65535, so 5 >> -1 is 0 too.
  const Case cases[] = {
      {"ABS 5", code::IntegerAbs, 5, 0, 5},
      {"ABS -5", code::IntegerAbs, 0xFFFB, 0, 5},
      {"ABS 0", code::IntegerAbs, 0, 0, 0},
      {"ABS -32768 stays", code::IntegerAbs, 0x8000, 0, 0x8000},
      {"SGN 1234", code::IntegerSign, 1234, 0, 1},
      {"SGN 0", code::IntegerSign, 0, 0, 0},
      {"SGN -1", code::IntegerSign, 0xFFFF, 0, 0xFFFF},
      {"SGN -32768", code::IntegerSign, 0x8000, 0, 0xFFFF},
      {"1 << 4", code::IntegerShiftLeft, 4, 1, 16},
      {"-1 << 15", code::IntegerShiftLeft, 15, 0xFFFF, 0x8000},
      {"1234 << 0", code::IntegerShiftLeft, 0, 1234, 1234},
      {"1 << 16", code::IntegerShiftLeft, 16, 1, 0},
      {"1 << 32 (a 386 would shift by 0)", code::IntegerShiftLeft, 32, 1, 0},
      {"1 << 256 (CL would be 0)", code::IntegerShiftLeft, 256, 1, 0},
      {"-1 >> 1 is logical", code::IntegerShiftRight, 1, 0xFFFF, 0x7FFF},
      {"-32768 >> 15", code::IntegerShiftRight, 15, 0x8000, 1},
      {"-1 >> 16", code::IntegerShiftRight, 16, 0xFFFF, 0},
      {"5 >> -1", code::IntegerShiftRight, 0xFFFF, 5, 0},
  };
  // Besides AX every register stays: DX is recorded as it is, and CX moved into DX.
  constexpr std::uint16_t kDx = 0x5A5A, kCx = 0xA5A5;
  // Case i owns results 2i and 2i + 1, so the capacity, the size check and the indices below
  // depend on two calls per case.
  RoutineCalls calls(2 * std::size(cases));
  for (const Case& c : cases) {
    calls.call(c.routine, {{Word::ax, c.ax}, {Word::bx, c.bx}, {Word::cx, kCx}, {Word::dx, kDx}});
    // The extra bytes are mov dx, cx, run after the routine returns.
    calls.call(c.routine, {{Word::ax, c.ax}, {Word::bx, c.bx}, {Word::cx, kCx}, {Word::dx, kDx}}, {0x89, 0xCA});
  }
  const auto returned = calls.run();
  ASSERT_EQ(returned.size(), 2 * std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(returned[2 * i].ax, cases[i].result);
    EXPECT_EQ(returned[2 * i].dx, kDx);
    EXPECT_EQ(returned[2 * i + 1].dx, kCx);
  }
}

// The routine updates the variable in memory and answers in the flags, so both are checked: the
// stored value through DX, the decision through the recorded flags.
TEST(IntegerHelpers, ForStepAddsAndComparesForTheStepsDirection) {
  struct Case {
    const char* what;
    // The value is what the variable holds after the step, also when the loop ends.
    std::int16_t start, step, limit, value;
    bool goes_on;
  };
  // A sum that overflows must end the loop although the wrapped value is stored: 32000 + 1000 =
  // 33000, kept as 33000 - 65536 = -32536, which a plain compare would find below the limit.
  const Case cases[] = {
      {"1 TO 10 STEP 2, 1 -> 3", 1, 2, 10, 3, true},
      {"STEP 2 reaches the limit", 8, 2, 10, 10, true},
      {"STEP 2 passes the limit", 9, 2, 10, 11, false},
      {"STEP 0 stays", 5, 0, 5, 5, true},
      {"STEP 0 past the limit", 6, 0, 5, 6, false},
      {"10 TO 1 STEP -3", 10, -3, 1, 7, true},
      {"STEP -3 reaches the limit", 4, -3, 1, 1, true},
      {"STEP -3 passes the limit", 3, -3, 1, 0, false},
      {"negative values, signed compare", -5, 1, 3, -4, true},
      {"32767 TO 32767: no wrap into -32768", 32767, 1, 32767, -32768, false},
      {"-32768 TO -32768 STEP -1", -32768, -1, -32768, 32767, false},
      {"32000 TO 32767 STEP 1000", 32000, 1000, 32767, -32536, false},
  };
  const std::uint16_t variable = state::numberBuffer;
  RoutineCalls calls(std::size(cases));
  for (const Case& c : cases) {
    // All cases share this one word, so each must store its own start before the call.
    calls.code().raw({0xC7, 0x06}).word(variable).word(std::uint16_t(c.start));  // mov word [variable], start
    // The load of DX that follows the routine is a MOV, which leaves the flags of the compare
    // intact for the check below.
    calls.call(code::IntegerForStep,
               {{Word::di, variable}, {Word::ax, std::uint16_t(c.step)}, {Word::bx, std::uint16_t(c.limit)}},
               {0x8B, 0x15});  // mov dx, [di]
  }
  const auto returned = calls.run();
  ASSERT_EQ(returned.size(), std::size(cases));
  for (std::size_t i = 0; i < returned.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(std::int16_t(returned[i].dx), cases[i].value);
    EXPECT_EQ(!returned[i].less(), cases[i].goes_on);  // the loop's JGE
  }
}

}  // namespace
}  // namespace torvik::runtime
