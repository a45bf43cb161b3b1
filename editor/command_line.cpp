// ExecuteCommandLine: the command word, then its handler.
#include <cctype>
#include <string>

#include "editor/key_dispatch.h"

namespace torvik::editor {

namespace {
constexpr std::uint16_t kUnknownCommand = 8;
}

Step execute_command_line(Editor& editor) {
  std::string word;
  for (char c : editor.state().command_line().text(0, kScreenColumns)) {
    if (c == ' ' && !word.empty()) break;
    if (c != ' ') word += char(std::toupper(static_cast<unsigned char>(c)));
  }
  if (word == "COMMAND") return Step::kReadyLoop;
  if (word == "QUIT") return Step::kQuit;
  if (!word.empty()) editor.state().set_message_number(kUnknownCommand);
  return Step::kSettle;
}

}  // namespace torvik::editor
