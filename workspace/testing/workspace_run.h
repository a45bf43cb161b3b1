// Runs the development system headless with a key script, for the Workspace's tests:
// the screen as it ended, the Workspace's VideoState and the BIOS's screen settings.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frontend/headless/headless_frontend.h"
#include "frontend/headless/key_script.h"
#include "frontend/headless/screen_dump.h"
#include "platform/devices/video/video.h"
#include "platform/dos/dos.h"
#include "workspace/workspace.h"

namespace torvik::workspace::testing {

using pc::Machine;

struct WorkspaceRun {
  Machine::RunResult result;
  std::vector<std::string> rows;  // 25 rows, trailing blanks removed
  std::uint8_t editor_video_mode = 0;
  std::uint8_t mode_number = 0;  // the MODE the Workspace's VideoState holds
  std::uint8_t window_bottom = 0;
  std::uint8_t bios_mode = 0;
  std::uint16_t bios_cursor_shape = 0;
  std::vector<std::uint8_t> cells;  // the 80 x 25 text page: character, attribute

  std::uint8_t attribute(int row, int column) const { return cells[2 * (80 * row + column) + 1]; }
};

// The key that ends the sign-on wait is dropped: scripts that go on to the prompt start
// with one.
inline WorkspaceRun run_workspace(const std::string& keys, const std::vector<std::string>& args = {},
                           pc::MachineConfig config = {}) {
  config.virtual_time = true;
  Machine machine(config);
  frontend::KeyScript script = frontend::parse_key_script(keys);
  EXPECT_EQ(script.error, "");
  frontend::HeadlessFrontend headless(std::move(script.events));
  machine.set_frontend(&headless);
  Workspace workspace;
  EXPECT_EQ(workspace.load(machine, args), "");
  const std::uint16_t data_segment = std::uint16_t(machine.dos().current_psp() + 0x1000);
  WorkspaceRun run;
  run.result = machine.run(std::chrono::seconds(30));
  machine.set_frontend(nullptr);
  std::istringstream lines(frontend::screen_text(machine.video().text_screen()));
  for (std::string line; std::getline(lines, line);) run.rows.push_back(line);
  run.rows.resize(25);
  const WorkspaceData data(machine.memory(), data_segment);
  run.editor_video_mode = data.get(var::editorVideoMode);
  run.mode_number = data.get(runtime::field::modeNumber);
  run.window_bottom = data.get(runtime::field::windowBottom);
  run.bios_mode = machine.memory().read8(0x449);
  const std::uint16_t video_segment = data.get(runtime::field::videoSegment);
  for (std::uint16_t offset = 0; offset < 4000; ++offset)
    run.cells.push_back(machine.memory().read8(pc::linear_address(video_segment, offset)));
  run.bios_cursor_shape = machine.memory().read16(0x460);
  return run;
}

// The same run from the ready prompt: the first key ends the sign-on wait and the Editor's
// COMMAND, typed on its command line, leaves for the prompt; `keys` come after it.
inline WorkspaceRun run_at_ready_prompt(const std::string& keys, const std::vector<std::string>& args = {},
                                        pc::MachineConfig config = {}) {
  return run_workspace(" COMMAND{Enter}" + keys, args, config);
}

// The screen's rows from the top, as far as they are given.
inline void expect_rows(const WorkspaceRun& run, const std::vector<std::string>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.rows[i], expected[i]) << "row " << i;
}

inline const std::string kDefaultKeyLine =
    "1PRINT  2HEX$(  3BIN$(  4PEEKWOR5       6       7QUIT   8MEM←   9KEY    0EDITOR←";

}  // namespace torvik::workspace::testing
