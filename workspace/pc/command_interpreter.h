// The command interpreter that COMSPEC names, run by the development system as DOS runs
// a child (function 4Bh): while it runs, the development system's memory block gives up
// everything above the program text, and takes it back afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "workspace/pc/workspace_pc.h"

namespace torvik::workspace {

struct InterpreterRun {
  std::uint16_t dos_error = 0;  // 0 when it ran; else why DOS could not start it
  std::uint8_t exit_code = 0;
};

// Runs COMSPEC with "/C command", or with an empty command tail (a prompt until EXIT)
// when the command is empty. Throws RunEnded when the PC's run ends inside.
InterpreterRun run_command_interpreter(WorkspacePc& pc, std::string_view command);

}  // namespace torvik::workspace
