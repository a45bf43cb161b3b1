// The command table, and the commands that leave the Editor or only show a window.
#include "editor/commands.h"

#include <array>

#include "editor/command_handlers.h"
#include "editor/help_text.h"
#include "editor/info_window.h"
#include "workspace/pc/memory_report.h"

namespace torvik::editor {

namespace {

// MEMORY's box, cleared whole; the report prints inside its edges, from its second row.
constexpr WindowRect kMemoryBox = {5, 24, 14, 56};
constexpr WindowRect kMemoryWindow = {6, 25, 14, 56};
constexpr std::uint8_t kMemoryFirstRow = 7;

Step command(Editor& editor, std::string_view) {
  editor.state().set_insert_mode(false);
  show_status(editor);
  return Step::kReadyLoop;
}

Step quit(Editor&, std::string_view) { return Step::kQuit; }

Step memory(Editor& editor, std::string_view) {
  clear_info_area(editor, kMemoryBox);
  set_console_window(editor, kMemoryWindow);
  editor.screen().place_cursor(kMemoryFirstRow, kMemoryWindow.left);
  editor.pc().data().set(runtime::field::printColumn, kMemoryWindow.left);
  workspace::print_memory_report(editor.pc());
  close_info_window(editor);
  return Step::kSettle;
}

Step help(Editor& editor, std::string_view) {
  open_info_window(editor);
  editor.pc().print(help_text());
  close_info_window(editor);
  return Step::kSettle;
}

constexpr std::array<Command, 25> kCommands = {{
    {"LOAD", handler::load},
    {"QUIT", quit},
    {"COMMAND", command},
    {"INSERT", handler::insert},
    {"NEW", handler::new_program},
    {"SAVE", handler::save},
    {"LSAVE", handler::lsave},
    {"NAME", handler::name},
    {"RUN", handler::run},
    {"COMPILE", handler::compile},
    {"LCOMPILE", handler::lcompile},
    {"RENUM", handler::renum},
    {"UNNUM", handler::unnum},
    {"CONFIG", handler::config},
    {"CSAVE", handler::csave},
    {"LLIST", handler::llist},
    {"MEMORY", memory},
    {"DIR", handler::dir},
    {"PATH", handler::path},
    {"KILL", handler::kill},
    {"CHDIR", handler::chdir},
    {"MKDIR", handler::mkdir},
    {"RMDIR", handler::rmdir},
    {"HELP", help},
    {"SHELL", handler::shell},
}};

}  // namespace

std::span<const Command> command_table() { return kCommands; }

}  // namespace torvik::editor
