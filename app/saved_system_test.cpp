// CSAVE's copy of torvik as a user starts it: with the options saved in it, interactively
// and in the one-step compile; a damaged copy starts with the defaults.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/testing/run_process.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessOutcome;
using testing_support::read_file;

// CONFIG with "Convert to Upper Case" answered Y (the fifth question), then CSAVE.
constexpr const char* kSaveWithUpperCase = " CONFIG{Enter}{Enter}{Enter}{Enter}{Enter}Y{Ctrl-C}CSAVE NEWSYS{Enter}";
constexpr const char* kLowerCaseProgram = "10 x%=7: print x%;\"!\"\r\n";

class SavedSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("torvik-csave-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "LOWER.BAS", std::ios::binary) << kLowerCaseProgram;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A development system (torvik or a copy) headless on the test's folder as drive C.
  ProcessOutcome start(const fs::path& system, std::vector<std::string> args) {
    args.insert(args.begin(), {system.string(), "--headless", "--virtual-time", "--drive-c", folder_.string(),
                               "--screen-text", (folder_ / "screen.txt").string()});
    return testing_support::run_process(std::move(args), folder_);
  }
  bool screen_shows(const std::string& text) {
    return read_file(folder_ / "screen.txt").find(text) != std::string::npos;
  }

  fs::path folder_;
};

TEST_F(SavedSystem, TheCopyStartsWithTheSavedOptions) {
  ASSERT_EQ(start(TORVIK_EXECUTABLE, {"--keys", kSaveWithUpperCase}).status, 0);
  const fs::path copy = folder_ / "NEWSYS.COM";
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_NE(fs::status(copy).permissions() & fs::perms::owner_exec, fs::perms::none);

  // Interactive: the program given on the command line loads with its keywords found.
  const ProcessOutcome interactive = start(copy, {"--keys", " RUN{Enter}", "LOWER"});
  EXPECT_EQ(interactive.status, 0) << interactive.stderr_text;
  EXPECT_TRUE(screen_shows(" 7 !")) << read_file(folder_ / "screen.txt");
  // One step: it compiles, where torvik itself stops at the lower-case keyword.
  const ProcessOutcome one_step = start(copy, {"LOWER", "OUT"});
  EXPECT_EQ(one_step.status, 0) << one_step.stdout_text;
  EXPECT_TRUE(fs::exists(folder_ / "OUT.COM"));
  EXPECT_NE(start(TORVIK_EXECUTABLE, {"LOWER", "OUT2"}).status, 0);

  // A copy saved by the copy carries one block, not two.
  ASSERT_EQ(start(copy, {"--keys", " CSAVE SECOND{Enter}"}).status, 0);
  EXPECT_EQ(fs::file_size(folder_ / "SECOND.COM"), fs::file_size(copy));
}

TEST_F(SavedSystem, ADamagedBlockIsRefused) {
  ASSERT_EQ(start(TORVIK_EXECUTABLE, {"--keys", kSaveWithUpperCase}).status, 0);
  const fs::path copy = folder_ / "NEWSYS.COM";
  std::fstream file(copy, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(-30, std::ios::end);  // inside the options
  file.put('\x55');
  file.close();
  const ProcessOutcome damaged = start(copy, {"--keys", " RUN{Enter}", "LOWER"});
  EXPECT_NE(damaged.stderr_text.find("NEWSYS.COM are damaged; starting with the defaults"), std::string::npos)
      << damaged.stderr_text;
  EXPECT_TRUE(screen_shows("Syntax Error in Stmt 02"));
}

}  // namespace
