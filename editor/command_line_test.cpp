// The command line: which typed texts name which command and argument, and what the
// command line and the message area show after a command.
#include "editor/command_line.h"

#include <gtest/gtest.h>

#include "workspace/testing/workspace_run.h"

namespace torvik::editor {
namespace {

using workspace::testing::run_workspace;

TEST(CommandLine, WholeWordsAndBlankFreeArguments) {
  const struct {
    std::string_view typed;
    std::string_view word;  // "" when no command matches
    std::string_view argument;
  } cases[] = {
      {"load prog", "LOAD", "prog"},
      {"LOAD*", "LOAD", "*"},
      {"   Run * out ", "RUN", "*out"},
      {"RUN*", "RUN", "*"},
      {"help2", "HELP", "2"},
      {"dir  *. bas", "DIR", "*.bas"},
      {"Lsave* part", "LSAVE", "*part"},
      {"LOADER", "", ""},
      {"HELPX", "", ""},
      {"QUI", "", ""},    // a prefix is no match
      {"*LOAD", "", ""},  // the word starts after the blanks only
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_command_line(c.typed);
    if (c.word.empty()) {
      EXPECT_FALSE(parsed) << c.typed;
      continue;
    }
    ASSERT_TRUE(parsed) << c.typed;
    EXPECT_EQ(parsed->command->word, c.word) << c.typed;
    EXPECT_EQ(parsed->argument, c.argument) << c.typed;
  }
}

// The Editor's twenty-four words, and SHELL after them.
TEST(CommandLine, TableHoldsTheTwentyFourWordsInOrderThenShell) {
  std::string words;
  for (const Command& command : command_table()) words += std::string(command.word) + " ";
  EXPECT_EQ(words,
            "LOAD QUIT COMMAND INSERT NEW SAVE LSAVE NAME RUN COMPILE LCOMPILE RENUM UNNUM CONFIG CSAVE LLIST "
            "MEMORY DIR PATH KILL CHDIR MKDIR RMDIR HELP SHELL ");
}

TEST(CommandLine, BlankLineDoesNothing) {
  const auto run = run_workspace("    {Enter}");
  EXPECT_EQ(run.rows[22], "");
  EXPECT_EQ(run.rows[23].substr(0, 57), std::string(57, ' '));
}

TEST(CommandLine, UnknownWordKeepsTheTextWithTheCursorAtItsEnd) {
  const auto unknown = run_workspace(" HELPX{Enter}");
  EXPECT_EQ(unknown.rows[22], "HELPX");
  EXPECT_EQ(unknown.rows[23].substr(0, 15), "Unknown command");
  // The cursor stands after the text: what is typed next goes on from there.
  const auto corrected = run_workspace(" NAM{Enter}E X{Enter}");
  EXPECT_EQ(corrected.rows[24], "X.BAS");
  EXPECT_EQ(corrected.rows[23].substr(0, 15), "Torvik-PC Ready");
}

TEST(CommandLine, SuccessClearsTheLineAndShowsTheRestingMessage) {
  const auto run = run_workspace(" unnum{Enter}");
  EXPECT_EQ(run.rows[22], "");
  EXPECT_EQ(run.rows[23].substr(0, 15), "Torvik-PC Ready");
}

TEST(CommandLine, FileNameRequired) {
  // Load chosen from menu 1 and Enter at once; NAME alone, or with only "*" and "+".
  for (const char* keys : {" {F1}{Enter}", " name{Enter}", " NAME *+{Enter}"}) {
    const auto run = run_workspace(keys);
    EXPECT_EQ(run.rows[23].substr(0, 17), "Filename required") << keys;
  }
}

}  // namespace
}  // namespace torvik::editor
