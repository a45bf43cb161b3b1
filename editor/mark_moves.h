// How the line operations move the mark: a line inserted at index p, a line deleted at
// index d, and Join merging line d = currentLine + 1 into the current one.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"

namespace torvik::editor {

void move_mark_for_inserted_line(EditorState& state, std::int16_t p);
void move_mark_for_deleted_line(EditorState& state, std::int16_t d);
void move_mark_for_join(EditorState& state, std::int16_t d);

}  // namespace torvik::editor
