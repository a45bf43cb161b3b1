// CHDIR and PATH$ as tests/runtime/DIRS01.ASM uses them (the same image runs in DOSBox
// under ctest): what the screen must show.
#include <gtest/gtest.h>

#include "runtime/testing/console_test_image.h"
#include "runtime/testing/assembled_image.h"
#include "runtime/testing/image_run.h"

namespace torvik::runtime {
namespace {

TEST(Directories, ChangeAndShowTheCurrentDirectory) {
  ImageRun run{testing::assembled_image("DIRS01")};
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(run.screen_text(), console_test::screen({
                                   " 3 C:\\",          // PATH$(0) at the root: length 3
                                   "ok",               // CHDIR DIRTEST
                                   " 10 C:\\DIRTEST",
                                   "error 3",          // CHDIR NOSUCH: path not found
                                   " 10 C:\\DIRTEST",  // unchanged
                                   "error 15  0",      // PATH$(5): no drive E, an empty result
                                   "ok",               // CHDIR ..
                                   " 3 C:\\",
                               }));
}

}  // namespace
}  // namespace torvik::runtime
