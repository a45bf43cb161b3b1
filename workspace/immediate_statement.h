// A line typed at the ready prompt that is no direct-mode command: tokenized as line 0,
// compiled and run at once. It never enters the program text.
#pragma once

#include <string_view>

#include "program/program_text.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::workspace {

enum class AfterImmediate {
  kReadyEntry,  // it ran, or its error was printed: the prompt comes again
  kReadAgain,   // "Bad Line Number!" stands in place of the prompt: the next line is read
};

// The caller has switched the function-key line off.
AfterImmediate run_immediate_statement(WorkspacePc& pc, program::ProgramText& text, std::string_view line);

}  // namespace torvik::workspace
