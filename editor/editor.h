// The full-screen Editor over the program in memory: EnterEditor (a fresh start or a
// resume), and the command loop with its settle step and key step. Every key goes to the
// key tables of the two modes (key_dispatch.h); a command leaves the loop with the Step
// its handler returns.
#pragma once

#include <cstdint>

#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "program/program_text.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::editor {

// Where the Editor hands control when it leaves: COMMAND goes to the ready loop, QUIT
// ends the development system.
enum class EditorExit : std::uint8_t { kReadyLoop, kQuit };

// Where the command loop goes after a key or a command.
enum class Step : std::uint8_t {
  kKeyStep,     // the next key (every key handler)
  kSettle,      // the settle step, then the next key (after a typed command)
  kFreshStart,  // start the Editor afresh (NEW, CONFIG)
  kResume,      // resume: recount the lines, redraw (LOAD, after RUN and the compiles)
  kReadyLoop,   // leave for the ready loop (COMMAND)
  kQuit,        // leave the development system (QUIT)
};

class Editor {
 public:
  explicit Editor(workspace::WorkspacePc& pc);

  // EnterEditor: a fresh start unless keepEditorState is set (then it is cleared and the
  // Editor resumes); returns only when a command leaves the Editor.
  EditorExit enter();

  workspace::WorkspacePc& pc() { return *pc_; }
  EditorState& state() { return state_; }
  const EditorState& state() const { return state_; }
  program::ProgramText& text() { return text_; }
  Screen& screen() { return screen_; }

  // The keyboard through the library's BIOS key service: the next key's code (scan code
  // times 256 plus character), waiting for it; whether one is waiting, leaving it there.
  std::uint16_t wait_key();
  bool key_waiting();

  // RUN, COMPILE and LCOMPILE: the Editor's state is kept, the program is compiled with
  // `compile_mode` (and run, when it asks so: the compiler sounds the two tones and waits
  // for a key afterwards); the Editor then resumes, on the failing line and column after a
  // compile error.
  Step compile(std::uint8_t compile_mode);

  // Text-area redraws done so far (the feel benchmark prints it).
  unsigned long redraw_count() const { return redraws_; }
  void count_redraw() { ++redraws_; }

 private:
  void fresh_start();
  void resume();
  void settle_step();
  Step key_step();
  void choose_palette();
  void clear_frame_rows();

  workspace::WorkspacePc* pc_;
  EditorState state_;
  program::ProgramText text_;
  Screen screen_;
  unsigned long redraws_ = 0;
};

// EnterEditor as the Workspace's ready entry calls it.
EditorExit enter_editor(workspace::WorkspacePc& pc);

}  // namespace torvik::editor
