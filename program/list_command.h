// LIST and LLIST at the ready prompt: the program on the screen or the printer, line by
// line through the LIST line printer, with the pause and Ctrl-C of the keyboard check
// after each line.
#pragma once

#include <string_view>

#include "program/program_text.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::program {

// The argument: "*" and "+" options, then a line range. A range that cannot be read
// lists nothing and prints "Illegal line range". Output goes back to the screen after.
void list_command(workspace::WorkspacePc& pc, ProgramText text, std::string_view argument, bool to_printer);

}  // namespace torvik::program
