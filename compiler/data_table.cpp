#include "compiler/data_table.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "compiler/number_text.h"
#include "compiler/token_reader.h"

namespace torvik::compiler {
namespace {

constexpr std::uint8_t kIntegerItem = 0x01;
constexpr std::uint8_t kFloatingItem = 0x08;

bool starts_number(std::uint8_t c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == '&';
}

std::vector<std::uint8_t> string_item(std::span<const std::uint8_t> text) {
  std::vector<std::uint8_t> item(text.size() + 2, 0);
  item[0] = std::uint8_t(text.size());
  std::copy(text.begin(), text.end(), item.begin() + 1);
  return item;
}

// The record of a number item, and how many bytes of `text` it took.
std::pair<std::vector<std::uint8_t>, std::size_t> number_item(std::span<const std::uint8_t> text) {
  if (text[0] != '&') {
    const FloatingRead floating = read_floating(text);
    if (floating.floating && floating.value != 0) {
      const auto bits = std::bit_cast<std::uint64_t>(floating.value);
      std::vector<std::uint8_t> item{kFloatingItem};
      for (int i = 0; i < 8; ++i) item.push_back(std::uint8_t(bits >> (8 * i)));
      item.push_back(0);
      return {item, floating.length};
    }
    if (floating.floating) return {{0, 0}, floating.length};
  }
  const IntegerRead integer = read_integer(text);
  if (integer.value == 0) return {{0, 0}, integer.length};
  return {{kIntegerItem, std::uint8_t(integer.value), std::uint8_t(integer.value >> 8)}, integer.length};
}

// The item at the start of `text` (blanks skipped before it): its record and the bytes it took.
std::pair<std::vector<std::uint8_t>, std::size_t> data_item(std::span<const std::uint8_t> text) {
  if (!text.empty() && text[0] == '"') {
    std::size_t close = 1;
    while (close < text.size() && text[close] != '"') ++close;
    return {string_item(text.subspan(1, close - 1)), close < text.size() ? close + 1 : close};
  }
  if (!text.empty() && starts_number(text[0])) return number_item(text);
  std::size_t end = 0;
  while (end < text.size() && text[end] != ',') ++end;
  return {string_item(text.first(end)), end};
}

}  // namespace

void collect_data_items(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  CompileState& s = c.state;
  auto skip_blanks = [&](std::size_t at) {
    while (tokens.byte(at) == ' ') ++at;
    return at;
  };
  std::size_t at = skip_blanks(tokens.position() + 2);  // past the DATA keyword
  // DATA with nothing after it has no item; an empty item after a comma is one.
  bool more = tokens.byte(at) != 0;
  while (more) {
    const auto [item, used] = data_item(tokens.rest(at));
    if (std::uint32_t(s.data_pointer) + item.size() >= s.segment_limit) throw CompileError{Message::kOutOfMemory};
    for (const std::uint8_t byte : item) s.set_byte(s.data_pointer++, byte);
    at = skip_blanks(at + used);
    more = tokens.byte(at) == ',';
    if (more) at = skip_blanks(at + 1);
  }
  tokens.seek(at);
}

void compile_data(Compilation& c) { c.tokens->skip_line(); }

}  // namespace torvik::compiler
