// Runs a compiler test inside the development system's PC, headless: the Workspace's code
// and data segments loaded, the screen, console and an empty program set up as start-up
// leaves them, drive C a fresh folder; then the test's body, with keys from a script.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "compiler/compilation.h"
#include "frontend/headless/headless_frontend.h"
#include "frontend/headless/key_script.h"
#include "frontend/headless/screen_dump.h"
#include "platform/devices/video/video.h"
#include "platform/dos/testing/temp_folder.h"
#include "program/program_text.h"
#include "runtime/runtime_symbols.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::compiler::testing {

class WorkspacePcTest : public ::testing::Test {
 protected:
  // Runs `body` as the development system's start; returns how the PC's run ended.
  pc::Machine::RunResult run(const std::function<void(workspace::WorkspacePc&, program::ProgramText&)>& body,
                             const std::string& keys = "") {
    pc::MachineConfig config = config_;
    config.drive_c = drive_.path();
    machine_ = std::make_unique<pc::Machine>(config);
    frontend::KeyScript script = frontend::parse_key_script(keys);
    EXPECT_EQ(script.error, "");
    frontend::HeadlessFrontend headless(std::move(script.events));
    machine_->set_frontend(&headless);
    const std::string error = pc_.load(
        *machine_, {},
        [&] {
          try {
            set_up_like_start_up();
            program::ProgramText text(pc_.data(), 0x1000, [] {});
            text.new_program();
            body(pc_, text);
          } catch (const workspace::RunEnded&) {
          }
        },
        [] {});
    EXPECT_EQ(error, "");
    const pc::Machine::RunResult result = machine_->run(std::chrono::seconds(30));
    machine_->set_frontend(nullptr);
    return result;
  }

  std::string screen() const { return frontend::screen_text(machine_->video().text_screen()); }
  std::string screen_row(int row) const {
    std::string text = screen();
    for (int i = 0; i < row; ++i) text.erase(0, text.find('\n') + 1);
    return text.substr(0, text.find('\n'));
  }

  pc::MachineConfig config_{.virtual_time = true};  // drive C is always drive_
  pc::dos::TempFolder drive_;
  std::unique_ptr<pc::Machine> machine_;
  workspace::WorkspacePc pc_;

 private:
  void set_up_like_start_up() {
    namespace code = runtime::code;
    pc_.call(code::DetectAdapter);
    pc_.call(code::InitVideo);
    pc_.call(code::SetConsoleDefaults);
    pc_.call(code::PrinterPageReset);
    pc_.data().set(workspace::var::editorVideoMode, std::uint8_t(3));
    pc_.interrupt(0x12);
    pc_.data().set(workspace::var::textLimit, program::text_limit(pc_.regs().w[pc::AX], pc_.data_segment()));
  }
};

}  // namespace torvik::compiler::testing
