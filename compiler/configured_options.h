// The compile options as the development system's configuration holds them, for the
// compilations the Editor and the ready prompt start.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// "IBM text compatible" comes from the console option byte that start-up kept aside; the
// others keep their defaults until the configuration screen exists (the run-time copy's
// file-buffer count is not the configured one: the Workspace's file routines set it to
// its single buffer).
CompileOptions configured_options(workspace::WorkspacePc& pc);

}  // namespace torvik::compiler
