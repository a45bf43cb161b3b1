/*
 * Tests an output path step by step, from its name to its folder to write permission, and returns
 * the first obstacle found.
 */
#include "app/output_file_check.h"

#include <fcntl.h>
#include <unistd.h>

namespace app {

std::string output_file_problem(const std::string& option, const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  // Keeps the filesystem queries from throwing; a query that fails simply counts as false.
  std::error_code error;
  const std::string shown = option + " " + file.string();
  if (file.empty() || fs::is_directory(file, error)) return shown + ": not a file name";
  // A bare "p.txt" has no parent path, so the current folder is checked.
  const fs::path folder = file.parent_path().empty() ? "." : file.parent_path();
  if (!fs::is_directory(folder, error)) return shown + ": no such folder";
  if (fs::exists(file, error)) {
    // Opened without O_TRUNC: the check leaves the file as it is.
    const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // With O_NONBLOCK, a FIFO that has no reader fails here instead of hanging the start.
    if (fd < 0) return shown + ": cannot be written";
    ::close(fd);
  } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return shown + ": cannot be made in its folder";
  }
  return "";
}

}  // namespace app
