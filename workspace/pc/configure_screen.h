// The configuration screen: every option in turn, printed and answered through the
// library's console in its current window (the Editor's information window). Each answer
// takes effect at once: in the options record, in the library copy's option bytes, and
// for "IBM text compatible" in the running console too.
#pragma once

#include "workspace/pc/workspace_pc.h"

namespace torvik::workspace {

// Returns when every question is answered, or at once on Ctrl-C (the answers given so
// far stay).
void configure_screen(WorkspacePc& pc);

}  // namespace torvik::workspace
