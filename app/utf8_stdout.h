// The one-step compile's output is DOS standard output, text in the PC's character set.
// In a UTF-8 locale torvik's standard output carries it as UTF-8, so that the sign-on
// box and the error marks read as the PC shows them.
#pragma once

namespace app {

// Points the C standard output stream at one that writes every byte translated from code
// page 437 to UTF-8 (frontend::cp437_text_to_utf8) to file descriptor 1. False when the
// stream cannot be made; standard output then stays as it was.
bool translate_stdout_to_utf8();

}  // namespace app
