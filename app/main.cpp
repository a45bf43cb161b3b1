// torvik: the BASIC development environment in its emulated PC, in the terminal, in a
// window or headless; with --exec it runs a DOS .COM program instead.
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/environment_arguments.h"
#include "app/host_stdout.h"
#include "app/options.h"
#include "app/output_file_check.h"
#include "app/trace_file.h"
#include "app/wav_file.h"
#include "frontend/codepage437.h"
#include "frontend/headless/headless_frontend.h"
#include "frontend/headless/key_script.h"
#include "frontend/headless/screen_dump.h"
#include "frontend/terminal/terminal_frontend.h"
#include "frontend/terminal/terminal_session.h"
#include "frontend/window/window_frontend.h"
#include "platform/devices/serial_host_links.h"
#include "platform/devices/serial_ports.h"
#include "platform/devices/speaker_sound.h"
#include "platform/devices/video/video.h"
#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "workspace/pc/save_system.h"
#include "workspace/pc/saved_options_block.h"
#include "workspace/workspace.h"

namespace {

// Exit statuses besides the program's own exit code.
constexpr int kBadInput = 2;
constexpr int kInternalError = 70;
constexpr int kTimedOut = 124;
constexpr int kDeadlocked = 125;
constexpr int kEndedByUser = 130;

int fail(const std::string& message, int status = kBadInput) {
  std::cerr << "torvik: " << message << "\n";
  return status;
}

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The text the PC's screen showed, without the blank rows at its end.
std::string final_screen_text(pc::Machine& machine) {
  std::string text = frontend::screen_text(machine.video().text_screen());
  while (text.size() >= 2 && text.ends_with("\n\n")) text.pop_back();
  return text == "\n" ? "" : text;
}

int run(app::Options options) {
  std::error_code error;
  if (!std::filesystem::is_directory(options.machine.drive_c, error))
    return fail("--drive-c " + options.machine.drive_c.string() + ": not a folder");
  // Without --exec, the development environment. With two names it compiles in one
  // step: that never opens the terminal, and DOS standard output is the host's
  // (host_stdout.h says in what form).
  const bool environment = !options.program;
  if (environment) {
    app::EnvironmentArguments words =
        app::environment_arguments(options.environment_args, pc::dos::DriveC(options.machine.drive_c));
    if (!words.error.empty()) return fail(words.error);
    options.environment_args = std::move(words.words);
    // A command line the development system would refuse at once is refused here, where
    // the message reaches the user whether or not a terminal would have opened.
    const std::string error = torvik::workspace::Workspace::command_line_error(options.environment_args);
    if (!error.empty()) return fail(error, 1);
  }
  const bool one_step = environment && torvik::workspace::Workspace::is_one_step(options.environment_args);
  if (one_step) {
    options.headless = true;
    options.window = false;
    options.machine.stdout_to_host = true;
  }
  if (!options.headless && (options.keys || options.keys_file))
    return fail("--keys and --keys-file need --headless; in the terminal the keys are the user's");
  if (!options.headless && options.machine.stdout_to_host)
    return fail("--stdout needs --headless; in the terminal, standard output shows the PC's screen");
  if (options.machine.stdout_to_host && !app::prepare_host_stdout(one_step))
    return fail("standard output cannot be set up for the PC's characters", kInternalError);

  std::string script_text = options.keys.value_or("");
  if (options.keys_file) {
    const std::optional<std::string> text = read_text_file(*options.keys_file);
    if (!text) return fail("--keys-file " + options.keys_file->string() + ": cannot be read");
    script_text = *text;
  }
  frontend::KeyScript script = frontend::parse_key_script(script_text);
  if (!script.error.empty()) return fail(script.error);

  if (!environment &&
      (!std::filesystem::is_regular_file(*options.program, error) || !std::ifstream(*options.program, std::ios::binary)))
    return fail(options.program->string() + ": no such program, or it cannot be read");

  // Checked or opened before anything runs, so that a file that cannot be written stops
  // torvik first.
  for (const auto& [option, file] : {std::pair{"--screen-text", options.screen_text},
                                     {"--screen-raw", options.screen_raw},
                                     {"--screenshot", options.screenshot}}) {
    if (!file) continue;
    if (const std::string problem = app::output_file_problem(option, *file); !problem.empty()) return fail(problem);
  }
  std::unique_ptr<app::TraceFile> trace;
  if (options.trace) {
    trace = app::TraceFile::open(*options.trace, options.trace_filter);
    if (!trace) return fail("--trace " + options.trace->string() + ": cannot be written");
  }

  // A copy written by CSAVE starts with the options saved at the end of its own file.
  torvik::workspace::StartOptions start_options;
  if (environment) {
    start_options = torvik::workspace::saved_options_of(torvik::workspace::kOwnExecutable);
    if (!start_options.refusal.empty()) std::cerr << "torvik: " << start_options.refusal << "\n";
  }
  std::unique_ptr<app::WavFile> wav;
  if (options.wav) {
    wav = app::WavFile::create(*options.wav, pc::SpeakerSound::kSampleRate);
    if (!wav) return fail("--wav " + options.wav->string() + ": cannot be written as a file");
  }
  // The window opens (or says why it cannot) before anything runs.
  std::unique_ptr<frontend::WindowFrontend> window;
  if (options.window) {
    std::string window_error;
    window = frontend::WindowFrontend::open({options.square_pixels, options.machine.drive_c}, window_error);
    if (!window) return fail(window_error);
  }
  torvik::workspace::Workspace workspace;  // outlives the machine, which calls into it
  std::unique_ptr<pc::Machine> built;
  try {
    built = std::make_unique<pc::Machine>(options.machine);
  } catch (const pc::SerialLinkError& e) {
    return fail(e.what());
  }
  pc::Machine& machine = *built;
  for (unsigned i = 0; i < 4; ++i)
    if (pc::Uart* port = machine.serial().port(i))
      std::cerr << "torvik: COM" << i + 1 << " is " << port->link().where() << "\n" << std::flush;
  if (wav) machine.speaker_sound().add_sink(wav.get());
  if (window && window->sound()) machine.speaker_sound().add_sink(window->sound());
  if (trace) machine.cpu().set_tracer(&trace->tracer());
  if (const std::string message = environment ? workspace.load(machine, options.environment_args, start_options.options)
                                              : machine.dos().load_program(*options.program, options.program_args);
      !message.empty())
    return fail(message);

  // The sound up to the end of the run, the file's sizes filled in.
  bool wav_finished = true;
  const auto finish_wav = [&] {
    if (!wav) return;
    machine.speaker_sound().render(machine.now());
    machine.speaker_sound().remove_sink(wav.get());
    wav_finished = wav->finish();
  };
  // The run ended by the user: the Editor's program is saved first.
  const auto ended_by_user = [&](std::string message) {
    if (environment) {
      if (const auto saved = workspace.rescue_program(options.machine.drive_c))
        message += "; the program in memory was saved as " + saved->filename().string();
    }
    return fail(message, kEndedByUser);
  };
  pc::Machine::RunResult result;
  if (options.headless) {
    frontend::HeadlessFrontend headless(std::move(script.events));
    machine.set_frontend(&headless);
    result = machine.run(options.timeout);
    machine.set_frontend(nullptr);
    finish_wav();
  } else if (window) {
    machine.set_frontend(window.get());
    result = machine.run(options.timeout);
    machine.set_frontend(nullptr);
    finish_wav();
    if (window->sound()) machine.speaker_sound().remove_sink(window->sound());
    const bool closed = window->quit_requested();
    window.reset();
    if (closed) return ended_by_user("ended at the user's request (the window was closed)");
  } else {
    std::string session_error;
    std::unique_ptr<frontend::TerminalSession> session = frontend::TerminalSession::open(session_error);
    if (!session) return fail(session_error);
    frontend::TerminalFrontend terminal(*session);
    machine.set_frontend(&terminal);
    result = machine.run(options.timeout);
    machine.set_frontend(nullptr);
    finish_wav();
    // The terminal is itself again before anything is printed; then comes the text the
    // program left on the screen, as though it had run there.
    session.reset();
    std::cout << final_screen_text(machine) << std::flush;
    if (terminal.quit_requested()) return ended_by_user("ended at the user's request (Ctrl-\\ three times)");
  }

  if (!wav_finished) return fail("--wav " + options.wav->string() + ": could not be written in full");
  const std::string screen_error =
      frontend::write_screen_files(machine, {options.screen_text, options.screen_raw, options.screenshot});
  if (!screen_error.empty()) return fail(screen_error);
  if (trace && !trace->finish()) return fail("--trace " + options.trace->string() + ": could not be written in full");
  switch (result.end) {
    case pc::Machine::RunEnd::kExited:
      return result.exit_code & 0xFF;
    case pc::Machine::RunEnd::kTimeout:
      return fail(result.message, kTimedOut);
    case pc::Machine::RunEnd::kDeadlocked:
      return fail(result.message, kDeadlocked);
    case pc::Machine::RunEnd::kInputExhausted:
      return 0;
    case pc::Machine::RunEnd::kStopped:
    case pc::Machine::RunEnd::kReturned:
      // A stop with a reason is the PC giving up on the program (a restart, runaway
      // recursion through DOS): not a success.
      if (!result.message.empty()) return fail(result.message, kDeadlocked);
      return 0;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const app::ParsedOptions parsed = app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return fail(parsed.error);
    if (parsed.options.help) {
      std::cout << app::kUsage;
      return 0;
    }
    if (parsed.options.version) {
      std::cout << "torvik " TORVIK_VERSION "\n";
      return 0;
    }
    return run(parsed.options);
  } catch (const std::exception& e) {
    return fail(std::string("internal error: ") + e.what(), kInternalError);
  }
}
