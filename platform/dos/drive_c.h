// Drive C: a host folder seen as a DOS drive.
//
// This class is the only code that touches the host's file system on behalf of a DOS
// program, and it keeps every access inside the folder. DOS paths are resolved here,
// one component at a time, against the host folder: "." and ".." act on the DOS path
// (".." at the root stays there) and are never handed to the host, names are matched
// without regard to case against the names DOS sees for the host entries (the entry's
// own 8.3 name, or its short alias: short_aliases.h), and an entry
// that is a symbolic link is followed only if its canonical target lies inside the
// folder. Files are opened by canonical paths with O_NOFOLLOW, and created with O_EXCL,
// so a link that appears later is not followed either.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"

namespace pc::dos {

// DOS file attributes.
namespace attr {
constexpr uint8_t kReadOnly = 0x01;
constexpr uint8_t kHidden = 0x02;
constexpr uint8_t kSystem = 0x04;
constexpr uint8_t kVolume = 0x08;
constexpr uint8_t kDirectory = 0x10;
constexpr uint8_t kArchive = 0x20;
constexpr uint8_t kDevice = 0x40;
}  // namespace attr

// What a directory entry tells DOS about a file.
struct FileInfo {
  uint8_t attributes = 0;
  uint16_t time = 0;  // hours << 11 | minutes << 5 | seconds / 2
  uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day
  uint32_t size = 0;  // clamped to what DOS can say
};

// A host time as DOS's packed date and time in local time (1980-2107, clamped).
void pack_dos_time(std::time_t t, uint16_t& dos_time, uint16_t& dos_date);
std::time_t unpack_dos_time(uint16_t dos_time, uint16_t dos_date);

struct DirectoryEntry {
  ShortName name;
  FileInfo info;
};

struct DiskSpace {
  uint16_t sectors_per_cluster;
  uint16_t bytes_per_sector;
  uint16_t free_clusters;
  uint16_t total_clusters;
};

class DriveC {
 public:
  explicit DriveC(const std::filesystem::path& root);

  // False when the folder does not exist: every path then fails with "path not found".
  bool usable() const { return !root_.empty(); }
  // The folder's canonical host path.
  const std::filesystem::path& root() const { return root_; }

  // A DOS path resolved to the host.
  struct Location {
    Error error = Error::kNone;
    Device device = Device::kNone;           // the last component names a device
    std::filesystem::path dir;               // canonical host folder the last component is in
    std::vector<ShortName> dos_dirs;         // DOS names of the folders from the root to dir
    // The last component: the name DOS sees for the entry that exists, as spelled
    // otherwise; none for a folder path.
    std::optional<ShortName> name;
    std::optional<std::string> host_name;    // the matching entry in dir, if one exists
    std::filesystem::path target;            // what the entry is: dir/host_name or a link's canonical target

    bool exists() const { return host_name.has_value(); }
    // "C:\SUB\NAME.EXT", upper case, as function 60h and the environment show it.
    std::string dos_path() const;
  };
  enum class Wildcards { kRefuse, kAllow };
  Location locate(std::string_view dos_path, Wildcards wildcards = Wildcards::kRefuse) const;

  // Where a host path (absolute, or relative to the host's current folder) lies for DOS,
  // so that a host user's words can name what DOS programs see.
  struct HostPath {
    enum class Kind { kInside, kOutside, kNoFolder, kHidden, kNotDosName } kind = Kind::kInside;
    // kInside: the DOS path from the root, each entry under the name DOS sees for it
    // ("SRC\PROG.BAS", "" for the root itself). A last component that no entry has is
    // kept as spelled, for DOS to cut; it must be a name DOS accepts (else kNotDosName).
    std::string dos;
  };
  HostPath from_host(const std::filesystem::path& host) const;

  // The current directory without drive and leading backslash ("" at the root).
  std::string current_directory() const;
  Error change_directory(std::string_view dos_path);

  // ---- Operations on located entries (drive_c_files.cpp) -------------------------
  enum class Access { kRead, kWrite, kReadWrite };
  // Opens an existing regular file; returns a host descriptor or the DOS error.
  Error open(const Location& where, Access access, int& fd) const;
  // Creates (or, unless exclusive, truncates) a file opened for reading and writing.
  Error create(const Location& where, uint8_t attributes, bool exclusive, int& fd) const;
  Error remove(const Location& where) const;
  Error rename(const Location& from, const Location& to) const;
  Error make_directory(const Location& where) const;
  Error remove_directory(const Location& where) const;
  Error get_info(const Location& where, FileInfo& info) const;
  Error set_attributes(const Location& where, uint8_t attributes) const;
  // The visible entries of a folder (under their 8.3 names or aliases, files and folders
  // inside drive C):
  // "." and ".." below the root, then the folders and then the files, each by name.
  std::vector<DirectoryEntry> list(const Location& folder) const;
  DiskSpace space() const;

 private:
  bool inside(const std::filesystem::path& canonical) const;
  // The canonical target of a link, if it lies inside drive C.
  std::optional<std::filesystem::path> confined_target(const std::filesystem::path& link) const;
  // A host entry and the name DOS sees for it.
  struct Entry {
    std::string host;
    ShortName dos;
  };
  // The entries of a host folder that DOS sees, in no particular order.
  static std::vector<Entry> entries_of(const std::filesystem::path& dir);
  // The host entry of dir whose DOS name matches, the program's own spelling first. A
  // name that DOS cut from a longer one (`typed`, empty otherwise) finds the entry that
  // it spells in full, when its case does not leave two to choose from.
  std::optional<Entry> find_entry(const std::filesystem::path& dir, const ShortName& name,
                                  std::string_view typed) const;
  // Follows the DOS folder names from the root (each with its `typed` long form or ""),
  // putting for each the name DOS sees for its entry; nothing if one is missing or not a
  // folder.
  std::optional<std::filesystem::path> walk(std::vector<ShortName>& dos_dirs,
                                            const std::vector<std::string>& typed) const;

  std::filesystem::path root_;  // canonical; empty if unusable
  std::vector<ShortName> current_;
};

}  // namespace pc::dos
