// The Editor's entry as the Workspace calls it. The Editor's library links the Workspace,
// so the Workspace cannot link the Editor: the application fills this link once at start.
#pragma once

#include <cstdint>
#include <functional>

namespace torvik::workspace {

class WorkspacePc;

// Where the Editor hands control when it leaves: COMMAND goes to the ready loop, QUIT
// ends the development system.
enum class EditorExit : std::uint8_t { kReadyLoop, kQuit };

struct EditorLink {
  // EnterEditor: a fresh start, or a resume when keepEditorState is set.
  std::function<EditorExit(WorkspacePc&)> enter_editor;
};

// The one link of the process; empty until the application sets it.
inline EditorLink& editor_link() {
  static EditorLink link;
  return link;
}

}  // namespace torvik::workspace
