// RequireMark, for the commands that work on the marked lines (LSAVE, and the copy,
// overlay and delete of marks): no mark is message 4, "No marked area"; a mark begun but
// not complete is completed at its first end (one character, or one line).
#pragma once

namespace torvik::editor {

class Editor;

// False, with message 4 shown, when there is no mark.
bool require_mark(Editor& editor);

}  // namespace torvik::editor
