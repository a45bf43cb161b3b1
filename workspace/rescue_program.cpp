#include "workspace/rescue_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "program/lister.h"
#include "program/program_text.h"

namespace torvik::workspace {
namespace {

std::string program_as_text(WorkspacePc& pc) {
  const program::ProgramText text(pc.data(), 0, [] {});
  std::string all;
  for (std::uint16_t position = text.first(); !text.is_end(position);) {
    all += program::list_line(text.record(position), {.numbers = true}).text + "\r\n";
    const auto following = text.next(position);
    if (!following) break;
    position = *following;
  }
  return all;
}

// A new file only: an existing name, a link included, is left alone.
bool write_new_file(const std::filesystem::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += std::size_t(n);
  }
  const bool closed = ::close(fd) == 0;
  return done == bytes.size() && closed;
}

}  // namespace

std::optional<std::filesystem::path> rescue_program(WorkspacePc& pc, const std::filesystem::path& folder) {
  const std::string text = program_as_text(pc);
  if (text.find_first_not_of("\r\n") == std::string::npos) return std::nullopt;  // only empty lines
  for (int n = 0; n <= 9; ++n) {
    const std::filesystem::path path = folder / ("RESCUE" + (n == 0 ? std::string() : std::to_string(n)) + ".BAS");
    if (write_new_file(path, text)) return path;
  }
  return std::nullopt;
}

}  // namespace torvik::workspace
