#include "program/text_lines.h"

#include <algorithm>

namespace torvik::program {

namespace {
constexpr std::uint8_t kCtrlZ = 0x1A;
constexpr std::size_t kTabColumns = 8;
}  // namespace

bool TextLines::add(std::uint8_t byte) {
  if (ended_) return false;
  const bool after_cr = after_cr_;
  after_cr_ = byte == '\r';
  switch (byte) {
    case '\r': return complete();
    case '\n':
      return after_cr || complete();  // CR LF ends one line, LF alone (a host file) too
    case 0: return line_.empty() || complete();
    case kCtrlZ:
      finish();
      return false;
    case '\t':
      expand_tab();
      return true;
    default:
      if (line_.size() == kMaxTextFileLine && !complete()) return false;
      line_.push_back(char(byte));
      return true;
  }
}

void TextLines::finish() {
  if (!ended_ && !line_.empty()) complete();
  ended_ = true;
}

bool TextLines::complete() {
  ended_ = !store_(line_);
  line_.clear();
  return !ended_;
}

// The next character lands in a column c with c mod 8 = 7: 7 - (p mod 8) blanks after p
// characters, and a full 8 when p mod 8 is 7 already, so every TAB moves on. The blanks
// stop at the line's limit: a TAB never starts a new line.
void TextLines::expand_tab() {
  const std::size_t to_stop = kTabColumns - 1 - line_.size() % kTabColumns;
  const std::size_t blanks = to_stop == 0 ? kTabColumns : to_stop;
  line_.append(std::min(blanks, kMaxTextFileLine - line_.size()), ' ');
}

}  // namespace torvik::program
