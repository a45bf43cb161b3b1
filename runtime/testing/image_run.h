// Runs a CodeImage as a stand-alone .COM program in the emulated PC, headless, for the
// library's tests: the image as DOS loads it, keys from a script, the screen and the
// program's data segment readable afterwards.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "runtime/host/image_builder.h"
#include "runtime/host/runtime_state.h"

namespace torvik::runtime {

// A file that lies in the drive folder when the program starts.
struct DriveFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

struct ImageRunOptions {
  pc::MachineConfig machine = {.virtual_time = true};
  std::vector<DriveFile> files;
  std::string keys;  // a key script, as --keys takes it
  std::chrono::milliseconds limit{10'000};
};

class ImageRun {
 public:
  // Writes the image's .COM into a fresh folder (drive C), loads it and runs it to its
  // end. Throws std::runtime_error when the key script or the load fails.
  explicit ImageRun(CodeImage image, ImageRunOptions options = {});
  ~ImageRun();
  ImageRun(const ImageRun&) = delete;
  ImageRun& operator=(const ImageRun&) = delete;

  const pc::Machine::RunResult& result() const { return result_; }
  bool exited() const { return result_.end == pc::Machine::RunEnd::kExited; }
  int exit_code() const { return result_.exit_code; }
  // The visible text screen, one line per row, trailing blanks removed.
  std::string screen_text() const;
  std::string screen_line(int row) const;

  pc::Machine& machine() { return *machine_; }
  std::uint16_t psp_segment() const { return psp_; }
  // The program's RuntimeState: the data segment that start-up computes.
  RuntimeStateView state() { return RuntimeStateView(machine_->memory(), psp_ + image_.code_paragraphs()); }
  // A byte or word of the program's code segment, as the run left it.
  std::uint8_t code_byte(std::uint16_t offset) const;
  std::uint16_t code_word(std::uint16_t offset) const;

 private:
  CodeImage image_;
  std::filesystem::path folder_;
  std::unique_ptr<pc::Machine> machine_;
  pc::Machine::RunResult result_;
  std::uint16_t psp_ = 0;
};

}  // namespace torvik::runtime
