// compile_with_options [--bounds] [--base-one] [--no-optimize] [--locate-from-one] FOLDER
// NAME: compiles FOLDER/NAME.BAS into FOLDER/NAME.COM as the one-step compile does, with
// options that only the configuration screen could set otherwise (array bounds testing,
// array base 1, expressions not optimised as integer, LOCATE counting from 1 in the
// library copy), so that the outside check can run such programs in DOSBox too. Prints what the compile prints; exit
// status 0 when the file was written, 1 when not, 2 for bad usage.
#include <iostream>
#include <string>
#include <vector>

#include "compiler/driver.h"
#include "frontend/headless/headless_frontend.h"
#include "platform/machine/machine.h"
#include "program/source_files.h"
#include "runtime/runtime_symbols.h"
#include "workspace/pc/workspace_pc.h"

namespace {

namespace code = torvik::runtime::code;
namespace var = torvik::workspace::var;
namespace mode = torvik::compiler::mode;

int usage() {
  std::cerr << "usage: compile_with_options [--bounds] [--base-one] [--no-optimize] [--locate-from-one] FOLDER "
               "NAME\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  torvik::compiler::CompileOptions options;
  torvik::workspace::SavedOptions saved;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--bounds") {
      options.test_array_bounds = true;
    } else if (arg == "--base-one") {
      options.array_base_one = true;
    } else if (arg == "--no-optimize") {
      options.optimize_as_integer = false;
    } else if (arg == "--locate-from-one") {
      saved.runtime.locate_from_zero = false;
    } else if (arg.starts_with("--")) {
      return usage();
    } else {
      words.push_back(arg);
    }
  }
  if (words.size() != 2) return usage();

  pc::MachineConfig config{.virtual_time = true, .stdout_to_host = true};
  config.drive_c = words[0];
  pc::Machine machine(config);
  frontend::HeadlessFrontend headless({});
  machine.set_frontend(&headless);
  torvik::workspace::WorkspacePc pc;
  bool written = false;
  const std::string error = pc.load(
      machine, {},
      [&] {
        try {
          pc.call(code::DetectAdapter);
          pc.call(code::InitVideo);
          pc.call(code::SetConsoleDefaults);
          torvik::workspace::WorkspaceData data = pc.data();
          data.set(torvik::runtime::field::outputDevice, std::uint8_t(0xEA));  // DOS standard output
          pc.interrupt(0x12);
          data.set(var::textLimit, torvik::program::text_limit(pc.regs().w[pc::AX], pc.data_segment()));
          torvik::program::ProgramText text(data, 0x1000, [] {});
          text.new_program();
          data.set_name(var::targetName, words[1]);
          const std::uint16_t loaded = torvik::program::SourceFiles(pc, text).load_program(words[1] + ".BAS", false);
          if (loaded != torvik::workspace::message::kNoProblem) {
            pc.print_line(words[1] + ".BAS was not loaded");
            return;
          }
          written = torvik::compiler::compile_program(pc, text, mode::kListErrors | mode::kToDisk | mode::kComFile,
                                                      options) == torvik::compiler::CompileOutcome::kDone;
        } catch (const torvik::workspace::RunEnded&) {
        }
      },
      [] {}, saved);
  if (!error.empty()) {
    std::cerr << "compile_with_options: " << error << "\n";
    return 1;
  }
  machine.run(std::chrono::seconds(30));
  return written ? 0 : 1;
}
