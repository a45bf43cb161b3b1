// The ready loop: the "Torvik-PC Ready" prompt, a line read with the library's line
// editor, and the direct-mode commands matched by prefix.
#include <array>
#include <cctype>

#include "program/list_command.h"
#include "runtime/runtime_symbols.h"
#include "workspace/directories.h"
#include "workspace/immediate_statement.h"
#include "workspace/pc/memory_report.h"
#include "workspace/workspace.h"

namespace torvik::workspace {
namespace code = runtime::code;
namespace field = runtime::field;

namespace {

constexpr std::uint16_t kLineBuffer = runtime::state::stringAccumulator + 1;
constexpr std::uint16_t kLongestLine = 250;
constexpr std::uint16_t kQuitCursorShape = 0x0707;

enum class Command { kList, kLlist, kEditor, kNew, kRun, kSystem, kQuit, kMem, kChdir, kPath, kKey };

struct CommandName {
  std::string_view name;
  Command command;
};

// Searched in this order; a line runs the first command it begins with.
constexpr std::array<CommandName, 11> kCommands = {{
    {"LIST", Command::kList},
    {"LLIST", Command::kLlist},
    {"EDITOR", Command::kEditor},
    {"NEW", Command::kNew},
    {"RUN", Command::kRun},
    {"SYSTEM", Command::kSystem},
    {"QUIT", Command::kQuit},
    {"MEM", Command::kMem},
    {"CHDIR", Command::kChdir},
    {"PATH", Command::kPath},
    {"KEY", Command::kKey},
}};

bool is_blank(char c) { return c >= 1 && c <= 0x20; }

std::string_view skip_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  return text;
}

bool begins_with(std::string_view line, std::string_view name) {
  if (line.size() < name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(line[i])) != name[i]) return false;
  return true;
}

// The program text as LIST sees it; the free memory figure counts up to the memory DOS gave.
program::ProgramText program_text(WorkspacePc& pc) {
  const std::uint16_t memory_top = pc.code_word(0x0002);
  const std::uint32_t paragraphs = memory_top > pc.data_segment() ? memory_top - pc.data_segment() : 0;
  return program::ProgramText(pc.data(), paragraphs, [&pc] { pc.print("\a"); });
}

// CHDIR p and PATH p; CHDIR alone asks DOS for an empty path, which it refuses. Blanks
// typed after the path are no part of it.
void change_directory_command(WorkspacePc& pc, std::string_view path) {
  while (!path.empty() && is_blank(path.back())) path.remove_suffix(1);
  if (!change_directory(pc, path)) pc.print_line("Path not found");
}

void path_command(WorkspacePc& pc, std::string_view argument) {
  if (!argument.empty()) return change_directory_command(pc, argument);
  const auto directory = current_directory(pc);
  pc.print_line(directory ? "Path = \\" + *directory : "Path not found");
}

}  // namespace

// The Editor owns the screen until COMMAND leaves it for the prompt (QUIT leaves the
// system from inside).
void Workspace::enter_editor() {
  WorkspaceData data = pc_.data();
  if (enter_editor_(pc_) == editor::EditorExit::kQuit) {
    // The Editor's QUIT leaves the cursor on scan lines 7-7, not in its start-up shape.
    data.set(var::startCursorShape, kQuitCursorShape);
    restore_start_screen_and_leave();
  }
  data.set(var::editorActive, std::uint8_t(0));
  data.set(field::textAttribute, std::uint8_t(0x07));
  pc_.call(code::ClearScreen);
  data.set(var::compileMode, std::uint8_t(0));
}

void Workspace::ready_entry_loop() {
  WorkspaceData data = pc_.data();
  for (;;) {
    if (data.get(var::editorActive)) enter_editor();
    data.set(field::outputDevice, std::uint8_t(0));
    data.set(var::compileMode, std::uint8_t(0));
    if (!key_line_shown()) key_line_on();
    pc_.regs().w[pc::AX] = 1;
    pc_.call(code::CursorOnOff);
    if (cursor().second != 0) pc_.new_line();
    pc_.print_line("Torvik-PC Ready");
    while (read_and_run_line() == Next::kReadAgain) {
    }
  }
}

Workspace::Next Workspace::read_and_run_line() {
  WorkspaceData data = pc_.data();
  pc::Registers& r = pc_.regs();
  data.set(var::compileMode, std::uint8_t(0));
  r.w[pc::SI] = kLineBuffer;
  r.w[pc::CX] = kLongestLine;
  pc_.call(code::ReadLinePlain);
  if (pc_.carry()) return Next::kReadAgain;  // Ctrl-C drops the line
  std::string line;
  const std::uint16_t length = std::min<std::uint16_t>(r.w[pc::CX], kLongestLine);
  for (std::uint16_t i = 0; i < length; ++i)
    line += char(data.get(runtime::ByteField{std::uint16_t(kLineBuffer + i)}));
  const std::string_view text = skip_blanks(line);
  if (text.empty()) return Next::kReadAgain;
  return run_command(text);
}

Workspace::Next Workspace::run_command(std::string_view line) {
  for (const CommandName& entry : kCommands) {
    if (!begins_with(line, entry.name)) continue;
    const std::string_view argument = skip_blanks(line.substr(entry.name.size()));
    switch (entry.command) {
      case Command::kList:
      case Command::kLlist:
        program::list_command(pc_, program_text(pc_), argument, entry.command == Command::kLlist);
        break;
      case Command::kEditor:
        pc_.data().set(var::editorActive, std::uint8_t(1));
        key_line_off();
        break;
      case Command::kNew:
      case Command::kRun:
        pc_.print_line("Only allowed in the Editor.");
        break;
      case Command::kSystem:
      case Command::kQuit:
        restore_start_screen_and_leave();
        break;
      case Command::kMem:
        print_memory_report(pc_);
        break;
      case Command::kChdir:
        change_directory_command(pc_, argument);
        break;
      case Command::kPath:
        path_command(pc_, argument);
        break;
      case Command::kKey:
        key_command(argument);
        break;
    }
    return Next::kReadyEntry;
  }
  // Anything else is an immediate statement.
  key_line_off();
  program::ProgramText text = program_text(pc_);
  return run_immediate_statement(pc_, text, line) == AfterImmediate::kReadAgain ? Next::kReadAgain
                                                                                 : Next::kReadyEntry;
}

}  // namespace torvik::workspace
