#include "frontend/terminal/terminal_text.h"

#include "frontend/codepage437.h"
#include "frontend/terminal/cell_look.h"

namespace frontend {

std::string terminal_text(std::string_view bytes, bool utf8) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    const uint8_t code = uint8_t(byte);
    const bool layout = code == '\r' || code == '\n' || code == '\t' || code == '\b' || code == '\a';
    if (layout || (code >= 0x20 && code < 0x7F)) {
      text += byte;
    } else {
      append_utf8(text, cell_glyph(code, utf8));
    }
  }
  return text;
}

}  // namespace frontend
