/*
 * Puts a translating stream in place of stdout when the PC's bytes cannot go out as they are.
 * Writes to it reach write_translated, which turns them into glyphs or UTF-8 and sends them to
 * descriptor 1 itself.
 */
#include "app/host_stdout.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "frontend/codepage437.h"
#include "frontend/terminal/terminal_text.h"

namespace app {
namespace {

bool write_all(const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    // A write may take just part of the text, so the loop goes on from done.
    const ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += size_t(written);
  }
  return true;
}

struct Form {
  bool terminal;
  bool utf8;
};

ssize_t write_translated(void* cookie, const char* bytes, size_t size) {
  const Form& form = *static_cast<const Form*>(cookie);
  const std::string text =
      form.terminal ? frontend::terminal_text({bytes, size}, form.utf8) : frontend::cp437_text_to_utf8({bytes, size});
  // The count is of the PC's bytes taken, not of the UTF-8 bytes written, which can be more.
  return write_all(text) ? ssize_t(size) : -1;
}

}  // namespace

bool prepare_host_stdout(bool text) {
  // Static because the stream keeps this address after the function returns.
  static Form form;
  form = {.terminal = ::isatty(STDOUT_FILENO) == 1, .utf8 = frontend::locale_is_utf8()};
  if (!form.terminal && !(text && form.utf8)) return true;
  std::fflush(stdout);
  // glibc lets a program set stdout to a stream of its own; the PC's DOS writes there.
  FILE* translated =
      fopencookie(&form, "w", {.read = nullptr, .write = write_translated, .seek = nullptr, .close = nullptr});
  if (!translated) return false;
  stdout = translated;
  return true;
}

}  // namespace app
