// The PC's bytes on their way to a terminal as text (DOS standard output with --stdout,
// the one-step compile's listing): what the user reads, and never an escape sequence.
#pragma once

#include <string>
#include <string_view>

namespace frontend {

// Printable ASCII and the control bytes a terminal takes as text layout (CR, LF, TAB, BS
// and BEL) pass as they are; every other byte shows as the glyph the PC's screen gives
// it (cell_glyph): its Unicode character as UTF-8, or its ASCII stand-in in a terminal
// that is not UTF-8. So ESC is an arrow, and no byte reaches the terminal as a control.
std::string terminal_text(std::string_view bytes, bool utf8);

}  // namespace frontend
