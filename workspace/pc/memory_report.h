// The memory report of MEM at the ready prompt and MEMORY in the Editor: eight figures of
// how the program text, the last compiled program and free memory divide the PC, each
// printed through the console as five digits or more and its label.
#pragma once

#include "workspace/pc/workspace_pc.h"

namespace torvik::workspace {

void print_memory_report(WorkspacePc& pc);

}  // namespace torvik::workspace
