// torvik with two names on the command line: the one-step mode, which never opens the
// terminal and writes what the development system prints to its standard output.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/run_process.h"

namespace {

namespace fs = std::filesystem;

// Runs torvik with its standard input, output and error not a terminal, in a locale that
// is not UTF-8, so that its output is the PC's own bytes.
testing_support::ProcessOutcome run_torvik(std::vector<std::string> args, const fs::path& folder) {
  args.insert(args.begin(), {TORVIK_EXECUTABLE, "--virtual-time", "--drive-c", folder.string()});
  return testing_support::run_process(std::move(args), folder, {"LC_ALL=C"});
}

TEST(OneStep, PrintsToStandardOutputAndFailsWithoutTheFile) {
  const fs::path folder = fs::temp_directory_path() / ("torvik-one-step-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const testing_support::ProcessOutcome outcome = run_torvik({"PROG", "OUT", "/C"}, folder);
  fs::remove_all(folder);
  EXPECT_EQ(outcome.status, 1);
  // The sign-on box in the PC's character set, then the load and the DOS error's text.
  const std::string edge(34, '\xCD');
  EXPECT_EQ(outcome.stdout_text,
            "\xC9" + edge + "\xBB\r\n"
            "\xBA    Torvik-PC  Basic Compiler.    \xBA\r\n"
            "\xBA   (16 Bit BINARY+8087 version)   \xBA\r\n"
            "\xBA       Torvik-PC developers       \xBA\r\n"
            "\xBA  Version 0.5, 22 December 2026   \xBA\r\n"
            "\xC8" + edge + "\xBC\r\n"
            "Loading PROG.BAS\r\n"
            "File Not Found Error\r\n");
}

}  // namespace
