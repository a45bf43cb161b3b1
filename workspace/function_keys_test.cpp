// KEY, the function keys typing their texts, and the key line on row 24.
#include "workspace/testing/workspace_run.h"

namespace torvik::workspace::testing {
namespace {

TEST(FunctionKeys, KeyCommandForms) {
  const WorkspaceRun typed = run_at_ready_prompt(
      "KEY 1, \"LIST{Enter}{F1}{Enter}KEY 2=NEW{Enter}{F2}{Enter}"
      "KEY 3,PRINT 1+2+3+4+5+6{Enter}{F3}{Enter}KEY 4 LIST{Enter}");
  expect_rows(typed, {
                         "Torvik-PC Ready",
                         "KEY 1, \"LIST",
                         "Torvik-PC Ready",
                         "LIST",
                         "",  // the empty line the Editor gives an empty program
                         "Torvik-PC Ready",
                         "KEY 2=NEW",
                         "Torvik-PC Ready",
                         "NEW",
                         "Only allowed in the Editor.",
                         "Torvik-PC Ready",
                         "KEY 3,PRINT 1+2+3+4+5+6",
                         "Torvik-PC Ready",
                         "PRINT 1+2+3+4+5",  // fifteen characters are kept
                         " 15",
                         "Torvik-PC Ready",
                         "KEY 4 LIST",  // neither "," nor "=": nothing changes
                         "Torvik-PC Ready",
                         "",
                     });
  EXPECT_EQ(typed.rows[24], "1LIST   2NEW    3PRINT 14PEEKWOR5       6       7QUIT   8MEM←   9KEY    0EDITOR←");

  // A text in quotes ends at the closing quote; ESC typed in a text stores a CR.
  const WorkspaceRun listed =
      run_at_ready_prompt("KEY 0,\"RUN\" more{Enter}KEY 5 = X{Esc}Y{Enter}KEY LIST{Enter}KEY LIST{Enter}");
  // Two listings scroll rows 0-23 only: the key line stays, with the new texts.
  const std::vector<std::string> listing = {"F1  = PRINT", "F2  = HEX$(", "F3  = BIN$(", "F4  = PEEKWOR",
                                            "F5  = X←Y",   "F6  =",       "F7  = QUIT",  "F8  = MEM←",
                                            "F9  = KEY",   "F10 = RUN"};
  std::vector<std::string> expected = listing;
  expected.insert(expected.end(), {"Torvik-PC Ready", "KEY LIST"});
  expected.insert(expected.end(), listing.begin(), listing.end());
  expected.insert(expected.end(), {"Torvik-PC Ready", ""});
  expect_rows(listed, expected);
  EXPECT_EQ(listed.rows[24], "1PRINT  2HEX$(  3BIN$(  4PEEKWOR5X←Y    6       7QUIT   8MEM←   9KEY    0RUN");
}

TEST(FunctionKeys, KeyListShowsSevenCharactersAndCarriageReturnsAsArrows) {
  const WorkspaceRun run = run_at_ready_prompt("KEY LIST{Enter}");
  expect_rows(run, {"Torvik-PC Ready", "KEY LIST", "F1  = PRINT", "F2  = HEX$(", "F3  = BIN$(", "F4  = PEEKWOR",
                    "F5  =", "F6  =", "F7  = QUIT", "F8  = MEM←", "F9  = KEY", "F10 = EDITOR←", "Torvik-PC Ready"});
}

}  // namespace
}  // namespace torvik::workspace::testing
