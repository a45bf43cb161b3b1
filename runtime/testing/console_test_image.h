// The console and keyboard test images of tests/runtime as the build assembles them
// (NAME.BIN: a program for 6135h, its empty DataTable first), made into CodeImages, and
// the screens they must leave.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/testing/assembled_image.h"

namespace torvik::runtime::console_test {

// The byte of tests/runtime/console_test.inc that says whether a key script types the
// keys (1) or the image types them itself (0).
inline constexpr std::uint16_t kKeysFromScript = 0x6139;

inline CodeImage test_image(std::string_view name, std::uint8_t console_options, bool keys_from_script = false) {
  CompiledMaterial material = testing::assembled_material(name);
  const std::size_t flag = kKeysFromScript - format::kGeneratedCodeStart;
  if (material.bytes.size() <= flag) throw std::runtime_error(std::string(name) + ".BIN is too short");
  material.bytes[flag] = keys_from_script ? 1 : 0;
  ProgramLayout layout;
  layout.console_options = console_options;
  return CodeImage(material, layout);
}

// The text of a 25-row screen whose first rows are given, the rest empty.
inline std::string screen(std::initializer_list<std::string_view> rows) {
  std::string text;
  for (std::string_view row : rows) text.append(row).push_back('\n');
  for (std::size_t row = rows.size(); row < 25; ++row) text.push_back('\n');
  return text;
}

}  // namespace torvik::runtime::console_test
