// SOUND f, d (BX = frequency, AX = duration, a call through the sound slot of the
// vector table, so that a program may redirect it), BEEP and DELAY n (AX = n), each a
// call of the run-time (runtime/sound/).
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

void compile_sound(Compilation& c);
void compile_beep(Compilation& c);
void compile_delay(Compilation& c);

}  // namespace torvik::compiler
