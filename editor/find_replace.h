// Alt-F, find, and Alt-R, find and replace: the text comes from the command line, the
// search runs forward from the position after the cursor to the last line over the lines
// as they are listed (line numbers included), letters a-z matching their capitals. Each
// key handles one occurrence, so pressing it again goes on to the next. The key tables
// store the current line first in Text mode.
#pragma once

namespace torvik::editor {

class Editor;

// The command line's text up to its last non-blank among the first 80 columns.
void find_next(Editor& editor);
// The command line read as a delimiter, the search text, the delimiter, the replacement
// and the delimiter ("/OLD/NEW/"); the found text is replaced once Y, y or Alt-Y answers
// the question.
void replace_next(Editor& editor);

}  // namespace torvik::editor
