// The one line in plain text: LoadLine lists the record at currentLine into EditLine,
// StoreLine tokenizes EditLine back in place of that record. Every other line stays in
// its tokenized record and is listed when it is drawn.
#pragma once

#include <cstdint>

namespace torvik::editor {

class Editor;

// EditLine := 256 blanks with the listed record at currentLine (line number as five
// digits) at the start; blanks alone past the last line.
void load_line(Editor& editor);

// EditLine tokenized in place of the record at currentLine. A line that begins, after
// blanks, with a number up to 65535 is numbered (one blank after the digits is dropped),
// any other is unnumbered with its whole text. False when nothing was stored: a line
// numbered 65535 (message 12, "Illegal line number"), a line the tokenizer refuses
// (message 255 with its text), or a grown record that does not fit (the bell and
// message 11, shown at once); the record then keeps its old contents.
bool store_line(Editor& editor);

// The record of line `index` (the end record past the last line).
std::uint16_t record_at(Editor& editor, std::int16_t index);

// lastLine := the index of the last line; an empty program first gets one empty line.
void count_lines(Editor& editor);

// topLine moves so that currentLine lies on one of the 21 text rows.
void keep_current_line_visible(Editor& editor);

}  // namespace torvik::editor
