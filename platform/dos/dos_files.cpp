// Handles and files: functions 3Ch-46h, 56h, 57h, 5Ah-5Ch and 68h.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "platform/dos/dos.h"
#include "platform/dos/guest_memory.h"
#include "platform/dos/psp.h"

namespace pc {

using dos::Device;
using dos::Error;

namespace {

Error path_error(Error e) { return e == Error::kInvalidDrive ? Error::kPathNotFound : e; }

}  // namespace

// ---- The program's handle table ---------------------------------------------------

uint32_t Dos::handle_table(uint16_t psp) const {
  return dos::read_far(machine_.memory(), linear_address(psp, dos::psp::kHandlePointer)).linear();
}

uint16_t Dos::handle_count(uint16_t psp) const {
  return machine_.memory().read16(linear_address(psp, dos::psp::kHandleCount));
}

std::optional<uint8_t> Dos::slot_of(uint16_t handle) {
  if (psp_ == 0 || handle >= handle_count(psp_)) return std::nullopt;
  const uint8_t slot = memory().read8(handle_table(psp_) + handle);
  if (slot == dos::psp::kUnusedHandle || !files_.get(slot)) return std::nullopt;
  return slot;
}

std::optional<uint16_t> Dos::free_handle() {
  if (psp_ == 0) return std::nullopt;
  const uint32_t table = handle_table(psp_);
  const uint16_t count = handle_count(psp_);
  for (uint16_t h = 0; h < count; ++h) {
    const uint8_t slot = memory().read8(table + h);
    if (slot == dos::psp::kUnusedHandle || !files_.get(slot)) return h;
  }
  return std::nullopt;
}

void Dos::set_handle(uint16_t handle, uint8_t slot) { memory().write8(handle_table(psp_) + handle, slot); }

void Dos::close_handles_of(uint16_t psp) {
  const uint32_t table = handle_table(psp);
  const uint16_t count = handle_count(psp);
  for (uint16_t h = 0; h < count; ++h) {
    const uint8_t slot = memory().read8(table + h);
    if (slot == dos::psp::kUnusedHandle) continue;
    memory().write8(table + h, dos::psp::kUnusedHandle);
    files_.release(slot);
  }
}

// Opens a located file or device into a new slot.
Error Dos::open_located(const dos::DriveC::Location& where, uint8_t mode, uint8_t& slot) {
  if (where.device != Device::kNone) {
    const auto s = files_.open_device(where.device, mode, psp_);
    if (!s) return Error::kTooManyOpenFiles;
    slot = *s;
    return Error::kNone;
  }
  const uint8_t access = mode & dos::open_mode::kAccessMask;
  const auto host_access = access == dos::open_mode::kRead    ? dos::DriveC::Access::kRead
                           : access == dos::open_mode::kWrite ? dos::DriveC::Access::kWrite
                                                              : dos::DriveC::Access::kReadWrite;
  int fd;
  if (Error e = drive_.open(where, host_access, fd); e != Error::kNone) return path_error(e);
  return files_.open_host(fd, mode, psp_, slot);
}

// ---- Functions ----------------------------------------------------------------------

void Dos::create_file(bool exclusive) {
  Registers& r = regs();
  if (r[CL] & (dos::attr::kVolume | dos::attr::kDirectory)) return fail(Error::kAccessDenied);
  const auto handle = free_handle();
  if (!handle) return fail(Error::kTooManyOpenFiles);
  const dos::DriveC::Location where = drive_.locate(read_path(r.seg[DS], r.w[DX]));
  uint8_t slot;
  if (where.device != Device::kNone) {
    if (Error e = open_located(where, dos::open_mode::kReadWrite, slot); e != Error::kNone) return fail(e);
  } else {
    int fd;
    if (Error e = drive_.create(where, r[CL], exclusive, fd); e != Error::kNone) return fail(path_error(e));
    if (Error e = files_.open_host(fd, dos::open_mode::kReadWrite, psp_, slot); e != Error::kNone) return fail(e);
  }
  set_handle(*handle, slot);
  r.w[AX] = *handle;
  succeed();
}

void Dos::open_file() {
  Registers& r = regs();
  const uint8_t mode = r[AL];
  if ((mode & dos::open_mode::kAccessMask) > dos::open_mode::kReadWrite || ((mode & dos::open_mode::kShareMask) >> 4) > 4)
    return fail(Error::kInvalidAccessCode);
  const auto handle = free_handle();
  if (!handle) return fail(Error::kTooManyOpenFiles);
  uint8_t slot;
  if (Error e = open_located(drive_.locate(read_path(r.seg[DS], r.w[DX])), mode, slot); e != Error::kNone) return fail(e);
  set_handle(*handle, slot);
  r.w[AX] = *handle;
  succeed();
}

void Dos::close_file() {
  const uint16_t handle = regs().w[BX];
  const auto slot = slot_of(handle);
  if (!slot) return fail(Error::kInvalidHandle);
  set_handle(handle, dos::psp::kUnusedHandle);
  files_.release(*slot);
  succeed();
}

void Dos::read_file() {
  Registers& r = regs();
  const auto slot = slot_of(r.w[BX]);
  if (!slot) return fail(Error::kInvalidHandle);
  dos::OpenFile& file = *files_.get(*slot);
  std::vector<uint8_t> buffer(r.w[CX]);
  size_t done = 0;
  if (file.is_device()) {
    const std::optional<size_t> n = device_read(file, buffer);
    if (!n) return;  // waiting for keys, or Ctrl-C took over
    done = *n;
  } else if (Error e = files_.read(*slot, buffer, done); e != Error::kNone) {
    return fail(e);
  }
  dos::write_bytes(memory(), r.seg[DS], r.w[DX], std::span(buffer).first(done));
  r.w[AX] = uint16_t(done);
  succeed();
}

void Dos::write_file() {
  Registers& r = regs();
  const auto slot = slot_of(r.w[BX]);
  if (!slot) return fail(Error::kInvalidHandle);
  dos::OpenFile& file = *files_.get(*slot);
  const std::vector<uint8_t> data = dos::read_bytes(memory(), r.seg[DS], r.w[DX], r.w[CX]);
  if (file.is_device()) {
    const bool cooked_console = file.device == Device::kCon && !(file.info & dos::device_info::kRaw);
    if (cooked_console && check_for_break()) return;
    device_write(file, data);
    r.w[AX] = uint16_t(data.size());
    return succeed();
  }
  size_t done = 0;
  if (Error e = files_.write(*slot, data, done); e != Error::kNone) return fail(e);
  r.w[AX] = uint16_t(done);
  succeed();
}

void Dos::delete_file() {
  Registers& r = regs();
  finish(path_error(drive_.remove(drive_.locate(read_path(r.seg[DS], r.w[DX])))));
}

void Dos::seek_file() {
  Registers& r = regs();
  const auto slot = slot_of(r.w[BX]);
  if (!slot) return fail(Error::kInvalidHandle);
  uint32_t position = 0;
  if (Error e = files_.seek(*slot, r[AL], uint32_t(r.w[CX]) << 16 | r.w[DX], position); e != Error::kNone) return fail(e);
  r.w[AX] = uint16_t(position);
  r.w[DX] = uint16_t(position >> 16);
  succeed();
}

void Dos::ioctl() {
  Registers& r = regs();
  const uint8_t function = r[AL];
  // The drive functions: only C: (or the default drive, which is C:) exists.
  if (function == 0x08 || function == 0x09 || function == 0x0E || function == 0x0F) {
    if (r[BL] != 0 && r[BL] != 3) return fail(Error::kInvalidDrive);
    if (function == 0x08) r.w[AX] = 1;  // fixed, not removable
    if (function == 0x09) r.w[DX] = 0;  // local
    if (function >= 0x0E) r[AL] = 0;    // one letter for the drive
    return succeed();
  }
  if (function == 0x0B) return succeed();  // sharing retries: nothing to retry
  const auto slot = slot_of(r.w[BX]);
  if (!slot) return fail(Error::kInvalidHandle);
  dos::OpenFile& file = *files_.get(*slot);
  switch (function) {
    case 0x00:
      r.w[DX] = file.info;
      r.w[AX] = file.info;
      return succeed();
    case 0x01:
      if (!file.is_device()) return fail(Error::kInvalidFunction);
      if (r[DH] != 0) return fail(Error::kInvalidData);
      file.info = uint16_t((file.info & 0xFF00) | r[DL] | dos::device_info::kIsDevice);
      return succeed();
    case 0x06: {  // ready for input?
      bool ready = false;
      if (!file.is_device()) {
        uint32_t size = 0;
        files_.size(*slot, size);
        ready = file.position < int64_t(size);
      } else if (file.device == Device::kCon) {
        ready = !con_line_.empty() || keyboard_ready();
      }
      r[AL] = ready ? 0xFF : 0x00;
      return succeed();
    }
    case 0x07:  // ready for output? Files and these devices always are.
      r[AL] = 0xFF;
      return succeed();
    case 0x0A:
      r.w[DX] = 0;  // a local handle
      return succeed();
    default: return fail(Error::kInvalidFunction);
  }
}

void Dos::duplicate_handle() {
  Registers& r = regs();
  const auto slot = slot_of(r.w[BX]);
  if (!slot) return fail(Error::kInvalidHandle);
  const auto handle = free_handle();
  if (!handle) return fail(Error::kTooManyOpenFiles);
  set_handle(*handle, *slot);
  files_.add_reference(*slot);
  r.w[AX] = *handle;
  succeed();
}

void Dos::force_duplicate_handle() {
  Registers& r = regs();
  const auto slot = slot_of(r.w[BX]);
  const uint16_t target = r.w[CX];
  if (!slot || target >= handle_count(psp_)) return fail(Error::kInvalidHandle);
  if (r.w[BX] == target) return succeed();
  if (const auto old = slot_of(target)) files_.release(*old);
  set_handle(target, *slot);
  files_.add_reference(*slot);
  succeed();
}

void Dos::rename_file() {
  Registers& r = regs();
  const dos::DriveC::Location from = drive_.locate(read_path(r.seg[DS], r.w[DX]));
  const dos::DriveC::Location to = drive_.locate(read_path(r.seg[ES], r.w[DI]));
  finish(path_error(drive_.rename(from, to)));
}

void Dos::file_time() {
  Registers& r = regs();
  const auto slot = slot_of(r.w[BX]);
  if (!slot) return fail(Error::kInvalidHandle);
  dos::OpenFile& file = *files_.get(*slot);
  if (r[AL] > 1) return fail(Error::kInvalidFunction);
  struct stat st {};
  if (file.is_device()) {
    st.st_mtime = std::time(nullptr);  // a device is always "now"
  } else if (::fstat(file.fd, &st) != 0) {
    return fail(Error::kAccessDenied);
  }
  if (r[AL] == 0) {
    dos::pack_dos_time(st.st_mtime, r.w[CX], r.w[DX]);
    return succeed();
  }
  if (!file.is_device()) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {dos::unpack_dos_time(r.w[CX], r.w[DX]), 0}};
    if (::futimens(file.fd, times) != 0) return fail(Error::kAccessDenied);
  }
  succeed();
}

void Dos::temporary_file() {
  Registers& r = regs();
  const auto handle = free_handle();
  if (!handle) return fail(Error::kTooManyOpenFiles);
  std::string dir = read_path(r.seg[DS], r.w[DX]);
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/' && dir.back() != ':') dir += '\\';
  // Names from the clock, as DOS makes them; the next one if a name is taken.
  uint32_t seed = uint32_t(std::time(nullptr)) ^ uint32_t(machine_.now());
  for (int attempt = 0; attempt < 64; ++attempt, seed = seed * 1103515245u + 12345u) {
    char name[9];
    std::snprintf(name, sizeof name, "%08X", seed);
    const std::string path = dir + name;
    int fd;
    const Error e = drive_.create(drive_.locate(path), r[CL], true, fd);
    if (e == Error::kFileExists) continue;
    if (e != Error::kNone) return fail(path_error(e));
    uint8_t slot;
    if (Error e2 = files_.open_host(fd, dos::open_mode::kReadWrite, psp_, slot); e2 != Error::kNone) return fail(e2);
    set_handle(*handle, slot);
    dos::write_string(memory(), r.seg[DS], r.w[DX], path + '\0');
    r.w[AX] = *handle;
    return succeed();
  }
  fail(Error::kAccessDenied);
}

void Dos::lock_region() {
  Registers& r = regs();
  if (!machine_.config().record_locks) return fail(Error::kInvalidFunction);
  const auto slot = slot_of(r.w[BX]);
  if (!slot) return fail(Error::kInvalidHandle);
  const uint32_t offset = uint32_t(r.w[CX]) << 16 | r.w[DX];
  const uint32_t length = uint32_t(r.w[SI]) << 16 | r.w[DI];
  switch (r[AL]) {
    case 0x00: return finish(files_.lock(*slot, offset, length, psp_));
    case 0x01: return finish(files_.unlock(*slot, offset, length, psp_));
    default: return fail(Error::kInvalidFunction);
  }
}

void Dos::extended_open() {
  Registers& r = regs();
  const uint8_t mode = uint8_t(r.w[BX]);
  const uint8_t if_exists = r[DL] & 0x0F;   // 0 fail, 1 open, 2 replace
  const uint8_t if_missing = r[DL] >> 4;    // 0 fail, 1 create
  if (r[AL] != 0 || if_exists > 2 || if_missing > 1 || (mode & dos::open_mode::kAccessMask) > dos::open_mode::kReadWrite)
    return fail(Error::kInvalidFunction);
  const auto handle = free_handle();
  if (!handle) return fail(Error::kTooManyOpenFiles);
  const dos::DriveC::Location where = drive_.locate(read_path(r.seg[DS], r.w[SI]));
  if (where.error != Error::kNone) return fail(path_error(where.error));
  uint8_t slot;
  uint16_t action;
  if (where.device != Device::kNone || (where.exists() && if_exists == 1)) {
    if (Error e = open_located(where, mode, slot); e != Error::kNone) return fail(e);
    action = 1;  // opened
  } else if (where.exists()) {
    if (if_exists == 0) return fail(Error::kFileExists);
    int fd;
    if (Error e = drive_.create(where, r[CL], false, fd); e != Error::kNone) return fail(path_error(e));
    if (Error e = files_.open_host(fd, mode, psp_, slot); e != Error::kNone) return fail(e);
    action = 3;  // replaced
  } else {
    if (if_missing == 0) return fail(Error::kFileNotFound);
    int fd;
    if (Error e = drive_.create(where, r[CL], true, fd); e != Error::kNone) return fail(path_error(e));
    if (Error e = files_.open_host(fd, mode, psp_, slot); e != Error::kNone) return fail(e);
    action = 2;  // created
  }
  set_handle(*handle, slot);
  r.w[AX] = *handle;
  r.w[CX] = action;
  succeed();
}

void Dos::set_handle_count() {
  Registers& r = regs();
  Memory& m = memory();
  const uint16_t wanted = r.w[BX];
  const uint16_t count = handle_count(psp_);
  const uint32_t table = handle_table(psp_);
  const uint32_t own_table = linear_address(psp_, dos::psp::kHandles);
  // Handles above the new count must be closed first.
  for (uint16_t h = wanted; h < count; ++h) {
    if (slot_of(h)) return fail(Error::kTooManyOpenFiles);
  }
  FarPtr moved_to{psp_, dos::psp::kHandles};
  uint16_t new_count = dos::psp::kDefaultHandles;
  if (wanted > dos::psp::kDefaultHandles) {
    const auto block = memory_blocks_.allocate(uint16_t((wanted + 15u) / 16), psp_);
    if (block.error != Error::kNone) return fail(block.error);
    moved_to = {block.segment, 0};
    new_count = wanted;
  } else if (table == own_table) {
    return succeed();  // the PSP's own 20 entries already serve
  }
  const uint32_t target = moved_to.linear();
  for (uint16_t h = 0; h < new_count; ++h) {
    m.write8(target + h, h < count ? m.read8(table + h) : dos::psp::kUnusedHandle);
  }
  if (table != own_table) memory_blocks_.free(uint16_t(table >> 4));
  m.write16(linear_address(psp_, dos::psp::kHandleCount), new_count);
  dos::write_far(m, linear_address(psp_, dos::psp::kHandlePointer), moved_to);
  succeed();
}

void Dos::commit_file() {
  const auto slot = slot_of(regs().w[BX]);
  if (!slot) return fail(Error::kInvalidHandle);
  const dos::OpenFile& file = *files_.get(*slot);
  if (!file.is_device()) ::fsync(file.fd);
  succeed();
}

}  // namespace pc
