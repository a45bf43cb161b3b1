// The development system's Workspace: start-up, the ready loop with its direct-mode
// commands, the memory report and the function keys. Its console, line editor, keys
// and screen modes are the run-time library's routines, run inside the emulated PC.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"
#include "workspace/command_line.h"
#include "workspace/pc/workspace_pc.h"
#include "workspace/rescue_program.h"

namespace torvik::workspace {

class Workspace {
 public:
  // How the ready entry enters the Editor: the Editor itself, or (the Editor's feel
  // benchmark) the Editor with its redraws counted.
  using EditorEntry = std::function<editor::EditorExit(WorkspacePc&)>;
  explicit Workspace(EditorEntry enter_editor = editor::enter_editor) : enter_editor_(std::move(enter_editor)) {}

  // Puts the development system into the machine with `args` as its command tail and
  // the options `saved` (those CSAVE left in the executable); when the machine runs, the
  // Workspace starts. Returns an error for the user, or "".
  std::string load(pc::Machine& machine, const std::vector<std::string>& args, const SavedOptions& saved = {});

  // Whether a command line means the one-step compile (two names): it runs headless,
  // with DOS standard output on the host's.
  static bool is_one_step(const std::vector<std::string>& args);
  // What is wrong with a command line (a name too long), or "": refused before the PC starts.
  static std::string command_line_error(const std::vector<std::string>& args);
  // After a run the user ended from outside: the program in memory written to a new file
  // of `folder` (rescue_program.h), or nothing.
  std::optional<std::filesystem::path> rescue_program(const std::filesystem::path& folder) {
    return workspace::rescue_program(pc_, folder);
  }

 private:
  enum class Next { kReadyEntry, kReadAgain };

  // startup.cpp
  void start();
  void start_up();
  void sign_on_wait();
  void print_text_sign_on();
  void show_interactive_sign_on();
  void leave(std::uint8_t exit_code);
  void restore_start_screen_and_leave();
  // ready_loop.cpp
  [[noreturn]] void ready_entry_loop();
  void enter_editor();
  Next read_and_run_line();
  Next run_command(std::string_view line);
  // function_keys.cpp
  void install_function_keys();
  void function_key_pressed();
  void key_command(std::string_view argument);
  void key_line_on();
  void key_line_off();
  void draw_key_line();
  void clear_key_row();
  void make_room_on_key_row();
  std::string key_text(unsigned slot);
  void set_key_text(unsigned slot, std::string_view text);
  void list_key_texts();
  bool key_line_shown();

  // BIOS cursor of the visible page: row, column.
  std::pair<std::uint8_t, std::uint8_t> cursor();
  void set_cursor(std::uint8_t row, std::uint8_t column);

  WorkspacePc pc_;
  EditorEntry enter_editor_;
};

}  // namespace torvik::workspace
