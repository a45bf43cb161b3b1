// CSAVE: a runnable copy of the development system, with the options as they are now
// saved in it (saved_options_block.h), so that the copy starts with them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "workspace/pc/workspace_pc.h"

namespace torvik::workspace {

// The running executable, which the copy is made from.
inline const std::filesystem::path kOwnExecutable = "/proc/self/exe";

// The name with its extension replaced by ".COM", or ".COM" added.
std::string system_file_name(std::string_view name);

// Writes a copy of `executable` (without a block it carries) and the options block as
// system_file_name(name) in drive C, the name resolved as DOS resolves it from the
// current directory, with the host's run bit set. Returns nothing when it is written,
// else the failure for the file-error text: a DOS error code, 0 for a write that did not
// complete.
std::optional<std::uint8_t> save_system(WorkspacePc& pc, std::string_view name,
                                        const std::filesystem::path& executable = kOwnExecutable);

}  // namespace torvik::workspace
