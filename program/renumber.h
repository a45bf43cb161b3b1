// RENUM and UNNUM: whole-program rewrites of the line numbers and of the line-number
// references in the tokenized bodies. Both use each record's code address as scratch
// space (it is free outside a compilation), change no record's size and clear the
// CompileMode, so the next RUN compiles again.
#pragma once

#include <string_view>

#include "program/program_text.h"

namespace torvik::program {

// RENUM [*][new][,first[,step]] ("-" may stand for ","): the numbered lines from `first`
// on get the numbers new, new + step, ...; with "*" so do the unnumbered lines from the
// first renumbered line on, which become numbered. Every reference to a renumbered line
// follows it. False, with every line number as it was, when the argument is not a range,
// first is above new, the step is 0 for a second line, a number would pass 65534, or "*"
// finds an unnumbered line before the first renumbered one: the Editor shows message 12.
bool renumber(ProgramText& text, workspace::WorkspaceData data, std::string_view argument);

// UNNUM: every line that no reference names becomes unnumbered (labels are no
// references); the internal numbers are refreshed.
void unnumber(ProgramText& text, workspace::WorkspaceData data);

}  // namespace torvik::program
