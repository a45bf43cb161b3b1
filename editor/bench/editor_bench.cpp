// editor-bench: how the Editor feels over a long program. It loads a generated program
// of 2,000 lines at start-up and feeds a long editing session's keys headless (paging
// through the program, cursor keys held down, typing, line operations), then prints for
// each part of the session the keys per second of host time and the text-area redraws.
//
// The PC runs on virtual time, so waiting for a key or for the keyboard's serial line
// costs no host time: what is measured is the work each key makes. Keys come either one
// at a time, each once the Editor has taken the one before (as the terminal feeds them),
// or typed ahead in bursts that wait in the keyboard buffer, where the deferred redraw
// draws the text area once a burst is used up instead of once a key.
//
//   editor-bench [--lines N] [--repeat N]
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "editor/editor.h"
#include "frontend/headless/key_script.h"
#include "platform/bios/bios_data_area.h"
#include "platform/dos/dos.h"
#include "platform/input/key_typist.h"
#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "workspace/workspace.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Part {
  std::string name;
  std::string keys;    // key-script text
  std::size_t burst;   // keys handed over at once
};

std::string repeated(const std::string& keys, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += keys;
  return text;
}

// The session over a program of `lines` lines.
std::vector<Part> session(int lines) {
  const int pages = lines / 20 + 2;
  std::vector<Part> parts = {
      {"PgDn to the end, one at a time", repeated("{PgDn}", pages), 1},
      {"PgUp to the start, typed ahead", repeated("{PgUp}", pages), 8},
      {"Down held, one at a time", repeated("{Down}", 600), 1},
      {"Down held, typed ahead", repeated("{Down}", 600), 8},
      {"Up held, typed ahead", repeated("{Up}", 300), 8},
      {"typing (replace)", repeated("PRINT \"ABC\"; X, Y: GOTO 100{Enter}", 12), 1},
      {"Ins, typing (insert)", "{Ins}" + repeated("A=A+1: ", 20) + "{Ins}", 1},
      {"Right held to the wrap at 239", repeated("{Right}", 480), 1},
      {"Ctrl-End / Ctrl-Home", repeated("{Ctrl-End}{Ctrl-Home}", 20), 1},
      {"split, join, insert, delete line", repeated("{End}{Left}{Left}{Alt-S}{Alt-J}{Alt-I}{Ctrl-Backspace}{Down}", 40), 1},
      {"RENUM 100,0,5, UNNUM, RENUM* (Esc)", "{Esc}RENUM 100,0,5{Enter}UNNUM{Enter}RENUM*{Enter}{Esc}", 1},
      {"PgDn to the end, typed ahead", repeated("{PgDn}", pages), 8},
  };
  return parts;
}

// A program of BASIC lines numbered 10, 20, ... of the kinds a long program holds, one in
// 32 longer than the screen is wide; short enough on the whole that 2,000 lines fit the
// program text's segment.
std::string program_text(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) {
    const std::string target = std::to_string(10 * (1 + (i * 7) % lines));
    std::string body;
    switch (i % 8) {
      case 0: body = "FOR I=1 TO 9: NEXT"; break;
      case 1: body = "IF X>5 THEN " + target; break;
      case 2: body = "PRINT \"LINE\"; X"; break;
      case 3: body = "X=X+1: GOSUB " + target; break;
      case 4: body = "REM what comes next"; break;
      case 5:
        body = i % 32 == 5 ? "PRINT \"A LINE THAT RUNS WELL PAST THE RIGHT EDGE OF THE SCREEN\"; A; B; C; D; E; "
                             "\"AND ON\"; F; G; H; I; J; K; L; M; N; O; P; Q; R; S; T; U; V; W"
                           : "Y=Y*2";
        break;
      case 6: body = "WHILE Z<9: Z=Z+1: WEND"; break;
      default: body = "ON K GOTO " + target + "," + std::to_string(10 * (1 + i % lines)); break;
    }
    text += std::to_string(10 * i) + " " + body + "\r\n";
  }
  return text;
}

struct PartResult {
  std::size_t keys = 0;
  unsigned long redraws = 0;
  Clock::duration time{};
};

// Feeds the session once the keyboard and the BIOS buffer have nothing left of the keys
// before: a single key through the keyboard, as the terminal types it, or a burst of keys
// straight into the BIOS buffer, as keys that came while the Editor was busy. Each part is
// timed from its first key to the next part's first key (the last to the end of the run).
class SessionFeeder final : public pc::Frontend {
 public:
  SessionFeeder(std::vector<Part> parts, std::function<unsigned long()> redraws)
      : redraws_(std::move(redraws)) {
    for (const Part& part : parts) {
      frontend::KeyScript script = frontend::parse_key_script(part.keys);
      if (!script.error.empty()) throw std::invalid_argument(part.name + ": " + script.error);
      std::vector<std::uint16_t> keys;
      for (const frontend::KeyEvent& event : script.events)
        if (const auto* key = std::get_if<frontend::KeyPress>(&event)) keys.push_back(key->bios_key_word);
      parts_.push_back({part, std::move(keys)});
    }
    results_.resize(parts_.size());
  }

  void present(pc::Machine&) override {}
  void idle_until(Clock::time_point deadline) override { std::this_thread::sleep_until(deadline); }

  bool feed_input(pc::Machine& machine) override {
    if (!started_) {
      // The key that ends the sign-on's wait, which drops it.
      started_ = true;
      machine.key_typist().press_key(0x1C0D);
      return true;
    }
    pc::KeyTypist& typist = machine.key_typist();
    if (!typist.ready_for_key()) return true;
    while (part_ < parts_.size() && next_ == parts_[part_].keys.size()) {
      finish_part();
      ++part_;
      next_ = 0;
    }
    if (part_ == parts_.size()) return false;
    if (next_ == 0) begin_part(machine);
    const Loaded& part = parts_[part_];
    if (part.part.burst == 1) {
      typist.press_key(part.keys[next_++]);
      return true;
    }
    pc::bda::KeyBuffer buffer(machine.memory());
    for (std::size_t i = 0; i < part.part.burst && next_ < part.keys.size(); ++i) buffer.push(part.keys[next_++]);
    return true;
  }

  // The run has ended: the last part ends here.
  void finish() {
    if (part_ < parts_.size() && in_part_) finish_part();
  }
  void mark_run_start() { run_start_ = Clock::now(); }

  Clock::duration startup_time() const { return startup_time_; }
  int lines_loaded() const { return lines_loaded_; }
  const std::vector<PartResult>& results() const { return results_; }
  const Part& part(std::size_t i) const { return parts_[i].part; }
  std::size_t size() const { return parts_.size(); }

 private:
  struct Loaded {
    Part part;
    std::vector<std::uint16_t> keys;
  };
  void begin_part(pc::Machine& machine) {
    // Start-up, the program's loading and the sign-on end when the first part begins.
    if (part_ == 0) {
      startup_time_ = Clock::now() - run_start_;
      const torvik::workspace::WorkspaceData data(machine.memory(), std::uint16_t(machine.dos().current_psp() + 0x1000));
      lines_loaded_ = data.get(torvik::workspace::var::lastLine) + 1;
    }
    in_part_ = true;
    part_start_ = Clock::now();
    redraws_at_start_ = redraws_();
  }
  void finish_part() {
    if (!in_part_) return;
    in_part_ = false;
    PartResult& result = results_[part_];
    result.keys = parts_[part_].keys.size();
    result.redraws = redraws_() - redraws_at_start_;
    result.time = Clock::now() - part_start_;
  }

  std::vector<Loaded> parts_;
  std::vector<PartResult> results_;
  std::function<unsigned long()> redraws_;
  std::size_t part_ = 0, next_ = 0;
  bool started_ = false, in_part_ = false;
  Clock::time_point run_start_ = Clock::now(), part_start_;
  Clock::duration startup_time_{};
  unsigned long redraws_at_start_ = 0;
  int lines_loaded_ = 0;
};

// A scratch folder for drive C, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "editor-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::optional<int> number_argument(const char* text, int low, int high) {
  int value = 0;
  const std::string_view s(text);
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || value < low || value > high) return std::nullopt;
  return value;
}

int run_session(int lines) {
  ScratchFolder drive_c;
  {
    std::ofstream file(drive_c.path() / "PROG.BAS", std::ios::binary);
    file << program_text(lines);
    if (!file) throw std::runtime_error("cannot write the program file");
  }
  // The live Editor's redraws and those of the entries before it.
  const torvik::editor::Editor* live = nullptr;
  unsigned long finished_redraws = 0;
  auto enter_counted_editor = [&](torvik::workspace::WorkspacePc& pc) {
    torvik::editor::Editor editor(pc);
    live = &editor;
    struct Leave {
      const torvik::editor::Editor*& live;
      unsigned long& finished;
      ~Leave() {
        finished += live->redraw_count();
        live = nullptr;
      }
    } leave{live, finished_redraws};
    return editor.enter();
  };
  SessionFeeder feeder(session(lines), [&] { return finished_redraws + (live ? live->redraw_count() : 0); });

  pc::MachineConfig config;
  config.virtual_time = true;
  config.drive_c = drive_c.path();
  torvik::workspace::Workspace workspace(enter_counted_editor);
  pc::Machine machine(config);
  if (const std::string error = workspace.load(machine, {"PROG.BAS"}); !error.empty())
    throw std::runtime_error(error);
  machine.set_frontend(&feeder);
  feeder.mark_run_start();
  const pc::Machine::RunResult result = machine.run(std::chrono::minutes(10));
  feeder.finish();
  machine.set_frontend(nullptr);
  if (result.end != pc::Machine::RunEnd::kInputExhausted) {
    std::cerr << "editor-bench: the session did not end waiting for a key: " << result.message << "\n";
    return 1;
  }

  if (feeder.lines_loaded() != lines) {
    std::cerr << "editor-bench: the Editor holds " << feeder.lines_loaded() << " lines, not the " << lines
              << " of the program\n";
    return 1;
  }
  std::printf("Editor over %d lines (start-up and loading: %.3f s)\n", lines, seconds(feeder.startup_time()));
  std::printf("%-36s %6s %6s %9s %9s %9s\n", "", "keys", "burst", "ms", "keys/s", "redraws");
  std::size_t keys = 0;
  unsigned long redraws = 0;
  Clock::duration time{};
  for (std::size_t i = 0; i < feeder.size(); ++i) {
    const PartResult& r = feeder.results()[i];
    std::printf("%-36s %6zu %6zu %9.1f %9.0f %9lu\n", feeder.part(i).name.c_str(), r.keys, feeder.part(i).burst,
                1000 * seconds(r.time), r.keys / std::max(seconds(r.time), 1e-9), r.redraws);
    keys += r.keys;
    redraws += r.redraws;
    time += r.time;
  }
  std::printf("%-36s %6zu %6s %9.1f %9.0f %9lu\n", "the whole session", keys, "", 1000 * seconds(time),
              keys / std::max(seconds(time), 1e-9), redraws);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int lines = 2000, repeat = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::optional<int> value;
    if ((arg == "--lines" || arg == "--repeat") && i + 1 < argc)
      value = number_argument(argv[++i], 1, arg == "--lines" ? 6000 : 100);
    if (!value) {
      std::cerr << "usage: editor-bench [--lines N (1-6000)] [--repeat N (1-100)]\n";
      return 2;
    }
    (arg == "--lines" ? lines : repeat) = *value;
  }
  try {
    for (int i = 0; i < repeat; ++i)
      if (const int status = run_session(lines); status != 0) return status;
  } catch (const std::exception& e) {
    std::cerr << "editor-bench: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
