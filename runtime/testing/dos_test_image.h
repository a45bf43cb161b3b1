// The test images of the DOS name routines in tests/runtime (DIRS01, NAMES01) as the
// build assembles them: NAME.BIN, a program for 6135h with its empty DataTable first,
// made into a CodeImage of the standard layout.
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/host/image_builder.h"

namespace torvik::runtime::dos_test {

inline CodeImage test_image(std::string_view name) {
  const std::string path = std::string(TORVIK_RUNTIME_TEST_IMAGES) + "/" + std::string(name) + ".BIN";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  CompiledMaterial material;
  material.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  material.main_entry = format::kGeneratedCodeStart + 2;  // after the DataTable's end marker
  return CodeImage(material, ProgramLayout{});
}

}  // namespace torvik::runtime::dos_test
