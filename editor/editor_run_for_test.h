// Runs the development system headless with the Editor linked in, as torvik does: the
// start-up enters the Editor after the sign-on (the first key of a script ends the
// sign-on wait and is dropped).
#pragma once

#include <string>
#include <vector>

#include "editor/editor.h"
#include "workspace/workspace_run_for_test.h"

namespace torvik::editor::testing {

using workspace::testing::WorkspaceRun;

inline WorkspaceRun run_editor(const std::string& keys, const std::vector<std::string>& args = {},
                               pc::MachineConfig config = {}) {
  workspace::editor_link().enter_editor = enter_editor;
  WorkspaceRun run = workspace::testing::run_workspace(keys, args, config);
  workspace::editor_link() = {};
  return run;
}

}  // namespace torvik::editor::testing
