// The command line's commands: a typed line names one whole command word of the command
// table (letters compared in capitals), and what follows it, without its blanks, is the
// command's argument. ExecuteCommandLine itself is in key_dispatch.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/commands.h"

namespace torvik::editor {

class Editor;

struct ParsedCommand {
  const Command* command;
  std::string argument;  // every blank removed
};

// The command that the text names, or none: leading blanks are skipped, the run of
// letters after them is the word, and it must equal a table word exactly (any non-letter
// ends it: "load*x" is LOAD with "*x", "LOADER" and "HELPX" are no command).
std::optional<ParsedCommand> parse_command_line(std::string_view text);

// FetchFileName: the argument after its leading blanks, "*" and "+" characters. When
// nothing is left, message 18 ("Filename required") is shown and there is no name.
std::optional<std::string_view> fetch_file_name(Editor& editor, std::string_view argument);

}  // namespace torvik::editor
