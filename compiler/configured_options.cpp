/*
 * Gathers the compile options from the development system's options record, and the IBM text flag
 * from bit 0 of a byte in its data.
 */
#include "compiler/configured_options.h"

#include "workspace/pc/workspace_pc.h"

namespace torvik::compiler {

CompileOptions configured_options(workspace::WorkspacePc& pc) {
  const workspace::SystemOptions& system = pc.options();
  // These are copies, so a later change to the record needs a new call.
  return {.array_base_one = system.array_base_one,
          .test_array_bounds = system.test_array_bounds,
          .optimize_as_integer = system.optimize_as_integer,
          .default_type = system.default_type,
          .file_buffers = system.file_buffers,
          .ibm_text_compatible = (pc.data().get(workspace::var::savedConsoleOptions) & 1) != 0,
          .locate_column_first = system.locate_column_first};
}

}  // namespace torvik::compiler
