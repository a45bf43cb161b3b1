// Runs native Workspace code against the run-time library in the emulated PC without the
// Workspace's start-up, for the tests of single commands: the console and printer set
// up, a program text made of the given lines, then the code under test; afterwards the
// screen and what went to the printer (DOS function 05h).  The lines are stored as
// store_lines (program_lines_for_test.h) stores them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/headless/headless_frontend.h"
#include "frontend/headless/key_script.h"
#include "frontend/headless/screen_dump.h"
#include "platform/devices/video/video.h"
#include "program/program_text.h"
#include "program/testing/program_lines.h"
#include "runtime/runtime_symbols.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::program::testing {

struct LibraryRun {
  pc::Machine::RunResult result;
  std::vector<std::string> rows;    // 25 rows, trailing blanks removed
  std::vector<std::uint8_t> cells;  // the 80 x 25 text page: character, attribute
  std::string printed;              // the printer's characters

  std::uint8_t attribute(int row, int column) const { return cells[2 * (80 * row + column) + 1]; }
};

using WorkspaceAction = std::function<void(workspace::WorkspacePc&, ProgramText&)>;

inline LibraryRun run_with_program(const std::vector<std::string>& lines, const std::string& keys,
                                   const WorkspaceAction& action) {
  namespace code = runtime::code;
  pc::Machine machine({.virtual_time = true});
  frontend::KeyScript script = frontend::parse_key_script(keys);
  EXPECT_EQ(script.error, "");
  frontend::HeadlessFrontend headless(std::move(script.events));
  machine.set_frontend(&headless);
  workspace::WorkspacePc pc;
  auto start = [&] {
    try {
      workspace::WorkspaceData data = pc.data();
      for (std::uint16_t routine : {code::DetectAdapter, code::InitVideo, code::SetConsoleDefaults,
                                    code::PrinterPageReset})
        pc.call(routine);
      data.set(workspace::var::textLimit, std::uint16_t(0xFFF0));
      ProgramText text(data, 0x1000, [] {});
      text.new_program();
      store_lines(text, lines);
      action(pc, text);
      pc.regs().w[pc::AX] = 0x4C00;
      pc.interrupt(0x21);
    } catch (const workspace::RunEnded&) {
    }
  };
  EXPECT_EQ(pc.load(machine, {}, start, [] {}), "");
  // The printer's characters on their way to DOS.
  LibraryRun run;
  pc::Memory& memory = machine.memory();
  const std::uint16_t dos_offset = memory.read16(0x84), dos_segment = memory.read16(0x86);
  const std::uint8_t to_dos[] = {0xEA, std::uint8_t(dos_offset), std::uint8_t(dos_offset >> 8),
                                 std::uint8_t(dos_segment), std::uint8_t(dos_segment >> 8)};
  const pc::FarPtr hook = machine.add_rom_stub(
      [&] {
        const pc::Registers& r = machine.cpu().regs();
        if (r[pc::AH] == 0x05) run.printed += char(r[pc::DL]);
      },
      to_dos);
  memory.write16(0x84, hook.offset);
  memory.write16(0x86, hook.segment);
  run.result = machine.run(std::chrono::seconds(30));
  machine.set_frontend(nullptr);
  std::istringstream screen(frontend::screen_text(machine.video().text_screen()));
  for (std::string row; std::getline(screen, row);) run.rows.push_back(row);
  run.rows.resize(25);
  for (std::uint32_t offset = 0; offset < 4000; ++offset) run.cells.push_back(memory.read8(0xB8000 + offset));
  return run;
}

}  // namespace torvik::program::testing
