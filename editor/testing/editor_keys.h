// Key scripts over a loaded program for the tests of the Editor's keys: the program's
// lines go into PROG.BAS on a scratch drive C, which the command line loads at start-up;
// the status row is read back as numbers.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/testing/temp_folder.h"
#include "workspace/testing/workspace_run.h"

namespace torvik::editor::testing {

using workspace::testing::run_workspace;
using workspace::testing::WorkspaceRun;

inline const std::string kEndBar = "\u2550\u2550\u2550 Bottom of Program \u2550\u2550\u2550";

// The script runs after the sign-on (its dropped first key is added here).
inline WorkspaceRun run_keys(const std::vector<std::string>& lines, const std::string& keys,
                             pc::MachineConfig config = {}) {
  pc::dos::TempFolder drive;
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  drive.write("PROG.BAS", file);
  config.drive_c = drive.path();
  return run_workspace(" " + keys, lines.empty() ? std::vector<std::string>{} : std::vector<std::string>{"PROG"},
                       config);
}

// Unnumbered lines L1, L2, ... Ln.
inline std::vector<std::string> lines_named(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("L" + std::to_string(i));
  return lines;
}

// The status at row 23, column 57: position + 1, line + 1, typing mode.
struct Status {
  int column = 0;
  int line = 0;
  std::string mode;
  bool operator==(const Status&) const = default;
};

inline Status status(const WorkspaceRun& run) {
  Status shown;
  std::istringstream(run.rows[23].substr(57)) >> shown.column >> shown.line >> shown.mode;
  return shown;
}

// The message area's text (row 23, columns 0-56), trailing blanks removed.
inline std::string message(const WorkspaceRun& run) {
  std::string text = run.rows[23].substr(0, std::min<std::size_t>(run.rows[23].size(), 57));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

inline std::ostream& operator<<(std::ostream& out, const Status& s) {
  return out << s.column << " " << s.line << " " << s.mode;
}

}  // namespace torvik::editor::testing
