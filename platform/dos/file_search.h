// Find first / find next (functions 4Eh and 4Fh).
//
// The state of a search lies in the reserved first 21 bytes of the program's 43-byte
// find record, as in DOS, so a program may run several searches side by side by
// switching DTAs: the drive, the 11-character name pattern, the attributes, the index of
// the next entry, and the number and tag of a listing kept here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/dos/drive_c.h"

namespace pc::dos {

using FindRecord = std::array<uint8_t, 43>;

// Offsets in the find record.
namespace find_record {
constexpr size_t kAttributes = 0x15;
constexpr size_t kTime = 0x16;
constexpr size_t kDate = 0x18;
constexpr size_t kSize = 0x1A;
constexpr size_t kName = 0x1E;
}  // namespace find_record

class FileSearches {
 public:
  Error first(const DriveC& drive, std::string_view pattern, uint8_t attributes, FindRecord& record);
  Error next(FindRecord& record);

 private:
  struct Listing {
    uint32_t tag = 0;
    std::vector<DirectoryEntry> entries;
  };
  // Listings are reused round robin: a search abandoned long ago ends with "no more files".
  static constexpr size_t kListings = 64;

  Error continue_search(FindRecord& record, const Listing& listing);

  std::array<Listing, kListings> listings_;
  size_t next_listing_ = 0;
  uint32_t next_tag_ = 1;
};

}  // namespace pc::dos
