#include "platform/dos/short_aliases.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace pc::dos {
namespace {

// A part of a long name as alias characters, at most `width` of them.
std::string alias_field(std::string_view text, size_t width) {
  std::string out;
  for (const char c : text) {
    if (out.size() == width) break;
    // Blanks and dots are left out; a UTF-8 character counts once (its lead byte).
    if (c == ' ' || c == '.' || (uint8_t(c) & 0xC0) == 0x80) continue;
    out += is_name_char(c) ? to_upper(c) : '_';
  }
  return out;
}

}  // namespace

std::vector<std::optional<ShortName>> dos_names_of(const std::vector<std::string>& host_names) {
  std::vector<std::optional<ShortName>> names(host_names.size());
  std::set<std::string> taken;
  std::vector<size_t> long_names;
  for (size_t i = 0; i < host_names.size(); ++i) {
    const std::string& host = host_names[i];
    if (host.empty() || host.front() == '.') continue;
    names[i] = host_entry_name(host);
    if (names[i]) {
      taken.insert(names[i]->upper());
    } else {
      long_names.push_back(i);
    }
  }
  std::sort(long_names.begin(), long_names.end(), [&](size_t a, size_t b) { return host_names[a] < host_names[b]; });
  for (const size_t i : long_names) {
    const std::string& host = host_names[i];
    const size_t dot = host.rfind('.');
    std::string base = alias_field(std::string_view(host).substr(0, dot), 6);
    if (base.empty()) base = "_";
    const std::string ext = dot == std::string::npos ? "" : alias_field(std::string_view(host).substr(dot + 1), 3);
    for (unsigned number = 1;; ++number) {
      const std::string tail = "~" + std::to_string(number);
      ShortName alias{base.substr(0, 8 - tail.size()) + tail, ext};
      if (taken.insert(alias.upper()).second) {
        names[i] = std::move(alias);
        break;
      }
    }
  }
  return names;
}

}  // namespace pc::dos
