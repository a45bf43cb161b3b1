// The tokenizer options as the development system's options record holds them, for the
// lines the Editor, the file commands and the ready prompt tokenize.
#pragma once

#include "program/tokenizer.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::program {

TokenizerOptions configured_tokenizer_options(workspace::WorkspacePc& pc);

}  // namespace torvik::program
