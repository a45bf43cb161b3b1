#include "compiler/configured_options.h"

#include "workspace/pc/workspace_pc.h"

namespace torvik::compiler {

CompileOptions configured_options(workspace::WorkspacePc& pc) {
  CompileOptions options;
  options.ibm_text_compatible = (pc.data().get(workspace::var::savedConsoleOptions) & 1) != 0;
  return options;
}

}  // namespace torvik::compiler
