#include "platform/dos/file_search.h"

#include <algorithm>
#include <ctime>

namespace pc::dos {
namespace {

constexpr uint8_t kDriveC = 3;
constexpr size_t kPattern = 1, kSearchAttributes = 12, kIndex = 13, kListing = 15, kTag = 17;

void put16(FindRecord& r, size_t at, uint16_t v) {
  r[at] = uint8_t(v);
  r[at + 1] = uint8_t(v >> 8);
}
void put32(FindRecord& r, size_t at, uint32_t v) {
  put16(r, at, uint16_t(v));
  put16(r, at + 2, uint16_t(v >> 16));
}
uint16_t get16(const FindRecord& r, size_t at) { return uint16_t(r[at] | r[at + 1] << 8); }
uint32_t get32(const FindRecord& r, size_t at) { return get16(r, at) | uint32_t(get16(r, at + 2)) << 16; }

PaddedName entry_pattern_name(const ShortName& name) {
  return name.base.front() == '.' ? padded_dot_entry(name.base) : padded(name);
}

// Hidden, system and directory entries are found only when the search asks for them.
bool attributes_fit(uint8_t entry, uint8_t search) {
  return (entry & (attr::kHidden | attr::kSystem | attr::kDirectory) & ~search) == 0;
}

void fill_found(FindRecord& r, const std::string& name, const FileInfo& info) {
  r[find_record::kAttributes] = info.attributes;
  put16(r, find_record::kTime, info.time);
  put16(r, find_record::kDate, info.date);
  put32(r, find_record::kSize, info.size);
  std::fill(r.begin() + find_record::kName, r.end(), 0);
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 12), r.begin() + find_record::kName);
}

}  // namespace

Error FileSearches::first(const DriveC& drive, std::string_view pattern, uint8_t attributes, FindRecord& record) {
  DriveC::Location where = drive.locate(pattern, DriveC::Wildcards::kAllow);
  if (where.error != Error::kNone) return where.error == Error::kFileNotFound ? Error::kFileNotFound : Error::kPathNotFound;
  record.fill(0);
  record[0] = kDriveC;
  if (where.device != Device::kNone) {
    FileInfo info;
    info.attributes = attr::kDevice;
    pack_dos_time(std::time(nullptr), info.time, info.date);
    fill_found(record, device_display_name(where.device), info);
    return Error::kNone;
  }
  // Without a volume label on drive C, a search for labels alone finds nothing.
  if (!where.name || attributes == attr::kVolume) return Error::kNoMoreFiles;

  Listing& listing = listings_[next_listing_];
  put16(record, kListing, uint16_t(next_listing_));
  next_listing_ = (next_listing_ + 1) % kListings;
  listing.tag = next_tag_++;
  listing.entries = drive.list(where);

  const PaddedName name_pattern = padded(*where.name);
  std::copy(name_pattern.begin(), name_pattern.end(), record.begin() + kPattern);
  record[kSearchAttributes] = attributes;
  put16(record, kIndex, 0);
  put32(record, kTag, listing.tag);
  return continue_search(record, listing);
}

Error FileSearches::next(FindRecord& record) {
  const uint16_t number = get16(record, kListing);
  if (record[0] != kDriveC || number >= kListings) return Error::kNoMoreFiles;
  const Listing& listing = listings_[number];
  if (listing.tag == 0 || listing.tag != get32(record, kTag)) return Error::kNoMoreFiles;
  return continue_search(record, listing);
}

Error FileSearches::continue_search(FindRecord& record, const Listing& listing) {
  PaddedName pattern;
  std::copy_n(record.begin() + kPattern, pattern.size(), pattern.begin());
  const uint8_t attributes = record[kSearchAttributes];
  for (size_t i = get16(record, kIndex); i < listing.entries.size(); ++i) {
    const DirectoryEntry& e = listing.entries[i];
    if (!fits(pattern, entry_pattern_name(e.name)) || !attributes_fit(e.info.attributes, attributes)) continue;
    put16(record, kIndex, uint16_t(i + 1));
    fill_found(record, e.name.upper(), e.info);
    return Error::kNone;
  }
  put16(record, kIndex, uint16_t(listing.entries.size()));
  return Error::kNoMoreFiles;
}

}  // namespace pc::dos
