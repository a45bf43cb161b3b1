// Operations on entries of drive C that DriveC::locate has resolved and checked.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/drive_c.h"

namespace pc::dos {
namespace fs = std::filesystem;
namespace {

constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

Error from_errno(int err, Error not_found) {
  switch (err) {
    case ENOENT: return not_found;
    case ENOTDIR: return Error::kPathNotFound;
    case EEXIST: return Error::kFileExists;
    case EMFILE:
    case ENFILE: return Error::kTooManyOpenFiles;
    default: return Error::kAccessDenied;
  }
}

bool read_only(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

bool stat_of(const fs::path& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }

// A host file that DOS may see: a regular file or a folder.
bool visible(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); }

FileInfo info_of(const struct stat& st) {
  FileInfo info;
  if (S_ISDIR(st.st_mode)) {
    info.attributes = attr::kDirectory;
  } else {
    info.attributes = attr::kArchive;
    info.size = uint32_t(std::min<uint64_t>(uint64_t(st.st_size), UINT32_MAX));
  }
  if (read_only(st)) info.attributes |= attr::kReadOnly;
  pack_dos_time(st.st_mtime, info.time, info.date);
  return info;
}

// Opens without blocking on whatever the path turns out to be, then insists on a
// regular file: a FIFO or device node on the host must not hang the PC or reach it.
Error open_regular(const fs::path& p, int flags, int& fd) {
  fd = ::open(p.c_str(), flags | kOpenFlags | O_NONBLOCK, 0666);
  if (fd < 0) return from_errno(errno, Error::kFileNotFound);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return Error::kAccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return Error::kNone;
}

}  // namespace

void pack_dos_time(std::time_t t, uint16_t& dos_time, uint16_t& dos_date) {
  struct tm tm {};
  localtime_r(&t, &tm);
  if (tm.tm_year < 80) {
    dos_time = 0;
    dos_date = 1 << 5 | 1;  // 1 January 1980
    return;
  }
  if (tm.tm_year > 207) {
    dos_time = uint16_t(23 << 11 | 59 << 5 | 29);
    dos_date = uint16_t(127 << 9 | 12 << 5 | 31);
    return;
  }
  dos_time = uint16_t(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
  dos_date = uint16_t((tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
}

std::time_t unpack_dos_time(uint16_t dos_time, uint16_t dos_date) {
  struct tm tm {};
  tm.tm_year = (dos_date >> 9) + 80;
  tm.tm_mon = ((dos_date >> 5) & 15) - 1;
  tm.tm_mday = dos_date & 31;
  tm.tm_hour = dos_time >> 11;
  tm.tm_min = (dos_time >> 5) & 63;
  tm.tm_sec = (dos_time & 31) * 2;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

Error DriveC::open(const Location& where, Access access, int& fd) const {
  fd = -1;
  if (where.error != Error::kNone) return where.error;
  if (!where.name) return Error::kPathNotFound;
  if (!where.exists()) return Error::kFileNotFound;
  struct stat st;
  if (!stat_of(where.target, st) || !visible(st)) return Error::kFileNotFound;
  if (S_ISDIR(st.st_mode)) return Error::kAccessDenied;
  // The read-only attribute holds even for a host user whom permissions do not stop.
  if (access != Access::kRead && read_only(st)) return Error::kAccessDenied;
  const int flags = access == Access::kRead ? O_RDONLY : access == Access::kWrite ? O_WRONLY : O_RDWR;
  return open_regular(where.target, flags, fd);
}

Error DriveC::create(const Location& where, uint8_t attributes, bool exclusive, int& fd) const {
  fd = -1;
  if (where.error != Error::kNone) return where.error;
  if (!where.name || where.name->has_wildcards()) return Error::kPathNotFound;
  if (where.exists()) {
    if (exclusive) return Error::kFileExists;
    struct stat st;
    if (!stat_of(where.target, st) || !S_ISREG(st.st_mode) || read_only(st)) return Error::kAccessDenied;
    return open_regular(where.target, O_RDWR | O_TRUNC, fd);
  }
  const fs::path path = where.dir / where.name->upper();
  Error e = open_regular(path, O_RDWR | O_CREAT | O_EXCL, fd);
  if (e == Error::kNone && (attributes & attr::kReadOnly)) {
    struct stat st;
    if (::fstat(fd, &st) == 0) ::fchmod(fd, st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
  }
  return e == Error::kFileExists && !exclusive ? Error::kAccessDenied : e;
}

Error DriveC::remove(const Location& where) const {
  if (where.error != Error::kNone) return where.error;
  if (!where.name || where.name->has_wildcards()) return Error::kPathNotFound;
  if (where.device != Device::kNone) return Error::kAccessDenied;
  if (!where.exists()) return Error::kFileNotFound;
  struct stat st;
  if (!stat_of(where.target, st)) return Error::kFileNotFound;
  if (!S_ISREG(st.st_mode) || read_only(st)) return Error::kAccessDenied;
  // The entry itself goes: for a link, the link and not what it points at.
  if (::unlink((where.dir / *where.host_name).c_str()) != 0) return from_errno(errno, Error::kFileNotFound);
  return Error::kNone;
}

Error DriveC::rename(const Location& from, const Location& to) const {
  if (from.error != Error::kNone) return from.error;
  // Another drive would be "not the same device", but no other drive exists: its path
  // is not found.
  if (to.error != Error::kNone) return to.error == Error::kInvalidDrive ? Error::kPathNotFound : to.error;
  if (!from.name || from.name->has_wildcards()) return Error::kPathNotFound;
  if (!to.name || to.name->has_wildcards()) return Error::kAccessDenied;
  if (from.device != Device::kNone || to.device != Device::kNone) return Error::kAccessDenied;
  if (!from.exists()) return Error::kFileNotFound;
  if (to.exists()) return Error::kAccessDenied;
  struct stat st;
  if (!stat_of(from.target, st) || !visible(st)) return Error::kFileNotFound;
  // Folders are renamed in place; files may also move to another folder of the drive.
  if (S_ISDIR(st.st_mode) && from.dir != to.dir) return Error::kAccessDenied;
  const fs::path source = from.dir / *from.host_name;
  const fs::path dest = to.dir / to.name->upper();
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, dest.c_str(), RENAME_NOREPLACE) != 0) {
    return errno == EEXIST ? Error::kAccessDenied : from_errno(errno, Error::kFileNotFound);
  }
  return Error::kNone;
}

Error DriveC::make_directory(const Location& where) const {
  if (where.error != Error::kNone) return where.error;
  if (!where.name || where.name->has_wildcards()) return Error::kPathNotFound;
  if (where.device != Device::kNone || where.exists()) return Error::kAccessDenied;
  if (::mkdir((where.dir / where.name->upper()).c_str(), 0777) != 0) return from_errno(errno, Error::kPathNotFound);
  return Error::kNone;
}

Error DriveC::remove_directory(const Location& where) const {
  if (where.error != Error::kNone) return where.error;
  if (!where.name || where.device != Device::kNone) return Error::kPathNotFound;
  if (!where.exists()) return Error::kPathNotFound;
  struct stat st;
  if (::lstat((where.dir / *where.host_name).c_str(), &st) != 0) return Error::kPathNotFound;
  // A link to a folder is not a folder of its own to remove.
  if (S_ISLNK(st.st_mode)) return Error::kAccessDenied;
  if (!S_ISDIR(st.st_mode)) return Error::kPathNotFound;
  if (::rmdir(where.target.c_str()) != 0) return errno == ENOENT ? Error::kPathNotFound : Error::kAccessDenied;
  return Error::kNone;
}

Error DriveC::get_info(const Location& where, FileInfo& info) const {
  if (where.error != Error::kNone) return where.error;
  if (!where.name || where.name->has_wildcards()) return Error::kPathNotFound;
  if (where.device != Device::kNone) {
    info = FileInfo{};
    info.attributes = attr::kDevice;
    pack_dos_time(std::time(nullptr), info.time, info.date);
    return Error::kNone;
  }
  struct stat st;
  if (!where.exists() || !stat_of(where.target, st) || !visible(st)) return Error::kFileNotFound;
  info = info_of(st);
  return Error::kNone;
}

Error DriveC::set_attributes(const Location& where, uint8_t attributes) const {
  FileInfo info;
  if (Error e = get_info(where, info); e != Error::kNone) return e;
  if (where.device != Device::kNone) return Error::kAccessDenied;
  if ((attributes & (attr::kVolume | attr::kDirectory | attr::kDevice)) || (info.attributes & attr::kDirectory)) {
    return Error::kAccessDenied;
  }
  // Only read-only has a host equivalent; hidden, system and archive are accepted and
  // not kept, as on a file system without them.
  struct stat st;
  if (!stat_of(where.target, st)) return Error::kFileNotFound;
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & attr::kReadOnly) ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  if (::chmod(where.target.c_str(), mode) != 0) return Error::kAccessDenied;
  return Error::kNone;
}

std::vector<DirectoryEntry> DriveC::list(const Location& folder) const {
  std::vector<DirectoryEntry> out;
  if (folder.error != Error::kNone || !usable()) return out;
  for (Entry& entry : entries_of(folder.dir)) {
    const fs::path p = folder.dir / entry.host;
    fs::path target = p;
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      auto t = confined_target(p);
      if (!t) continue;
      target = *t;
    }
    if (!stat_of(target, st) || !visible(st)) continue;
    out.push_back({std::move(entry.dos), info_of(st)});
  }
  // Folders first, then files, each by name: the order DOSBox lists a host folder in.
  std::sort(out.begin(), out.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    const bool a_folder = a.info.attributes & attr::kDirectory, b_folder = b.info.attributes & attr::kDirectory;
    if (a_folder != b_folder) return a_folder;
    return a.name.upper() < b.name.upper();
  });
  if (!folder.dos_dirs.empty()) {
    struct stat st;
    FileInfo dot = stat_of(folder.dir, st) ? info_of(st) : FileInfo{attr::kDirectory};
    out.insert(out.begin(), {{ShortName{".", ""}, dot}, {ShortName{"..", ""}, dot}});
  }
  return out;
}

DiskSpace DriveC::space() const {
  struct statvfs vfs {};
  if (!usable() || ::statvfs(root_.c_str(), &vfs) != 0) return {1, 512, 0, 0};
  const uint64_t total = uint64_t(vfs.f_blocks) * vfs.f_frsize;
  const uint64_t free = uint64_t(vfs.f_bavail) * vfs.f_frsize;
  // Clusters of 512-byte sectors, as few sectors each as let the drive's size fit the
  // 16-bit counts; a drive larger than 64 sectors x 65535 clusters (2 GB) shows as that.
  uint16_t sectors = 1;
  while (sectors < 64 && total / (uint64_t(sectors) * 512) > 0xFFFF) sectors *= 2;
  const uint64_t cluster = uint64_t(sectors) * 512;
  return {sectors, 512, uint16_t(std::min<uint64_t>(free / cluster, 0xFFFF)),
          uint16_t(std::min<uint64_t>(total / cluster, 0xFFFF))};
}

}  // namespace pc::dos
