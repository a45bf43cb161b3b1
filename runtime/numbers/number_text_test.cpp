// Number text in the test image tests/runtime/NUMTEXT.ASM: decimal texts read with
// ParseFloat and printed with PrintFloat, a single, two quotients in doubles, integers
// read with ParseInteger and written by FormatInteger; the same screen with and without
// an 8087.
#include <gtest/gtest.h>

#include <string>

#include "runtime/testing/assembled_image.h"
#include "runtime/testing/console_test_image.h"
#include "runtime/testing/image_run.h"

namespace torvik::runtime {
namespace {

std::string numtext_screen(bool fpu) {
  ImageRunOptions options;
  options.machine.fpu = fpu;
  ProgramLayout layout;
  layout.float_area_size = 64;
  ImageRun run(testing::assembled_image("NUMTEXT", layout), options);
  EXPECT_TRUE(run.exited()) << run.result().message;
  return run.screen_text();
}

TEST(NumberTextImage, ReadAndPrintedAlikeWithAndWithoutTheCoprocessor) {
  const std::string expected = console_test::screen({
      "0= 0 []",
      "-3=-3 []",
      ".5= .5 []",
      "2.5= 2.5 []",
      "1234.5= 1234.5 []",
      "-.25=-.25 []",
      ".05= 5E-2 []",
      "1E20= 1E20 []",
      ".1= .1 []",
      "1E15= 1000000000000000 []",  // sixteen digits
      "1e16= 1E16 []",
      ".01= 1E-2 []",
      "1.7976931348623157D308= 1.797693134862315E308 []",  // the 17th digit never printed
      "1e-300= 9.999999999999998E-301 []",                 // each scaling step rounded
      "123456789012345678901234= 1.234567890123457E23 []",
      "-1E400=-1.797693134862315E308 []",  // the largest double
      "  12.5E1xyz= 125 [xyz]",
      "1 2= 1 [ 2]",
      "abc= 0 [abc]",
      " .75  999999999999999.8  9.999999999999998E-2  1E100 -9.999999999999998E-101",  // cut, not rounded
      "single .1= .1000000014901161",
      "1/3= .3333333333333333 2/3= .6666666666666666",
      " 255  5  15 -32768  123  4464",
      "[-32768][ 0][ 12345]",
  });
  EXPECT_EQ(numtext_screen(true), expected) << "with an 8087";
  EXPECT_EQ(numtext_screen(false), expected) << "without";
}

}  // namespace
}  // namespace torvik::runtime
