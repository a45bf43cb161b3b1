// The console and keyboard test images of tests/runtime as the build assembles them
// (NAME.BIN: a program for 6135h, its empty DataTable first), made into CodeImages, and
// the screens they must leave.
#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/host/image_builder.h"

namespace torvik::runtime::console_test {

// The byte of tests/runtime/console_test.inc that says whether a key script types the
// keys (1) or the image types them itself (0).
inline constexpr std::uint16_t kKeysFromScript = 0x6139;

inline CodeImage test_image(std::string_view name, std::uint8_t console_options, bool keys_from_script = false) {
  const std::string path = std::string(TORVIK_RUNTIME_TEST_IMAGES) + "/" + std::string(name) + ".BIN";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  CompiledMaterial material;
  material.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  material.main_entry = format::kGeneratedCodeStart + 2;  // after the DataTable's end marker
  const std::size_t flag = kKeysFromScript - format::kGeneratedCodeStart;
  if (material.bytes.size() <= flag) throw std::runtime_error(path + " is too short");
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
