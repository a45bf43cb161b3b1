// LIST and LLIST over the program text: the "*" and "+" options, the line range, and
// each line with its number column and the indentation of its block.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "program/lister.h"
#include "program/program_text.h"

namespace torvik::program {

enum class ListProgramResult { kDone, kBadRange, kAbandoned };

// The leading options of the argument, each after optional blanks: "*" toggles keyword
// marking, "+" turns the numbers off. `argument` is left where the range begins.
ListOptions parse_list_options(std::string_view& argument);

// `print_line` gets each listed line (0xFF bytes toggle intensity when marking is on) and
// returns false to abandon the listing (Ctrl-C). The internal numbers of unnumbered lines
// must be fresh, as they are before every command.
ListProgramResult list_program(const ProgramText& text, std::string_view argument,
                               const std::function<bool(std::string_view)>& print_line);

}  // namespace torvik::program
