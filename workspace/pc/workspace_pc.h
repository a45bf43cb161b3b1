// The development system's program in the emulated PC: its code segment holds the
// run-time library at 0100h and a few bytes of glue after it, its stack lies at the
// segment's top, and the Workspace data segment follows. Workspace code is native; it
// runs the library's routines (and the BIOS and DOS) inside the PC with far calls
// through a small trampoline, with DS = ES = the Workspace data segment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/machine.h"
#include "workspace/pc/system_options.h"
#include "workspace/pc/workspace_data.h"

namespace torvik::workspace {

// Thrown out of a call when the PC's run ends inside it (the program exited, the key
// script ran out, the time limit passed): the Workspace then has nothing left to do.
struct RunEnded {};

// Offsets of the glue in the code segment, after the library.
namespace glue {
inline constexpr std::uint16_t kEntry = runtime::format::kGeneratedCodeStart;  // JMP FAR to the start
inline constexpr std::uint16_t kTrampoline = kEntry + 8;     // CALL rel16 or INT n, then RETF
inline constexpr std::uint16_t kHalt = kTrampoline + 4;      // STI, HLT, RETF
inline constexpr std::uint16_t kKeyHandler = kHalt + 4;      // CALL FAR service, JMP [keyRestart]
inline constexpr std::uint16_t kKeyTexts = kKeyHandler + 12;  // ten 16-byte slots
inline constexpr std::uint16_t kKeyTextSize = 16;
inline constexpr std::uint16_t kEnd = kKeyTexts + 10 * kKeyTextSize;
}  // namespace glue

class WorkspacePc {
 public:
  // Loads the development system into the machine as DOS loads a .COM, with `args` as
  // its command tail, its entry leading to `start` (run as a host service), and with the
  // options `saved` (the record, and the option bytes of its library copy). Returns an
  // error for the user, or an empty string.
  std::string load(pc::Machine& machine, const std::vector<std::string>& args, std::function<void()> start,
                   std::function<void()> key_handler, const SavedOptions& saved = {});

  pc::Machine& machine() { return *machine_; }
  // The options record that the configuration screen changes (system_options.h).
  SystemOptions& options() { return options_; }
  // The record and the library copy's option bytes as they are now, as CSAVE keeps them.
  SavedOptions saved_options();
  void set_runtime_options(const runtime::RuntimeOptions& options);
  std::uint16_t code_segment() const { return code_segment_; }
  std::uint16_t data_segment() const { return std::uint16_t(code_segment_ + 0x1000); }
  WorkspaceData data() { return WorkspaceData(machine_->memory(), data_segment()); }
  pc::Registers& regs() { return machine_->cpu().regs(); }
  bool carry() { return machine_->cpu().flag(pc::flag::CF); }

  // Runs a routine of the library (a near call) or an interrupt with the registers as
  // set; DS is the Workspace data segment, and so is ES unless an interrupt gets another.
  void call(std::uint16_t routine);
  void interrupt(std::uint8_t number);
  void interrupt(std::uint8_t number, std::uint16_t es);
  // Halts until the next interrupt (the timer's tick at the latest).
  void halt();

  // Console output through the library (PrintChars, NewLine).
  void print(std::string_view text);
  void print_line(std::string_view text);
  void new_line();

  std::uint8_t code_byte(std::uint16_t offset);
  void set_code_byte(std::uint16_t offset, std::uint8_t value);
  std::uint16_t code_word(std::uint16_t offset);
  void set_code_word(std::uint16_t offset, std::uint16_t value);
  // The DOS command tail in the program segment prefix.
  std::string command_tail();

 private:
  void run_glue(std::uint16_t offset);
  void run_glue(std::uint16_t offset, std::uint16_t es);

  pc::Machine* machine_ = nullptr;
  std::uint16_t code_segment_ = 0;
  SystemOptions options_;
};

}  // namespace torvik::workspace
