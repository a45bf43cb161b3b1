// KILL, MKDIR, RMDIR and the directory search as tests/runtime/NAMES01.ASM uses them (the
// same image runs in DOSBox under ctest): what the screen must show.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "runtime/host/image_run.h"
#include "runtime/screen/console_test_image.h"

namespace torvik::runtime {
namespace {

TEST(FileNames, KillMakeRemoveAndSearch) {
  const std::string path = std::string(TORVIK_RUNTIME_TEST_IMAGES) + "/NAMES01.BIN";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  CompiledMaterial material;
  material.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  material.main_entry = format::kGeneratedCodeStart + 2;  // after the DataTable's end marker
  ImageRun run{CodeImage(material, ProgramLayout{})};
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
