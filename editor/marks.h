// The one mark of the Editor: a block mark (columns of one line) or a line mark (whole
// lines), set in two steps, and what the mark keys do with it. The key tables store the
// current line before the keys that jump, reload, change or print lines; Alt-B and
// Alt-L store it themselves, after setting the mark.
#pragma once

namespace torvik::editor {

class Editor;

// marks.cpp
// Alt-B and Alt-L: the first end of a new mark, or the second end of the begun one.
void begin_or_end_block_mark(Editor& editor);
void begin_or_end_line_mark(Editor& editor);
// Alt-A and Alt-Z, with a mark: the cursor to its first or last end (for a block mark its
// column too).
void go_to_mark_start(Editor& editor);
void go_to_mark_end(Editor& editor);
// Alt-U.
void unmark(Editor& editor);

// block_operations.cpp
// Alt-D: the marked columns leave their line, or the marked lines leave the program.
void delete_marked_area(Editor& editor);
// Alt-C: the block into the line at the cursor, or the marked lines after the current one.
void copy_marked_area(Editor& editor);
// Alt-O: the block over the text at the cursor.
void overlay_block(Editor& editor);
// Alt-P: the marked lines (a block's whole line) on the printer.
void print_marked_lines(Editor& editor);

}  // namespace torvik::editor
