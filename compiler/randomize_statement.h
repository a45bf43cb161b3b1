// RANDOMIZE and RANDOM: the random generator seeded from the clock (alone) or from an
// integer expression (W = n, X = 0), so that RANDOMIZE n gives the same sequence on every
// machine.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// The statement table's entry: the current token is RANDOMIZE or RANDOM.
void compile_randomize(Compilation& c);

}  // namespace torvik::compiler
