#include "platform/dos/file_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pc::dos {
namespace {

constexpr uint8_t kDenyAll = 1, kDenyWrite = 2, kDenyRead = 3;

uint8_t sharing(uint8_t mode) { return (mode & open_mode::kShareMask) >> 4; }
bool reads(uint8_t mode) { return (mode & open_mode::kAccessMask) != open_mode::kWrite; }
bool writes(uint8_t mode) { return (mode & open_mode::kAccessMask) != open_mode::kRead; }

// Whether a file open with `held` keeps it from being opened with `wanted`. The
// compatibility mode (0) is taken as denying nothing.
bool excludes(uint8_t held, uint8_t wanted) {
  const uint8_t s = sharing(held);
  return ((s == kDenyAll || s == kDenyRead) && reads(wanted)) || ((s == kDenyAll || s == kDenyWrite) && writes(wanted));
}

bool overlaps(uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1) { return a0 < b1 && b0 < a1; }

uint64_t host_size(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? uint64_t(st.st_size) : 0;
}

// How many of `wanted` bytes written at `at` stay within the largest file DOS can
// describe, 4 GB - 1 bytes: the rest is refused as by a full disk.
size_t bytes_below_size_limit(uint64_t at, size_t wanted) {
  constexpr uint64_t kLargestFile = UINT32_MAX;
  return at >= kLargestFile ? 0 : size_t(std::min<uint64_t>(wanted, kLargestFile - at));
}

}  // namespace

FileTable::~FileTable() {
  for (auto& f : slots_) {
    if (f && f->fd >= 0) ::close(f->fd);
  }
}

uint16_t FileTable::default_device_info(Device device) {
  using namespace device_info;
  // The high byte is that of the device driver's attribute word: 80h, a character
  // device; PRN adds 20h, output until busy. NUL is always at the end of its input.
  switch (device) {
    case Device::kCon:
    case Device::kHostStdout: return 0x8000 | kIsDevice | kNotEof | kSpecial | kStdout | kStdin;
    case Device::kNul: return 0x8000 | kIsDevice | kNul;
    case Device::kPrn: return 0xA000 | kIsDevice | kNotEof;
    case Device::kAux: return 0x8000 | kIsDevice | kNotEof;
    case Device::kNone: break;
  }
  return kDriveC | kFileNotWritten;
}

std::optional<uint8_t> FileTable::free_slot() const {
  for (size_t i = 0; i < kSlots; ++i) {
    if (!slots_[i]) return uint8_t(i);
  }
  return std::nullopt;
}

std::optional<uint8_t> FileTable::open_device(Device device, uint8_t mode, uint16_t owner) {
  auto slot = free_slot();
  if (!slot) return std::nullopt;
  auto f = std::make_unique<OpenFile>();
  f->device = device;
  f->mode = mode;
  f->info = default_device_info(device);
  f->owner = owner;
  f->references = 1;
  slots_[*slot] = std::move(f);
  return slot;
}

Error FileTable::open_host(int fd, uint8_t mode, uint16_t owner, uint8_t& slot) {
  struct stat st {};
  ::fstat(fd, &st);
  for (const auto& other : slots_) {
    if (other && !other->is_device() && other->host_device == st.st_dev && other->host_inode == st.st_ino &&
        (excludes(other->mode, mode) || excludes(mode, other->mode))) {
      ::close(fd);
      return Error::kSharingViolation;
    }
  }
  auto free = free_slot();
  if (!free) {
    ::close(fd);
    return Error::kTooManyOpenFiles;
  }
  auto f = std::make_unique<OpenFile>();
  f->fd = fd;
  f->mode = mode;
  f->info = default_device_info(Device::kNone);
  f->host_device = st.st_dev;
  f->host_inode = st.st_ino;
  f->owner = owner;
  f->references = 1;
  slots_[*free] = std::move(f);
  slot = *free;
  return Error::kNone;
}

OpenFile* FileTable::get(uint8_t slot) { return slot < kSlots ? slots_[slot].get() : nullptr; }

void FileTable::add_reference(uint8_t slot) {
  if (OpenFile* f = get(slot)) ++f->references;
}

void FileTable::release(uint8_t slot) {
  OpenFile* f = get(slot);
  if (!f || --f->references > 0) return;
  std::erase_if(locks_, [&](const Lock& l) { return l.slot == slot; });
  if (f->fd >= 0) ::close(f->fd);
  slots_[slot].reset();
}

bool FileTable::locked_against(const OpenFile& f, uint8_t slot, uint64_t begin, uint64_t end) const {
  return std::any_of(locks_.begin(), locks_.end(), [&](const Lock& l) {
    return l.device == f.host_device && l.inode == f.host_inode && l.slot != slot && overlaps(l.begin, l.end, begin, end);
  });
}

Error FileTable::read(uint8_t slot, std::span<uint8_t> out, size_t& done) {
  done = 0;
  OpenFile* f = get(slot);
  if (!f || f->is_device()) return Error::kInvalidHandle;
  if (!reads(f->mode)) return Error::kAccessDenied;
  if (out.empty()) return Error::kNone;
  if (f->position < 0) return Error::kAccessDenied;
  const uint64_t at = uint64_t(f->position);
  if (locked_against(*f, slot, at, at + out.size())) return Error::kLockViolation;
  while (done < out.size()) {
    const ssize_t n = ::pread(f->fd, out.data() + done, out.size() - done, off_t(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Error::kAccessDenied;
    if (n == 0) break;
    done += size_t(n);
  }
  f->position += int64_t(done);
  return Error::kNone;
}

Error FileTable::write(uint8_t slot, std::span<const uint8_t> in, size_t& done) {
  done = 0;
  OpenFile* f = get(slot);
  if (!f || f->is_device()) return Error::kInvalidHandle;
  if (!writes(f->mode)) return Error::kAccessDenied;
  if (f->position < 0) return Error::kAccessDenied;
  const uint64_t at = uint64_t(f->position);
  // With a room limit, files may end no further than their size plus the room left.
  const uint64_t old_size = room_ ? host_size(f->fd) : 0;
  const uint64_t room_end = room_ ? old_size + *room_ : UINT64_MAX;
  const auto take_room = [&](uint64_t end) {
    if (room_ && end > old_size) *room_ -= end - old_size;
  };
  if (in.empty()) {
    if (at > room_end) return Error::kNone;  // no room to extend the file: it stays
    if (::ftruncate(f->fd, off_t(at)) != 0) return Error::kAccessDenied;
    take_room(at);
    f->info &= ~device_info::kFileNotWritten;
    return Error::kNone;
  }
  if (locked_against(*f, slot, at, at + in.size())) return Error::kLockViolation;
  // A full disk shows as fewer bytes written, with no error, as in DOS: past the room
  // left, or past the largest file.
  const uint64_t fits_room = at < room_end ? room_end - at : 0;
  const size_t wanted = bytes_below_size_limit(at, size_t(std::min<uint64_t>(in.size(), fits_room)));
  while (done < wanted) {
    const ssize_t n = ::pwrite(f->fd, in.data() + done, wanted - done, off_t(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  take_room(at + done);
  f->position += int64_t(done);
  f->info &= ~device_info::kFileNotWritten;
  return Error::kNone;
}

Error FileTable::size(uint8_t slot, uint32_t& result) {
  OpenFile* f = get(slot);
  if (!f || f->is_device()) return Error::kInvalidHandle;
  struct stat st {};
  if (::fstat(f->fd, &st) != 0) return Error::kAccessDenied;
  result = uint32_t(std::min<uint64_t>(uint64_t(st.st_size), UINT32_MAX));
  return Error::kNone;
}

Error FileTable::seek(uint8_t slot, uint8_t origin, uint32_t offset, uint32_t& result) {
  OpenFile* f = get(slot);
  if (!f) return Error::kInvalidHandle;
  if (origin > 2) return Error::kInvalidFunction;
  if (f->is_device()) {
    result = 0;
    return Error::kNone;
  }
  int64_t base = 0;
  if (origin == 1) base = f->position;
  if (origin == 2) {
    uint32_t s;
    if (Error e = size(slot, s); e != Error::kNone) return e;
    base = s;
  }
  // From the start the offset is unsigned; from the position or the end it is signed,
  // and the position may end up before the start (I/O there then fails).
  const int64_t delta = origin == 0 ? int64_t(offset) : int64_t(int32_t(offset));
  f->position = std::clamp<int64_t>(base + delta, INT32_MIN, UINT32_MAX);
  result = uint32_t(f->position);
  return Error::kNone;
}

Error FileTable::lock(uint8_t slot, uint32_t offset, uint32_t length, uint16_t psp) {
  OpenFile* f = get(slot);
  if (!f) return Error::kInvalidHandle;
  if (f->is_device()) return Error::kAccessDenied;
  const uint64_t begin = offset, end = uint64_t(offset) + length;
  const bool taken = std::any_of(locks_.begin(), locks_.end(), [&](const Lock& l) {
    return l.device == f->host_device && l.inode == f->host_inode && overlaps(l.begin, l.end, begin, end);
  });
  if (taken) return Error::kLockViolation;
  locks_.push_back({f->host_device, f->host_inode, begin, end, slot, psp});
  return Error::kNone;
}

Error FileTable::unlock(uint8_t slot, uint32_t offset, uint32_t length, uint16_t psp) {
  OpenFile* f = get(slot);
  if (!f) return Error::kInvalidHandle;
  if (f->is_device()) return Error::kAccessDenied;
  const uint64_t begin = offset, end = uint64_t(offset) + length;
  auto it = std::find_if(locks_.begin(), locks_.end(), [&](const Lock& l) {
    return l.slot == slot && l.psp == psp && l.begin == begin && l.end == end;
  });
  if (it == locks_.end()) return Error::kLockViolation;
  locks_.erase(it);
  return Error::kNone;
}

void FileTable::release_locks_of(uint16_t psp) {
  std::erase_if(locks_, [&](const Lock& l) { return l.psp == psp; });
}

}  // namespace pc::dos
