// HelpText: the key summary that HELP shows, lines separated by CR LF.
#pragma once

#include <string_view>

namespace torvik::editor {

std::string_view help_text();

}  // namespace torvik::editor
