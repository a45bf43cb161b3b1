// KILL, MKDIR, RMDIR and the directory search as tests/runtime/NAMES01.ASM uses them, and
// their statement forms with NAME as NAMES02.ASM uses them (the same images run in DOSBox
// under ctest): what the screen must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "runtime/testing/assembled_image.h"
#include "runtime/testing/console_test_image.h"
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

TEST(FileNames, StatementsReportDosErrorsWithoutAFileNumber) {
  ImageRun run{testing::assembled_image("NAMES02")};
  ASSERT_TRUE(run.exited()) << run.result().message;
  constexpr const char* kQuestion = "(C)ontinue or (S)top?";
  EXPECT_EQ(run.screen_text(), console_test::screen({
                                   "renamed  0",            // OLD.TXT -> NEW.TXT, the accumulator emptied
                                   "File Not Found Error",  // OLD.TXT again
                                   kQuestion,
                                   "Denied Access Error",  // NEW.TXT -> OTHER.TXT, which exists
                                   kQuestion,
                                   "killed X",              // NEW.TXT -> X (CHR$'s buffer), killed
                                   "File Not Found Error",  // X again, with file 3 selected
                                   kQuestion,
                                   "Path Error",  // a control character
                                   kQuestion,
                                   "Path Error",  // drive D
                                   kQuestion,
                                   "directory done",  // MKDIR, CHDIR, KILL SUB\IN.TXT, RMDIR
                                   "Path Error",      // RMDIR SUB again
                                   kQuestion,
                                   "Path Error",  // CHDIR NOPE
                                   kQuestion,
                                   "Denied Access Error",  // MKDIR SUB2 twice
                                   kQuestion,
                                   "Disk Full Error in File #002",  // pending while KILL OTHER.TXT ran
                                   kQuestion,
                                   "File Not Found Error",  // so OTHER.TXT is gone
                                   kQuestion,
                                   "done",
                               }));
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(run.machine().config().drive_c))
    left.insert(entry.path().filename().string());
  EXPECT_EQ(left, std::set<std::string>{"TEST.COM"});
}

}  // namespace
}  // namespace torvik::runtime
