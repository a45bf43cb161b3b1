// The program in memory written out when the user ends torvik from outside (three
// Ctrl-\ while a compiled program runs that never stops): no work is lost with it.
#pragma once

#include <filesystem>
#include <optional>

#include "workspace/pc/workspace_pc.h"

namespace torvik::workspace {

// Writes the program text as SAVE* writes it (numbered text lines, CR LF) into a new file
// RESCUE.BAS of `folder` (RESCUE1.BAS ... RESCUE9.BAS when that name is taken; an existing
// file or link is never written through). Returns the file written; nothing when the
// program is empty or no name is free.
std::optional<std::filesystem::path> rescue_program(WorkspacePc& pc, const std::filesystem::path& folder);

}  // namespace torvik::workspace
