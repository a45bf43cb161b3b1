/*
 * Completes a file name with its default extension and then checks the completed name, so the
 * extension counts toward the length limit.
 */
#include "program/file_name.h"

#include <algorithm>

#include "workspace/pc/workspace_data.h"

namespace torvik::program {

std::string add_default_extension(std::string_view name, std::string_view extension) {
  const std::size_t separator = name.find_last_of("\\:");
  const std::string_view last = separator == std::string_view::npos ? name : name.substr(separator + 1);
  std::string result(name);
  if (last.find('.') == std::string_view::npos) result += extension;
  return result;
}

std::optional<std::string> program_file_name(std::string_view name, std::string_view extension) {
  std::string full = add_default_extension(name, extension);
  // Without the cast, a platform with signed char would see bytes from 0x80 up as negative, below
  // 0x20, and refuse names with accented letters.
  const bool control = std::any_of(full.begin(), full.end(), [](char c) { return std::uint8_t(c) < 0x20; });
  if (control || full.size() > workspace::var::kMaxNameLength) return std::nullopt;
  return full;
}

}  // namespace torvik::program
