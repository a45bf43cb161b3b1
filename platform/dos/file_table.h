// The system file table: every file and device DOS has open, shared by all programs.
//
// A program's handles are indexes into its own handle table in the PSP; each entry
// there names a slot here. Handles made by dup (45h, 46h) and handles a child inherits
// share a slot, and with it the file position. Sharing modes and record locks are
// checked here as DOS with SHARE loaded checks them.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"

namespace pc::dos {

// The mode byte of function 3Dh.
namespace open_mode {
constexpr uint8_t kRead = 0;
constexpr uint8_t kWrite = 1;
constexpr uint8_t kReadWrite = 2;
constexpr uint8_t kAccessMask = 0x07;
constexpr uint8_t kShareMask = 0x70;
constexpr uint8_t kNoInherit = 0x80;
}  // namespace open_mode

// IOCTL 00h device information bits.
namespace device_info {
constexpr uint16_t kIsDevice = 0x0080;
constexpr uint16_t kStdin = 0x0001;
constexpr uint16_t kStdout = 0x0002;
constexpr uint16_t kNul = 0x0004;
constexpr uint16_t kSpecial = 0x0010;  // output through interrupt 29h
constexpr uint16_t kRaw = 0x0020;
constexpr uint16_t kNotEof = 0x0040;
constexpr uint16_t kFileNotWritten = 0x0040;
constexpr uint16_t kDriveC = 0x0002;
}  // namespace device_info

struct OpenFile {
  Device device = Device::kNone;  // kNone: a host file
  int fd = -1;
  uint8_t mode = 0;
  uint16_t info = 0;      // IOCTL 00h word
  int64_t position = 0;   // may lie before the start after a seek back
  dev_t host_device = 0;  // identity of the host file, for sharing and locks
  ino_t host_inode = 0;
  uint16_t owner = 0;     // PSP of the program that opened it
  int references = 0;     // handle table entries that name this slot

  bool is_device() const { return device != Device::kNone; }
  uint8_t access() const { return mode & open_mode::kAccessMask; }
};

class FileTable {
 public:
  // DOS's FILES= value; slot numbers must stay below FFh, which marks a free handle.
  static constexpr size_t kSlots = 120;

  FileTable() = default;
  ~FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  static uint16_t default_device_info(Device device);

  // A device slot with one reference.
  std::optional<uint8_t> open_device(Device device, uint8_t mode, uint16_t owner);
  // Takes ownership of fd. Fails with kSharingViolation (closing fd) when the file is
  // open elsewhere in a mode that excludes this one, or kTooManyOpenFiles.
  Error open_host(int fd, uint8_t mode, uint16_t owner, uint8_t& slot);

  OpenFile* get(uint8_t slot);
  void add_reference(uint8_t slot);
  // Drops one reference; the last one closes the file and its locks go.
  void release(uint8_t slot);

  // Host file transfers at the slot's position, which they advance.
  Error read(uint8_t slot, std::span<uint8_t> out, size_t& done);
  // A write of no bytes sets the file's size to the position (cuts or extends it).
  Error write(uint8_t slot, std::span<const uint8_t> in, size_t& done);
  // origin 0: start, 1: position, 2: end; offset signed for 1 and 2.
  Error seek(uint8_t slot, uint8_t origin, uint32_t offset, uint32_t& result);
  Error size(uint8_t slot, uint32_t& result);

  // The bytes by which writes may still make files longer, as on a disk with that much
  // free: a write that would grow files further stops short where the room ends (and a
  // write of nothing extends no file past it). Bytes a file loses when it is cut are
  // not given back. None: no limit of the table's own.
  void set_room(std::optional<uint64_t> room) { room_ = room; }
  std::optional<uint64_t> room() const { return room_; }

  // Function 5Ch: regions of a file that only their owner may read and write.
  Error lock(uint8_t slot, uint32_t offset, uint32_t length, uint16_t psp);
  Error unlock(uint8_t slot, uint32_t offset, uint32_t length, uint16_t psp);
  void release_locks_of(uint16_t psp);

 private:
  struct Lock {
    dev_t device;
    ino_t inode;
    uint64_t begin, end;
    uint8_t slot;
    uint16_t psp;
  };
  std::optional<uint8_t> free_slot() const;
  bool locked_against(const OpenFile& f, uint8_t slot, uint64_t begin, uint64_t end) const;

  std::array<std::unique_ptr<OpenFile>, kSlots> slots_;
  std::vector<Lock> locks_;
  std::optional<uint64_t> room_;
};

}  // namespace pc::dos
