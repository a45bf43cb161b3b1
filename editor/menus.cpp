// The menu bar's pull-down menus.
#include "editor/key_dispatch.h"

namespace torvik::editor {

Step open_menu(Editor&, int) { return Step::kKeyStep; }

}  // namespace torvik::editor
