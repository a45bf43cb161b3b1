// The handlers of the command table (commands.h), one per command word, by group.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/editor.h"

namespace torvik::editor::handler {

// file_commands.cpp: the program's files.
Step load(Editor& editor, std::string_view argument);
Step insert(Editor& editor, std::string_view argument);
Step name(Editor& editor, std::string_view argument);
Step new_program(Editor& editor, std::string_view argument);
Step save(Editor& editor, std::string_view argument);
Step lsave(Editor& editor, std::string_view argument);

// program_commands.cpp: compiling, renumbering and printing the program.
Step run(Editor& editor, std::string_view argument);
Step compile(Editor& editor, std::string_view argument);
Step lcompile(Editor& editor, std::string_view argument);
Step renum(Editor& editor, std::string_view argument);
Step unnum(Editor& editor, std::string_view argument);
Step llist(Editor& editor, std::string_view argument);

// dos_commands.cpp: files and directories on the disk.
Step dir(Editor& editor, std::string_view argument);
Step path(Editor& editor, std::string_view argument);
Step kill(Editor& editor, std::string_view argument);
Step chdir(Editor& editor, std::string_view argument);
Step mkdir(Editor& editor, std::string_view argument);
Step rmdir(Editor& editor, std::string_view argument);
// SHELL: the command interpreter's prompt until EXIT, then the Editor again.
Step shell(Editor& editor, std::string_view argument);

// system_commands.cpp: the configuration screen and the saved system.
Step config(Editor& editor, std::string_view argument);
Step csave(Editor& editor, std::string_view argument);

// The DOS error code that a routine handed back (0: a write that did not complete)
// becomes the library's file-error text in the second string buffer, shown as message 255.
void show_dos_error(Editor& editor, std::uint8_t dos_error);

}  // namespace torvik::editor::handler
