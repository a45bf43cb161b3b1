// The test programs of tests/runtime as the build assembles them (NAME.BIN: a program for
// 6135h with its empty DataTable first), as compiled material and as CodeImages.
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/host/image_builder.h"

namespace torvik::runtime::testing {

inline CompiledMaterial assembled_material(std::string_view name) {
  const std::string path = std::string(TORVIK_RUNTIME_TEST_IMAGES) + "/" + std::string(name) + ".BIN";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  CompiledMaterial material;
  material.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  material.main_entry = format::kGeneratedCodeStart + 2;  // after the DataTable's end marker
  return material;
}

inline CodeImage assembled_image(std::string_view name, ProgramLayout layout = {}) {
  return CodeImage(assembled_material(name), layout);
}

}  // namespace torvik::runtime::testing
