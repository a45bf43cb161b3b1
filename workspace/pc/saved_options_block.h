// The block of saved options that CSAVE appends to a copy of the development system's
// executable, and that start-up reads back from its own file. The block ends the file:
// the options, then their length, the format version, a CRC-32 of the options and a
// magic text. A file without the magic text has no block (the defaults); one whose block
// does not check out is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "workspace/pc/system_options.h"

namespace torvik::workspace {

// The bytes after the options: their length, the version, the CRC-32 and the magic text.
inline constexpr std::size_t kBlockTrailerSize = 4 + 2 + 4 + 8;

// The block for these options, to be appended to an executable.
std::vector<std::uint8_t> options_block(const SavedOptions& options);

// What the end of a file holds.
struct BlockReading {
  enum class Kind { kNone, kGood, kDamaged } kind = Kind::kNone;
  SavedOptions options;          // the saved options when kGood, the defaults otherwise
  std::size_t program_size = 0;  // the bytes before the block (the whole file without one)
};
BlockReading read_options_block(std::span<const std::uint8_t> file);

// The options a development system starts with: those saved in `executable`, or the
// defaults; `refusal` says why a damaged block was not used (empty otherwise).
struct StartOptions {
  SavedOptions options;
  std::string refusal;
};
StartOptions saved_options_of(const std::filesystem::path& executable);

}  // namespace torvik::workspace
