// Runs the development system headless as torvik does, with the Editor and the compiler
// linked in: the start-up enters the Editor after the sign-on (the first key of a script
// ends the sign-on wait and is dropped).
#pragma once

#include <string>
#include <vector>

#include "compiler/compiler_entries.h"
#include "editor/editor.h"
#include "workspace/compiler_link.h"
#include "workspace/workspace_run_for_test.h"

namespace torvik::editor::testing {

using workspace::testing::WorkspaceRun;

inline WorkspaceRun run_editor(const std::string& keys, const std::vector<std::string>& args = {},
                               pc::MachineConfig config = {}) {
  workspace::editor_link().enter_editor = enter_editor;
  workspace::compiler_link() = compiler::compiler_entries();
  WorkspaceRun run = workspace::testing::run_workspace(keys, args, config);
  workspace::editor_link() = {};
  workspace::compiler_link() = {};
  return run;
}

}  // namespace torvik::editor::testing
