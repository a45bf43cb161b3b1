// The host options of the torvik command line. They all begin with "--" and come
// before --exec; what follows the program's name belongs to the program.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/cpu/instruction_trace.h"
#include "platform/machine/machine_config.h"

namespace app {

struct Options {
  pc::MachineConfig machine;
  bool headless = false;
  bool window = false;                             // --window: the SDL window front end
  bool square_pixels = false;                      // --square-pixels: the window shows square pixels, not a 4:3 monitor
  std::optional<std::string> keys;                 // --keys TEXT
  std::optional<std::filesystem::path> keys_file;  // --keys-file F
  std::optional<std::chrono::milliseconds> timeout;
  std::optional<std::filesystem::path> screen_text;
  std::optional<std::filesystem::path> screen_raw;
  std::optional<std::filesystem::path> screenshot;  // --screenshot FILE.png
  std::optional<std::filesystem::path> wav;      // --wav FILE: the speaker recorded
  std::optional<std::filesystem::path> trace;    // --trace FILE
  pc::TraceFilter trace_filter;                  // --trace-first N, --trace-range [SEG:]START-END
  std::optional<std::filesystem::path> program;  // --exec PROG.COM
  std::vector<std::string> program_args;
  std::vector<std::string> environment_args;  // the development environment's command tail
  bool help = false;
  bool version = false;  // --version: print the version line and end
};

struct ParsedOptions {
  Options options;
  std::string error;  // one line for the user; empty when the command line is good
};

ParsedOptions parse_options(const std::vector<std::string>& args);

extern const char* const kUsage;
// The printer's file in drive C's folder when --printer does not name one.
inline constexpr const char* kDefaultPrinterFile = "PRINTOUT.TXT";

}  // namespace app
