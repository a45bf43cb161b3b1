// KILL, MKDIR, RMDIR and the directory search as tests/runtime/NAMES01.ASM uses them (the
// same image runs in DOSBox under ctest): what the screen must show.
#include <gtest/gtest.h>

#include "runtime/testing/console_test_image.h"
#include "runtime/testing/assembled_image.h"
#include "runtime/testing/image_run.h"

namespace torvik::runtime {
namespace {

TEST(FileNames, KillMakeRemoveAndSearch) {
  ImageRun run{testing::assembled_image("NAMES01")};
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(run.screen_text(), console_test::screen({
                                   "ok 0",         // MKDIR FOLDER.TXT; the accumulator emptied
                                   "error 5  0",   // again: access denied
                                   "NAMES.TXT",    // *.TXT finds the file, not the folder
                                   "error 18",     // and then no more files
                                   "error 18",     // *.XYZ: nothing at all
                                   "dta kept",
                                   "ok 0",         // KILL NAMES.TXT
                                   "error 2  0",   // again: file not found
                                   "ok 0",         // RMDIR FOLDER.TXT
                                   "error 3  0",   // again: path not found
                               }));
}

}  // namespace
}  // namespace torvik::runtime
