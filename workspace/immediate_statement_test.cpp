// Lines typed at the ready prompt compiled and run at once, as torvik runs them.
#include "workspace/testing/workspace_run.h"

namespace torvik::workspace::testing {
namespace {

TEST(ImmediateStatement, RunsAtOnceWithFreshVariablesAndRefusesLineReferences) {
  const auto run = run_at_ready_prompt(
      "PRINT 2+2{Enter}X=5:PRINT X{Enter}PRINT X{Enter}GOTO 10{Enter}GOSUB \"A\"{Enter}"
      "PRINT -7;3{Enter}");
  EXPECT_EQ(run.result.end, pc::Machine::RunEnd::kInputExhausted);
  expect_rows(run, {
                       "Torvik-PC Ready",
                       "PRINT 2+2",
                       " 4",
                       "Torvik-PC Ready",
                       "X=5:PRINT X",
                       " 5",
                       "Torvik-PC Ready",
                       "PRINT X",
                       " 0",  // a new compilation: X starts again at 0
                       "Torvik-PC Ready",
                       "GOTO 10",
                       "Bad Line Number!",  // in place of the prompt
                       "GOSUB \"A\"",
                       "Bad Line Number!",
                       "PRINT -7;3",
                       "-7  3",
                       "Torvik-PC Ready",
                   });
  EXPECT_EQ(run.rows[24], workspace::testing::kDefaultKeyLine);  // back on at the prompt
}

TEST(ImmediateStatement, CompileErrorIsPrintedWithItsStatementNumber) {
  const auto run = run_at_ready_prompt("PRINT 1:X=1 Y=2{Enter}PRINT 3{Enter}");
  expect_rows(run, {
                       "Torvik-PC Ready",
                       "PRINT 1:X=1 Y=2",
                       "",
                       "':' Expected Error in Stmt 2",
                       "Torvik-PC Ready",  // nothing of the line ran
                       "PRINT 3",
                       " 3",
                       "Torvik-PC Ready",
                   });
}

}  // namespace
}  // namespace torvik::workspace::testing
