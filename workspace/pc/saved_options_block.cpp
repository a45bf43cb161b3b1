/*
 * Turns the options into a self-checking block of bytes and back. options_block encodes one byte
 * per flag, number, character or colour and puts a trailer of fixed size behind them, so
 * read_options_block can start from the file's end: magic text first, then length, version and
 * checksum, and the values last. encode and decode must take the fields in the same order.
 * saved_options_of runs this reading on the tail of an executable and turns a damaged block into
 * defaults with a refusal text.
 */
#include "workspace/pc/saved_options_block.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace torvik::workspace {
namespace {

constexpr std::uint8_t kMagic[8] = {'T', 'O', 'R', 'V', 'I', 'K', 'O', 'P'};
// Raise this when encode's layout changes: a block with another version is refused as damaged, not
// converted.
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kTrailerSize = kBlockTrailerSize;
static_assert(kTrailerSize == 4 + 2 + 4 + sizeof kMagic);
// The trailer and as much before it as any version's options could take.
constexpr std::size_t kLongestTail = kTrailerSize + 4096;

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte;
    // The CRC runs low bit first. 0 - (crc & 1) is all ones when the low bit is set and 0
    // otherwise, so the polynomial is applied only then.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// Low byte first: 25 in four bytes becomes 19 00 00 00 in hex.
void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

std::uint32_t get_le(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

bool extension_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ' ';
}

// The options in the order of the configuration screen, the library's three last.
std::vector<std::uint8_t> encode(const SavedOptions& saved) {
  const SystemOptions& s = saved.system;
  std::vector<std::uint8_t> out = {s.file_buffers,       s.array_base_one,      s.default_type,
                                   s.test_array_bounds,  s.upper_case_keywords, s.spaces_between_keywords,
                                   s.optimize_as_integer};
  for (const char c : s.default_extension) out.push_back(std::uint8_t(c));
  out.push_back(s.locate_column_first);
  for (const std::uint8_t colour : s.colours) out.push_back(colour);
  out.push_back(saved.runtime.direct_graphics);
  out.push_back(saved.runtime.locate_from_zero);
  out.push_back(saved.runtime.fast_text);
  return out;
}

// Measured from encode itself, so it follows a new field: now 7 + 3 + 1 + 11 + 3 = 25 bytes.
const std::size_t kOptionsSize = encode({}).size();

// The options, or nothing when a value is one the screen could not have set.
std::optional<SavedOptions> decode(std::span<const std::uint8_t> in) {
  // Reads are not bounds-checked here: the caller must have matched the length to kOptionsSize.
  std::size_t at = 0;
  bool valid = true;
  // A bad flag only clears valid; at still moves on, so the later fields are read from their own
  // places.
  auto flag = [&] {
    valid = valid && in[at] <= 1;
    return in[at++] == 1;
  };
  SavedOptions saved;
  SystemOptions& s = saved.system;
  s.file_buffers = in[at++];
  s.array_base_one = flag();
  s.default_type = in[at++];
  s.test_array_bounds = flag();
  s.upper_case_keywords = flag();
  s.spaces_between_keywords = flag();
  s.optimize_as_integer = flag();
  for (char& c : s.default_extension) c = char(in[at++]);
  s.locate_column_first = flag();
  for (std::uint8_t& colour : s.colours) colour = in[at++];
  saved.runtime.direct_graphics = flag();
  saved.runtime.locate_from_zero = flag();
  saved.runtime.fast_text = flag();
  valid = valid && s.file_buffers <= 99 && (s.default_type == 0 || s.default_type == 2 || s.default_type == 3) &&
          std::all_of(s.default_extension.begin(), s.default_extension.end(), extension_character);
  if (!valid) return std::nullopt;
  return saved;
}

}  // namespace

std::vector<std::uint8_t> options_block(const SavedOptions& options) {
  std::vector<std::uint8_t> block = encode(options);
  const std::uint32_t checksum = crc32(block);
  put_le(block, std::uint32_t(kOptionsSize), 4);
  put_le(block, kVersion, 2);
  put_le(block, checksum, 4);
  block.insert(block.end(), std::begin(kMagic), std::end(kMagic));
  return block;
}

BlockReading read_options_block(std::span<const std::uint8_t> file) {
  BlockReading reading;
  reading.program_size = file.size();
  if (file.size() < kTrailerSize || !std::equal(std::begin(kMagic), std::end(kMagic), file.end() - sizeof kMagic))
    return reading;
  const std::span<const std::uint8_t> trailer = file.last(kTrailerSize);
  const std::uint32_t length = get_le(trailer.first(4));
  const std::uint16_t version = std::uint16_t(get_le(trailer.subspan(4, 2)));
  const std::uint32_t checksum = get_le(trailer.subspan(6, 4));
  reading.kind = BlockReading::Kind::kDamaged;
  // Comparing with the space before the trailer keeps the subtraction below from wrapping; on this
  // return program_size stays the whole file.
  if (length > file.size() - kTrailerSize) return reading;
  // Whatever it holds, a block that is there is not part of the program.
  reading.program_size = file.size() - kTrailerSize - length;
  const std::span<const std::uint8_t> options = file.subspan(reading.program_size, length);
  // A 53-byte file with length 25 gives program_size 53 - 18 - 25 = 10. The length test has to
  // come before decode, which relies on it.
  if (version != kVersion || length != kOptionsSize || crc32(options) != checksum) return reading;
  const std::optional<SavedOptions> decoded = decode(options);
  if (!decoded) return reading;
  reading.kind = BlockReading::Kind::kGood;
  reading.options = *decoded;
  return reading;
}

StartOptions saved_options_of(const std::filesystem::path& executable) {
  std::ifstream in(executable, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  // At most 18 + 4096 = 4114 bytes are read, so program_size in this reading counts from the
  // tail's start and is not used.
  const std::streamoff tail = std::min<std::streamoff>(size, kLongestTail);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(tail));
  in.seekg(size - tail);
  in.read(reinterpret_cast<char*>(bytes.data()), tail);
  if (!in) return {};
  const BlockReading reading = read_options_block(bytes);
  if (reading.kind == BlockReading::Kind::kDamaged) {
    std::error_code error;  // /proc/self/exe names the file the user started
    // A plain path is no symlink: read_symlink then sets error, and the message names executable
    // itself.
    const std::filesystem::path target = std::filesystem::read_symlink(executable, error);
    return {
        {},
        "the options saved in " + (error ? executable : target).string() + " are damaged; starting with the defaults"};
  }
  return {reading.options, ""};
}

}  // namespace torvik::workspace
