#include "frontend/headless/screen_dump.h"

#include <fstream>

#include "frontend/codepage437.h"
#include "frontend/png_file.h"
#include "platform/devices/video/video.h"
#include "platform/machine/machine.h"

namespace frontend {

namespace {

std::string write_file(const std::filesystem::path& path, const char* bytes, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes, std::streamsize(size));
  if (!out) return "cannot write " + path.string();
  return "";
}

}  // namespace

std::string screen_text(const pc::TextScreen& screen) {
  std::string text;
  if (!screen.text_mode) return text;
  for (int row = 0; row < screen.rows; ++row) {
    std::string line;
    for (int column = 0; column < screen.columns; ++column) {
      const size_t cell = size_t(row) * size_t(screen.columns) + size_t(column);
      append_utf8(line, cp437_to_unicode(cell < screen.characters.size() ? screen.characters[cell] : 0x20));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

std::string write_screen_files(pc::Machine& machine, const ScreenFiles& files) {
  if (files.text) {
    const std::string text = screen_text(machine.video().text_screen());
    if (std::string error = write_file(*files.text, text.data(), text.size()); !error.empty()) return error;
  }
  if (files.raw) {
    const std::vector<uint8_t> raw = machine.video().raw_text_page();
    if (std::string error = write_file(*files.raw, reinterpret_cast<const char*>(raw.data()), raw.size());
        !error.empty())
      return error;
  }
  if (files.picture) return write_png(*files.picture, machine.video().picture());
  return "";
}

}  // namespace frontend
