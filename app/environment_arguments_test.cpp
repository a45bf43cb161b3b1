/*
 * Runs environment_arguments against a scratch drive C that holds real files and compares the DOS
 * words or the error it gives back. Where a relative path starts depends on the process's current
 * folder, so a test moves that folder, and the fixture puts it back. One test takes words that
 * translate, the other words that are refused.
 */
#include "app/environment_arguments.h"

#include <gtest/gtest.h>

#include "platform/dos/testing/temp_folder.h"

namespace app {
namespace {

using Words = std::vector<std::string>;

// Drive C is the folder "c" of a scratch folder, with a program in c/src.
class EnvironmentArgumentsTest : public ::testing::Test {
 protected:
  EnvironmentArgumentsTest() {
    tmp.make_folder("c/src");
    tmp.write("c/src/prog.bas", "");
    tmp.write("c/Long Name.bas", "");
  }
  // This body runs before the members are destroyed, so the process has left the scratch folder by
  // the time tmp goes.
  ~EnvironmentArgumentsTest() override { std::filesystem::current_path(started_in); }

  Words words(const Words& host_words) {
    const EnvironmentArguments out = environment_arguments(host_words, pc::dos::DriveC(tmp / "c"));
    EXPECT_EQ(out.error, "");
    return out.words;
  }

  std::filesystem::path started_in = std::filesystem::current_path();
  pc::dos::TempFolder tmp;
};

TEST_F(EnvironmentArgumentsTest, RelativePathsStartInTheCurrentFolderInsideDriveC) {
  std::filesystem::current_path(tmp / "c/src");
  // prog.bas exists and comes back in capitals; nothing is called out yet, so that name keeps the
  // case it was typed in.
  EXPECT_EQ(words({"prog.bas", "out", "/C"}), (Words{"SRC\\PROG.BAS", "SRC\\out", "/C"}));
  EXPECT_EQ(words({"../Long Name.bas", "/w"}), (Words{"LONGNA~1.BAS", "/w"}));
  // Outside drive C they start from its folder.
  std::filesystem::current_path(tmp.path());
  EXPECT_EQ(words({"src/prog.bas", "src/prog", (tmp / "c/Long Name.bas").string()}),
            (Words{"SRC\\PROG.BAS", "SRC\\prog", "LONGNA~1.BAS"}));
}

TEST_F(EnvironmentArgumentsTest, WordsThatDosCannotReachAreRefused) {
  const struct {
    const char* word;
    const char* error;
  } cases[] = {
      {"../X.BAS", "../X.BAS lies outside drive C ("},
      {"/C/", "/C/: no such folder"},  // a slash and more than a letter: a path
      {"src/new file.bas", "src/new file.bas: not a name DOS can use"},
      {"nowhere/prog.bas", "nowhere/prog.bas: no such folder"},
  };
  for (const auto& c : cases) {
    // The good first word shows that a bad one later in the list still sets the error.
    const EnvironmentArguments out = environment_arguments({"src/prog.bas", c.word}, pc::dos::DriveC(tmp / "c"));
    EXPECT_EQ(out.error.substr(0, std::string(c.error).size()), c.error);
  }
  EXPECT_NE(environment_arguments({"../X.BAS"}, pc::dos::DriveC(tmp / "c")).error.find("--drive-c"), std::string::npos);
}

}  // namespace
}  // namespace app
