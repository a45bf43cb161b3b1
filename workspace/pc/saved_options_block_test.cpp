// The options block at the end of an executable: what reads back, what is refused.
#include "workspace/pc/saved_options_block.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvik::workspace {
namespace {

using Kind = BlockReading::Kind;

const std::vector<std::uint8_t> kProgram = {0x7F, 'E', 'L', 'F', 1, 2, 3, 4, 5, 6};

// Values at the edge of what decode accepts: 99 buffers is the maximum, and the extension has a
// small letter and blanks.
SavedOptions changed_options() {
  SavedOptions saved;
  saved.system.file_buffers = 99;
  saved.system.default_type = 3;
  saved.system.upper_case_keywords = true;
  saved.system.default_extension = {'b', ' ', ' '};
  saved.system.colours[10] = 0x00;
  saved.runtime.locate_from_zero = false;
  saved.runtime.fast_text = true;
  return saved;
}

std::vector<std::uint8_t> with_block(const SavedOptions& saved) {
  std::vector<std::uint8_t> file = kProgram;
  const std::vector<std::uint8_t> block = options_block(saved);
  file.insert(file.end(), block.begin(), block.end());
  return file;
}

TEST(SavedOptionsBlock, ReadsBackWhatWasSaved) {
  const BlockReading reading = read_options_block(with_block(changed_options()));
  EXPECT_EQ(reading.kind, Kind::kGood);
  EXPECT_EQ(reading.options, changed_options());
  EXPECT_EQ(reading.program_size, kProgram.size());
  // A file without a block is the program alone, with the defaults.
  const BlockReading plain = read_options_block(kProgram);
  EXPECT_EQ(plain.kind, Kind::kNone);
  EXPECT_EQ(plain.options, SavedOptions{});
  EXPECT_EQ(plain.program_size, kProgram.size());
}

TEST(SavedOptionsBlock, RefusesADamagedBlock) {
  // Taken from a real block, so the offsets below follow the layout: 25 option bytes, with the
  // trailer at 10 + 25 = 35.
  const std::size_t options_size = options_block({}).size() - kBlockTrailerSize;
  const std::size_t options_at = kProgram.size(), trailer_at = options_at + options_size;
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // The option byte is default_type, changed from 3 to 2: still a legal type, so only the checksum
  // gives it away. 0x40 in the top length byte asks for more than a gigabyte. The shorter length
  // fits the file but not kOptionsSize. Cutting off the first option byte makes the 25-byte span
  // begin with the program's last byte, which the checksum refuses.
  const std::vector<Case> cases = {
      {"an option byte", [&](auto& file) { file[options_at + 2] ^= 0x01; }},
      {"the checksum", [&](auto& file) { file[trailer_at + 6] ^= 0x80; }},
      {"the version", [&](auto& file) { file[trailer_at + 4] = 9; }},
      {"a length longer than the file", [&](auto& file) { file[trailer_at + 3] = 0x40; }},
      {"a shorter length", [&](auto& file) { file[trailer_at] = std::uint8_t(options_size - 1); }},
      {"options cut off", [&](auto& file) { file.erase(file.begin() + std::ptrdiff_t(options_at)); }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> file = with_block(changed_options());
    c.damage(file);
    const BlockReading reading = read_options_block(file);
    EXPECT_EQ(reading.kind, Kind::kDamaged) << c.what;
    // No value from a damaged block may leak out, not even a readable one.
    EXPECT_EQ(reading.options, SavedOptions{}) << c.what;
  }
  // A checksum that fits values the screen could not set is refused too.
  SavedOptions impossible;
  // options_block does not check values, so the checksum here is right and only decode can refuse.
  impossible.system.file_buffers = 100;
  EXPECT_EQ(read_options_block(with_block(impossible)).kind, Kind::kDamaged);
  // Back to the defaults, so that default_type is the only bad value.
  impossible = {};
  impossible.system.default_type = 1;
  EXPECT_EQ(read_options_block(with_block(impossible)).kind, Kind::kDamaged);
}

}  // namespace
}  // namespace torvik::workspace
