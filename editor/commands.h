// The command table: the 24 command words of the command line and the menus, each with
// its handler. A handler gets the argument (blanks removed) with messageNumber at 10,
// sets the message it wants shown, and returns where the command loop goes: the settle
// step, a resume or fresh start of the Editor, or out of it.
#pragma once

#include <span>
#include <string_view>

#include "editor/editor.h"

namespace torvik::editor {

struct Command {
  std::string_view word;  // in capitals
  Step (*handler)(Editor&, std::string_view argument);
};

// LOAD, QUIT, COMMAND, INSERT, NEW, SAVE, LSAVE, NAME, RUN, COMPILE, LCOMPILE, RENUM,
// UNNUM, CONFIG, CSAVE, LLIST, MEMORY, DIR, PATH, KILL, CHDIR, MKDIR, RMDIR, HELP.
std::span<const Command> command_table();

}  // namespace torvik::editor
