// The line number at the start of a typed or loaded line, and the line ranges of LIST,
// LLIST and RENUM.
#include <algorithm>

#include "program/program_text.h"

namespace torvik::program {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The decimal number at the start of `text`, and how many digits it took; none above 65535.
std::optional<std::pair<std::uint32_t, std::size_t>> read_number(std::string_view text) {
  std::uint32_t value = 0;
  std::size_t digits = 0;
  for (; digits < text.size() && is_digit(text[digits]); ++digits) {
    value = value * 10 + std::uint32_t(text[digits] - '0');
    if (value > 0xFFFF) return std::nullopt;
  }
  return std::pair{value, digits};
}
}  // namespace

std::optional<SplitLine> split_line_number(std::string_view line) {
  const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
  if (start == line.size() || !is_digit(line[start])) return SplitLine{std::nullopt, line};
  const auto number = read_number(line.substr(start));
  // A number beyond 65535 is no line number: the line keeps it as text.
  if (!number) return SplitLine{std::nullopt, line};
  if (number->first == text::kEndNumber) return std::nullopt;
  std::size_t body = start + number->second;
  if (body < line.size() && line[body] == ' ') ++body;
  return SplitLine{std::uint16_t(number->first), line.substr(body)};
}

std::optional<LineRange> parse_line_range(const ProgramText& text, std::string_view argument,
                                          const std::array<LineId, 3>& defaults) {
  LineRange range{defaults, 0};
  std::size_t entry = 0;
  std::size_t at = 0;
  while (at < argument.size() && argument[at] != '\0') {
    const char c = argument[at];
    if (c == ' ') {
      ++at;
      continue;
    }
    ++range.items;
    if (c == '-' || c == ',') {
      if (++entry == range.entries.size()) return std::nullopt;
      ++at;
    } else if (is_digit(c)) {
      const auto number = read_number(argument.substr(at));
      if (!number) return std::nullopt;
      range.entries[entry] = {std::uint16_t(number->first), false};
      at += number->second;
    } else if (c == '"') {
      const auto rest = argument.substr(at);
      const auto label = text.find_label({reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size()});
      if (label.line.number == text::kEndNumber) return std::nullopt;
      range.entries[entry] = label.line;
      at += label.parsed;
    } else {
      return std::nullopt;
    }
  }
  return range;
}

}  // namespace torvik::program
