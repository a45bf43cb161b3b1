// CHDIR and PATH$ as tests/runtime/DIRS01.ASM uses them (the same image runs in DOSBox
// under ctest): what the screen must show.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "runtime/host/image_run.h"
#include "runtime/screen/console_test_image.h"

namespace torvik::runtime {
namespace {

TEST(Directories, ChangeAndShowTheCurrentDirectory) {
  const std::string path = std::string(TORVIK_RUNTIME_TEST_IMAGES) + "/DIRS01.BIN";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  CompiledMaterial material;
  material.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  material.main_entry = format::kGeneratedCodeStart + 2;  // after the DataTable's end marker
  ImageRun run{CodeImage(material, ProgramLayout{})};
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
