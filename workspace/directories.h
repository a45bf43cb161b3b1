// The ready prompt's CHDIR and PATH, through the run-time library's directory routines
// in the emulated PC (DOS 3Bh and 47h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "workspace/pc/workspace_pc.h"

namespace torvik::workspace {

// Makes `path` the current directory; false when DOS refuses it (an empty path too).
// A path longer than the string accumulator holds is refused without asking DOS.
bool change_directory(WorkspacePc& pc, std::string_view path);

// The current directory of the current drive as DOS gives it, without drive and
// leading "\" ("" at the root); none when DOS cannot tell.
std::optional<std::string> current_directory(WorkspacePc& pc);

}  // namespace torvik::workspace
