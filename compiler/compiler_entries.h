// The compiler's entries for the Workspace's link (workspace/compiler_link.h), with the
// compile options taken from the development system's configuration.
#pragma once

#include "compiler/compilation.h"
#include "workspace/compiler_link.h"

namespace torvik::compiler {

// The options the configuration sets, as the development system holds them: "IBM text
// compatible" in the console option byte that start-up kept aside; the others keep their
// defaults until the configuration screen exists (the run-time copy's file-buffer count
// is not the configured one: the Workspace's file routines set it to its single buffer).
CompileOptions configured_options(workspace::WorkspacePc& pc);

workspace::CompilerLink compiler_entries();

}  // namespace torvik::compiler
