// --trace FILE: the instruction trace of a run, buffered on its way to the file.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/cpu/instruction_trace.h"

namespace app {

class TraceFile {
 public:
  // Replaces the file with an empty one; nullptr when it cannot be written.
  static std::unique_ptr<TraceFile> open(const std::filesystem::path& path, const pc::TraceFilter& filter);

  pc::CpuTracer& tracer() { return trace_; }
  // Writes out what is buffered: false if the file did not take all of the trace.
  bool finish();

 private:
  explicit TraceFile(const pc::TraceFilter& filter);

  std::vector<char> buffer_;
  std::ofstream file_;
  pc::InstructionTrace trace_;
};

}  // namespace app
