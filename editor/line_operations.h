// The edits of the current line and the operations on whole lines: typing, deleting,
// erasing to the end, split, join, restore, insert and delete line. They work on EditLine
// and store it through StoreLine; the mark follows inserted, deleted and joined lines.
#pragma once

#include <cstdint>

namespace torvik::editor {

class Editor;

// The store that comes before the cursor leaves the line (or the text is listed again):
// true when the operation may go on. An unchanged line needs no store. A line that does
// not fit any more goes on without its unstored characters, as message 11 says; a line
// the text refuses (the number 65535, a line the tokenizer cannot take) keeps the cursor
// on it, its text unchanged, with the refusal's message.
bool store_before_leaving(Editor& editor);

// Typing at the text cursor, inserted or replacing; then the cursor moves right.
void type_character(Editor& editor, std::uint8_t character);
// Delete: the character at the text cursor; the rest of the line moves left.
void delete_character(Editor& editor);
// Backspace: the character before the cursor (at position 0, the one under it).
void backspace(Editor& editor);
// Alt-E: blanks from the text cursor to the end of the line.
void erase_to_end(Editor& editor);
// Alt-S: the text from the cursor on becomes a new line after the current one.
void split_line(Editor& editor);
// Alt-J: the next line's listed text (its number included) is appended to this one's.
void join_line(Editor& editor);
// Alt-T: the stored line replaces every unstored change.
void restore_line(Editor& editor);
// Alt-I and Ctrl-I: an empty line before or after the current one; the cursor keeps
// its line index.
void insert_line(Editor& editor, bool after);
// Ctrl-Backspace: the current line goes, unstored changes with it; a program keeps one line.
void delete_line(Editor& editor);

}  // namespace torvik::editor
