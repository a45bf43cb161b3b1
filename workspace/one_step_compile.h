// The one-step compile of `torvik PROG OUT [/C | /W]`, once PROG is loaded: "Compiling...",
// every error listed, the .COM (or with /C the .CHN) written and named after OUT.
#pragma once

#include <cstdint>

#include "program/program_text.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::workspace {

// The exit code the development system ends with: 0 when the file was written, else 1.
std::uint8_t one_step_compile(WorkspacePc& pc, program::ProgramText& text);

}  // namespace torvik::workspace
