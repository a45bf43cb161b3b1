#include "workspace/command_line.h"

#include "workspace/pc/workspace_data.h"

namespace torvik::workspace {
namespace {

bool is_separator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

void skip_separators(std::string_view tail, std::size_t& at) {
  while (at < tail.size() && is_separator(tail[at])) ++at;
}

// A word runs until a blank or control byte, a "/" or the end.
std::string_view take_word(std::string_view tail, std::size_t& at) {
  const std::size_t begin = at;
  while (at < tail.size() && !is_separator(tail[at]) && tail[at] != '/') ++at;
  return tail.substr(begin, at - begin);
}

}  // namespace

CommandLine parse_command_tail(std::string_view tail) {
  CommandLine line;
  std::size_t at = 0;
  skip_separators(tail, at);
  const std::string_view first = take_word(tail, at);
  skip_separators(tail, at);
  const std::string_view second = take_word(tail, at);
  for (const std::string_view word : {first, second}) {
    if (word.size() > var::kMaxNameLength) {
      line.error = "File name too long (at most 80 characters): " + std::string(word.substr(0, 20)) + "...";
      return line;
    }
  }
  line.file_name = first;
  line.target_name = second;
  // Only the first switch takes effect; "/w" is not one.
  for (; at + 1 < tail.size(); ++at) {
    if (tail[at] != '/') continue;
    const char letter = tail[at + 1];
    if (letter == 'W') {
      line.front_end_mode = true;
      break;
    }
    if (letter == 'C' || letter == 'c') {
      line.chain_output = true;
      break;
    }
  }
  return line;
}

std::string command_tail_of(const std::vector<std::string>& args) {
  std::string tail;
  for (const std::string& arg : args) tail += " " + arg;
  return tail;
}

}  // namespace torvik::workspace
