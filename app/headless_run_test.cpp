// torvik run headless on small .COM programs, as users and tests run it.
#include <unistd.h>

#include <gtest/gtest.h>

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

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("torvik-headless-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs torvik with these arguments in the test's own folder, as drive C.
  ProcessOutcome torvik(std::vector<std::string> args, const std::vector<std::string>& environment = {}) {
    args.insert(args.begin(), {TORVIK_EXECUTABLE, "--headless", "--drive-c", folder_.string()});
    return testing_support::run_process(std::move(args), folder_, environment);
  }
  static std::string program(const char* name) { return std::string(TEST_PROGRAM_DIR) + "/" + name; }
  std::string screen_line(int row) {
    std::istringstream lines(read_file(folder_ / "screen.txt"));
    std::string line;
    for (int i = 0; i <= row && std::getline(lines, line); ++i) {
    }
    return line;
  }

  fs::path folder_;
};

TEST_F(HeadlessRun, KeyScriptReachesTheProgramAndTheScreenIsWritten) {
  const ProcessOutcome outcome = torvik({"--virtual-time", "--keys", "hi{Enter}th{Shift-Tab}ere{Esc}", "--screen-text",
                                  (folder_ / "screen.txt").string(), "--screen-raw", (folder_ / "screen.bin").string(),
                                  "--exec", program("KEYS.COM")});
  EXPECT_EQ(outcome.status, 8) << outcome.stderr_text;  // h i CR t h e r e; Shift-Tab has no character
  EXPECT_EQ(screen_line(0), "hi");
  EXPECT_EQ(screen_line(1), "there");
  const std::string raw = read_file(folder_ / "screen.bin");
  ASSERT_EQ(raw.size(), 4000u);
  EXPECT_EQ(raw.substr(0, 4), std::string("h\x07i\x07", 4));
}

TEST_F(HeadlessRun, UsedUpScriptWhileTheProgramWaitsEndsWithStatusZero) {
  const ProcessOutcome outcome = torvik({"--keys", "ok", "--screen-text", (folder_ / "screen.txt").string(), "--exec",
                                  program("KEYS.COM")});
  EXPECT_EQ(outcome.status, 0) << outcome.stderr_text;
  EXPECT_EQ(screen_line(0), "ok");
}

TEST_F(HeadlessRun, EndsThatAreNoExitHaveStatusesOfTheirOwn) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--exec", program("HALT.COM")}, 125, "halted with interrupts disabled"},
      {{"--timeout", "0.3", "--exec", program("SPIN.COM")}, 124, "time limit of 0.3 s"},
      {{"--exec", program("NOSUCH.COM")}, 2, "no such program"},
      {{"--keys", "{Nope}", "--exec", program("KEYS.COM")}, 2, "unknown key name {Nope}"},
      {{"--keys-file", "/nonexistent/keys", "--exec", program("KEYS.COM")}, 2, "cannot be read"},
  };
  for (const Case& c : cases) {
    const ProcessOutcome outcome = torvik(c.args);
    EXPECT_EQ(outcome.status, c.status) << c.args.back() << ": " << outcome.stderr_text;
    EXPECT_NE(outcome.stderr_text.find(c.message), std::string::npos) << outcome.stderr_text;
    EXPECT_EQ(std::count(outcome.stderr_text.begin(), outcome.stderr_text.end(), '\n'), 1) << outcome.stderr_text;
  }
}

TEST_F(HeadlessRun, NameTooLongIsRefusedOnStandardErrorWithStatusOne) {
  const std::string name(81, 'A');
  for (const std::vector<std::string>& args : {std::vector<std::string>{name}, {name, "OUT"}, {"P", name}}) {
    const ProcessOutcome outcome = torvik(args);
    EXPECT_EQ(outcome.status, 1) << outcome.stderr_text;
    EXPECT_NE(outcome.stderr_text.find("File name too long"), std::string::npos) << outcome.stderr_text;
  }
}

// The one-step compile's output is DOS standard output, in the PC's character set: as
// UTF-8 in a UTF-8 locale, as the PC's bytes in any other.
TEST_F(HeadlessRun, OneStepOutputIsUtf8OnlyInAUtf8Locale) {
  std::ofstream(folder_ / "PROG.BAS", std::ios::binary) << "10 PRINT 1\r\n20 X\r\n";
  const struct {
    const char* locale;
    std::string frame;       // the sign-on box's top left corner and its line
    std::string error_mark;  // the listed line with the mark at its end
  } cases[] = {
      {"LC_ALL=C.UTF-8", "\u2554\u2550", "00020 X\u00A2\r\n"},
      {"LC_ALL=C", "\xC9\xCD", "00020 X\x9B\r\n"},
  };
  for (const auto& c : cases) {
    const ProcessOutcome outcome = torvik({"PROG", "OUT"}, {c.locale});
    EXPECT_EQ(outcome.status, 1) << c.locale << ": " << outcome.stderr_text;
    EXPECT_EQ(outcome.stdout_text.substr(0, c.frame.size()), c.frame) << c.locale;
    EXPECT_NE(outcome.stdout_text.find("\r\nCompiling...\r\n"), std::string::npos) << c.locale;
    EXPECT_NE(outcome.stdout_text.find(c.error_mark), std::string::npos) << c.locale << ": " << outcome.stdout_text;
  }
}

}  // namespace
