#include "app/utf8_stdout.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "frontend/codepage437.h"

namespace app {
namespace {

bool write_all(const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += size_t(written);
  }
  return true;
}

ssize_t write_translated(void*, const char* bytes, size_t size) {
  return write_all(frontend::cp437_text_to_utf8({bytes, size})) ? ssize_t(size) : -1;
}

}  // namespace

bool translate_stdout_to_utf8() {
  std::fflush(stdout);
  // glibc lets a program set stdout to a stream of its own; the PC's DOS writes there.
  FILE* translated = fopencookie(nullptr, "w", {.read = nullptr, .write = write_translated, .seek = nullptr, .close = nullptr});
  if (!translated) return false;
  stdout = translated;
  return true;
}

}  // namespace app
