#include "app/trace_file.h"

namespace app {

namespace {
// Large writes: a traced run produces a hundred-odd bytes per instruction.
constexpr size_t kBufferSize = 1 << 20;
}  // namespace

TraceFile::TraceFile(const pc::TraceFilter& filter) : buffer_(kBufferSize), trace_(file_, filter) {}

std::unique_ptr<TraceFile> TraceFile::open(const std::filesystem::path& path, const pc::TraceFilter& filter) {
  std::unique_ptr<TraceFile> trace(new TraceFile(filter));
  // The buffer must be in place before the file opens.
  trace->file_.rdbuf()->pubsetbuf(trace->buffer_.data(), std::streamsize(trace->buffer_.size()));
  trace->file_.open(path, std::ios::binary | std::ios::trunc);
  if (!trace->file_) return nullptr;
  return trace;
}

bool TraceFile::finish() {
  file_.flush();
  return bool(file_);
}

}  // namespace app
