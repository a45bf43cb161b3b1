// The material of a hand-written test program: an empty DataTable, the program's own
// variables in the code segment, the code from MainEntry, and NOPs that make it longer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "runtime/host/image_builder.h"
#include "runtime/testing/machine_code.h"

namespace torvik::runtime::frame_material {

// Where the code goes after the end marker and `variable_bytes` bytes of variables.
constexpr std::uint16_t main_entry(std::size_t variable_bytes = 0) {
  return std::uint16_t(format::kGeneratedCodeStart + 2 + variable_bytes);
}

// `code` must have been written for main_entry(variables.size()).
inline CompiledMaterial material_of(const MachineCode& code, std::span<const std::uint8_t> variables = {},
                                    std::size_t padding = 0) {
  CompiledMaterial material;
  material.bytes.assign(2 + variables.size() + code.bytes().size() + padding, 0x90);
  material.bytes[0] = 0x00;  // the DataTable's end marker
  material.bytes[1] = 0xFF;
  std::copy(variables.begin(), variables.end(), material.bytes.begin() + 2);
  std::copy(code.bytes().begin(), code.bytes().end(), material.bytes.begin() + 2 + std::ptrdiff_t(variables.size()));
  material.main_entry = main_entry(variables.size());
  return material;
}

}  // namespace torvik::runtime::frame_material
