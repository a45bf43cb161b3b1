// The compile options as the development system's options record holds them, for the
// compilations the Editor and the ready prompt start.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// The record's compiler options and its file-buffer count; "IBM text compatible" comes
// from the console option byte that start-up kept aside (the configuration screen sets
// it too). The run-time copy's own file-buffer count is not the configured one: the
// Workspace's file routines set it to their single buffer.
CompileOptions configured_options(workspace::WorkspacePc& pc);

}  // namespace torvik::compiler
