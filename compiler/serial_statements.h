// The serial ports' statements: OPEN "C" and COM(n) ON / OFF / STOP.
//
// OPEN "C", [#]n [, baud [, parity [, stop [, data [, base [, irq [, buffer]]]]]]]: the
// port selected, each field given (an empty place between commas is left out) in AX to
// its run-time routine, then the run-time applies them and reports a file error. An
// eighth field is "Syntax".
// COM(n) ON switches port n's receive interrupt on, COM(n) OFF and COM(n) STOP off.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// OPEN "C" after the mode letter, at the "," before the port number.
void compile_serial_open(Compilation& c);
// COM(n) ON, OFF or STOP at COM.
void compile_com(Compilation& c);

}  // namespace torvik::compiler
