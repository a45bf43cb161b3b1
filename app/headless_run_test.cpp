// torvik run headless on small .COM programs, as users and tests run it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/testing/run_process.h"
#include "frontend/testing/png_reader.h"
#include "platform/devices/video/font_data.h"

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

TEST_F(HeadlessRun, ScreenshotOfATextScreen) {
  const ProcessOutcome outcome = torvik({"--virtual-time", "--keys", "hi{Esc}", "--screenshot",
                                         (folder_ / "screen.png").string(), "--exec", program("KEYS.COM")});
  EXPECT_EQ(outcome.status, 2) << outcome.stderr_text;
  const pc::ScreenPicture picture = frontend::testing::read_png(folder_ / "screen.png");
  ASSERT_EQ(picture.width, 720);  // 80 x 25 cells of 9 x 16 dots
  ASSERT_EQ(picture.height, 400);
  // "hi" in light grey on black, from the VGA's 8x16 font; the ninth dot is blank.
  for (int column = 0; column < 2; ++column)
    for (int line = 0; line < 16; ++line)
      for (int x = 0; x < 9; ++x) {
        const uint8_t bits = pc::kFont8x16[size_t("hi"[column]) * 16 + size_t(line)];
        const bool on = x < 8 && (bits & (0x80 >> x));
        EXPECT_EQ(picture.at(column * 9 + x, line), on ? 0xAAAAAAu : 0u) << column << ": " << x << "," << line;
      }
}

TEST_F(HeadlessRun, ScreenshotOfAGraphicsMode) {
  const ProcessOutcome outcome =
      torvik({"--screenshot", (folder_ / "screen.png").string(), "--exec", program("DRAW13.COM")});
  EXPECT_EQ(outcome.status, 0) << outcome.stderr_text;
  const pc::ScreenPicture picture = frontend::testing::read_png(folder_ / "screen.png");
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 200);
  EXPECT_EQ(picture.at(0, 0), 0xAA0000u);
  EXPECT_EQ(picture.at(1, 0), 0x000000u);
  EXPECT_EQ(picture.at(2, 0), 0xFF00FFu);
  EXPECT_EQ(picture.at(1, 1), 0xFFFF55u);
  EXPECT_EQ(picture.at(319, 199), 0x000000u);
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
      {{"--trace", "/nonexistent/trace.txt", "--exec", program("TRACE.COM")}, 2, "cannot be written"},
      {{"--trace", "/dev/full", "--exec", program("TRACE.COM")}, 2, "could not be written in full"},
      // Screen files are checked before the run: it would have ended otherwise (status 125).
      {{"--screen-text", "/nonexistent/s.txt", "--exec", program("HALT.COM")},
       2,
       "--screen-text /nonexistent/s.txt: no such folder"},
      {{"--screen-raw", "/tmp", "--exec", program("HALT.COM")}, 2, "--screen-raw /tmp: not a file name"},
      {{"--screenshot", "/nonexistent/s.png", "--exec", program("HALT.COM")},
       2,
       "--screenshot /nonexistent/s.png: no such folder"},
  };
  for (const Case& c : cases) {
    const ProcessOutcome outcome = torvik(c.args);
    EXPECT_EQ(outcome.status, c.status) << c.args.back() << ": " << outcome.stderr_text;
    EXPECT_NE(outcome.stderr_text.find(c.message), std::string::npos) << outcome.stderr_text;
    EXPECT_EQ(std::count(outcome.stderr_text.begin(), outcome.stderr_text.end(), '\n'), 1) << outcome.stderr_text;
  }
}

TEST_F(HeadlessRun, TraceShowsEachInstructionOfTheRangeWithTheRegistersBeforeIt) {
  const fs::path trace = folder_ / "trace.txt";
  const ProcessOutcome outcome =
      torvik({"--trace", trace.string(), "--trace-range", "0100-01FF", "--exec", program("TRACE.COM")});
  EXPECT_EQ(outcome.status, 7) << outcome.stderr_text;
  std::istringstream text(read_file(trace));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  const std::vector<std::string> instructions = {
      "0100  B8 34 12                 MOV AX,1234", "0103  89 C3                    MOV BX,AX",
      "0105  43                       INC BX",      "0106  B8 07 4C                 MOV AX,4C07",
      "0109  CD 21                    INT 21",
  };
  ASSERT_GE(lines.size(), instructions.size()) << read_file(trace);
  const std::string program_segment = lines[0].substr(0, 4);  // where DOS loaded it: the PSP's
  for (size_t i = 0; i < instructions.size(); ++i) {
    EXPECT_EQ(lines[i].substr(0, 5), program_segment + ":") << lines[i];
    EXPECT_EQ(lines[i].substr(5, instructions[i].size()), instructions[i]) << lines[i];
    EXPECT_NE(lines[i].find("DS=" + program_segment + " ES=" + program_segment), std::string::npos) << lines[i];
  }
  // The rest is DOS's way out, in ROM at offsets of the range too.
  for (size_t i = instructions.size(); i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, 5), "F000:") << lines[i];
  EXPECT_NE(lines[1].find("AX=1234 BX=0000"), std::string::npos) << lines[1];
  EXPECT_NE(lines[3].find("AX=1234 BX=1235"), std::string::npos) << lines[3];
}

TEST_F(HeadlessRun, TraceOfTheFirstInstructionsOnly) {
  const fs::path trace = folder_ / "trace.txt";
  const ProcessOutcome outcome =
      torvik({"--trace", trace.string(), "--trace-first", "2", "--exec", program("TRACE.COM")});
  EXPECT_EQ(outcome.status, 7) << outcome.stderr_text;
  const std::string text = read_file(trace);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_NE(text.find("MOV BX,AX"), std::string::npos) << text;
}

TEST_F(HeadlessRun, NameTooLongIsRefusedOnStandardErrorWithStatusOne) {
  const std::string name(81, 'A');
  for (const std::vector<std::string>& args : {std::vector<std::string>{name}, {name, "OUT"}, {"P", name}}) {
    const ProcessOutcome outcome = torvik(args);
    EXPECT_EQ(outcome.status, 1) << outcome.stderr_text;
    EXPECT_NE(outcome.stderr_text.find("File name too long"), std::string::npos) << outcome.stderr_text;
  }
}

// Words of the development environment's command line are host paths, turned into the
// DOS paths of drive C; only a slash and a letter make a switch.
TEST_F(HeadlessRun, HostPathsOnTheCommandLineNameFilesOfDriveC) {
  fs::create_directories(folder_ / "src");
  std::ofstream(folder_ / "src" / "prog.bas", std::ios::binary) << "10 PRINT 1\r\n";
  std::ofstream(folder_ / "MANYLINES.BAS", std::ios::binary) << "10 PRINT 2\r\n";
  const struct {
    std::vector<std::string> args;
    const char* made;
  } cases[] = {
      {{"src/prog.bas", "src/out"}, "src/OUT.COM"},
      {{"MANYLINES.BAS", "OUT"}, "OUT.COM"},
      {{(folder_ / "MANYLINES").string(), "CHAINED", "/C"}, "CHAINED.CHN"},
  };
  for (const auto& c : cases) {
    const ProcessOutcome outcome = torvik(c.args);
    EXPECT_EQ(outcome.status, 0) << c.args[0] << ": " << outcome.stdout_text << outcome.stderr_text;
    EXPECT_TRUE(fs::exists(folder_ / c.made)) << c.made;
  }
  const ProcessOutcome outside = torvik({"../X.BAS", "O"});
  EXPECT_EQ(outside.status, 2);
  EXPECT_NE(outside.stderr_text.find("../X.BAS lies outside drive C"), std::string::npos) << outside.stderr_text;
  EXPECT_NE(outside.stderr_text.find("--drive-c"), std::string::npos) << outside.stderr_text;
  EXPECT_EQ(std::count(outside.stderr_text.begin(), outside.stderr_text.end(), '\n'), 1) << outside.stderr_text;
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

// To a file or a pipe DOS standard output keeps its control bytes; only a terminal sees
// them as the PC's glyphs (frontend::terminal_text).
TEST_F(HeadlessRun, OneStepOutputToAFileKeepsControlBytes) {
  std::ofstream(folder_ / "PROG.BAS", std::ios::binary) << "10 X \x1B]0;T\x07\r\n";
  for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
    const ProcessOutcome outcome = torvik({"PROG", "OUT"}, {locale});
    EXPECT_EQ(outcome.status, 1) << locale << ": " << outcome.stderr_text;
    EXPECT_NE(outcome.stdout_text.find("00010 X \x1B]0;T\x07"), std::string::npos)
        << locale << ": " << outcome.stdout_text;
  }
}

}  // namespace
