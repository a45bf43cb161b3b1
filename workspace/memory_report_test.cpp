// MEM at the ready prompt.
#include "workspace/testing/workspace_run.h"

namespace torvik::workspace::testing {
namespace {

TEST(MemoryReport, RightAfterStartUpTypedAndFromF8) {
  const WorkspaceRun run = run_at_ready_prompt("MEMORY{Enter}{F8}");
  const std::vector<std::string> report = {
      "00006  Text",    // the empty line the Editor gives an empty program
      "63378  Memory",  // TextLimit FFFFh (64 KB or more free) less TextEnd 86Dh, the end record's last byte
      "00000  Object",      "00000  Buffer and Integer size", "00000  BIN size",
      "00000  String size", "00000k BIN/String array size",
      "00569k Available",  // 640 KB less what lies below the program text
  };
  // MEMORY runs MEM; F8 types MEM and Enter.
  std::vector<std::string> expected = {"Torvik-PC Ready", "MEMORY"};
  expected.insert(expected.end(), report.begin(), report.end());
  expected.insert(expected.end(), {"Torvik-PC Ready", "MEM"});
  expected.insert(expected.end(), report.begin(), report.end());
  expected.push_back("Torvik-PC Ready");
  expected.push_back("");
  expect_rows(run, expected);
}

}  // namespace
}  // namespace torvik::workspace::testing
