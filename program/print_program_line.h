// The LIST line printer, and PrintProgramLine: one line of the program printed as LIST
// prints it, for the compiler's error report.
#pragma once

#include <string_view>

#include "program/lister.h"
#include "program/program_text.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::program {

// Continuation lines of a listed line that wraps start at this column.
inline constexpr std::uint8_t kListWrapColumn = 6;

// Prints `text` and a newline through the console, wrapping at kListWrapColumn. With
// `toggles`, each 0xFF byte toggles the intensity bit of the text attribute instead of
// being printed (the keyword marking and the error mark).
void print_list_line(workspace::WorkspacePc& pc, std::string_view text, bool toggles);

// Lists the program line `line` (its number and chain), leading blanks removed, and
// prints it through the LIST line printer. Plain marking becomes keyword marking; the
// error report asks for marker printing with a mark position instead. Prints nothing
// and returns false when the program holds no such line.
bool print_program_line(workspace::WorkspacePc& pc, const ProgramText& text, LineId line, ListOptions options = {});
// The same for the record at `position`.
void print_program_line(workspace::WorkspacePc& pc, const ProgramText& text, std::uint16_t position,
                        ListOptions options = {});

}  // namespace torvik::program
