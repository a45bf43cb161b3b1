// Test images of hand-written machine code for the frame's tests: the empty DataTable,
// the main code from MainEntry, and a second piece at a fixed address above it, so that
// the main code can jump and call forward into code whose address it already knows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "runtime/host/image_builder.h"
#include "runtime/testing/machine_code.h"

namespace torvik::runtime::test_material {

inline constexpr std::uint16_t kMainEntry = format::kGeneratedCodeStart + 2;  // after 00 FF
inline constexpr std::uint16_t kSecondPiece = format::kGeneratedCodeStart + 0x400;

inline MachineCode main_code() { return MachineCode(kMainEntry); }
inline MachineCode second_piece() { return MachineCode(kSecondPiece); }

// Throws std::length_error when the main code runs into the second piece.
inline CodeImage image_of(const MachineCode& main, const MachineCode& second = second_piece()) {
  if (main.here() > kSecondPiece) throw std::length_error("the main code overlaps the second piece");
  CompiledMaterial material;
  material.bytes.assign(kSecondPiece - format::kGeneratedCodeStart + second.bytes().size(), 0x90);  // NOPs
  material.bytes[0] = 0x00;  // the DataTable's end marker
  material.bytes[1] = 0xFF;
  std::copy(main.bytes().begin(), main.bytes().end(), material.bytes.begin() + 2);
  std::copy(second.bytes().begin(), second.bytes().end(),
            material.bytes.begin() + (kSecondPiece - format::kGeneratedCodeStart));
  material.main_entry = kMainEntry;
  return CodeImage(material, ProgramLayout{});
}

}  // namespace torvik::runtime::test_material
