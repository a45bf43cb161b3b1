// DOS standard output on torvik's own (--stdout, the one-step compile). To a terminal,
// every byte that is not plain text shows as the PC's glyph (frontend::terminal_text), so
// that no program or source line can send the terminal escape sequences. To a file or a
// pipe the bytes pass as they are, except that the one-step compile's text, in a UTF-8
// locale, arrives as UTF-8 (frontend::cp437_text_to_utf8) so that the sign-on box and the
// error marks read as the PC shows them.
#pragma once

namespace app {

// Points the C standard output stream, where the PC's DOS writes, at one that writes to
// file descriptor 1 in the form above; `text` says the output is the one-step compile's.
// False when the stream cannot be made; standard output then stays as it was.
bool prepare_host_stdout(bool text);

}  // namespace app
