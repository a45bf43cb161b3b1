// Drives, folders and directory searches: functions 0Eh, 1Ah, 29h, 2Fh, 36h, 39h-3Bh,
// 43h, 47h, 4Eh, 4Fh and 60h.
#include <algorithm>

#include "platform/dos/builtin_drive.h"
#include "platform/dos/dos.h"
#include "platform/dos/fcb_name.h"
#include "platform/dos/guest_memory.h"

namespace pc {

using dos::Error;

namespace {

// The drive DOS reports with LASTDRIVE's default, E:, though only C: exists.
constexpr uint8_t kDriveCount = 5;

Error path_error(Error e) { return e == Error::kInvalidDrive ? Error::kPathNotFound : e; }

// Function 36h and 47h: DL 0 is the default drive, 3 is C:.
bool is_drive_c(uint8_t dl) { return dl == 0 || dl == 3; }

std::string folder_path(const dos::DriveC::Location& where) {
  std::string out;
  for (const dos::ShortName& d : where.dos_dirs) out += d.upper() + '\\';
  if (where.name) out += where.name->upper();
  if (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

}  // namespace

void Dos::select_disk() { regs()[AL] = kDriveCount; }  // C: stays the current drive

void Dos::set_dta() { dta_ = {regs().seg[DS], regs().w[DX]}; }

void Dos::get_dta() {
  regs().seg[ES] = dta_.segment;
  regs().w[BX] = dta_.offset;
}

void Dos::disk_free() {
  Registers& r = regs();
  if (!is_drive_c(r[DL])) {
    r.w[AX] = 0xFFFF;
    return;
  }
  const dos::DiskSpace space = drive_.space();
  const std::optional<uint64_t> room = files_.room();
  r.w[AX] = space.sectors_per_cluster;
  r.w[BX] = room ? uint16_t(std::min<uint64_t>(space.free_clusters,
                                               *room / (uint32_t(space.sectors_per_cluster) * space.bytes_per_sector)))
                 : space.free_clusters;
  r.w[CX] = space.bytes_per_sector;
  r.w[DX] = space.total_clusters;
}

void Dos::allocation_info(uint8_t drive) {
  Registers& r = regs();
  if (drive != 0 && drive != 3) {
    r[AL] = 0xFF;
    return;
  }
  const dos::DiskSpace space = drive_.space();
  r[AL] = uint8_t(space.sectors_per_cluster);
  r.w[CX] = space.bytes_per_sector;
  r.w[DX] = space.total_clusters;
  r.seg[DS] = kDataSegment;
  r.w[BX] = kMediaByte;
}

void Dos::make_directory() {
  Registers& r = regs();
  finish(path_error(drive_.make_directory(drive_.locate(read_path(r.seg[DS], r.w[DX])))));
}

void Dos::remove_directory() {
  Registers& r = regs();
  const dos::DriveC::Location where = drive_.locate(read_path(r.seg[DS], r.w[DX]));
  if (where.error == Error::kNone && where.name && folder_path(where) == drive_.current_directory())
    return fail(Error::kRemoveCurrentDirectory);
  finish(path_error(drive_.remove_directory(where)));
}

void Dos::change_directory() {
  Registers& r = regs();
  finish(path_error(drive_.change_directory(read_path(r.seg[DS], r.w[DX]))));
}

void Dos::file_attributes() {
  Registers& r = regs();
  if (dos::builtin_file(read_path(r.seg[DS], r.w[DX]))) {
    if (r[AL] != 0x00) return fail(r[AL] == 0x01 ? Error::kAccessDenied : Error::kInvalidFunction);
    r.w[AX] = r.w[CX] = dos::attr::kReadOnly;
    return succeed();
  }
  const dos::DriveC::Location where = drive_.locate(read_path(r.seg[DS], r.w[DX]));
  switch (r[AL]) {
    case 0x00: {
      dos::FileInfo info;
      if (where.device != dos::Device::kNone) return fail(Error::kFileNotFound);  // a device is no file
      if (Error e = drive_.get_info(where, info); e != Error::kNone) return fail(path_error(e));
      r.w[CX] = info.attributes;
      r.w[AX] = info.attributes;
      return succeed();
    }
    case 0x01: return finish(path_error(drive_.set_attributes(where, r[CL])));
    default: return fail(Error::kInvalidFunction);
  }
}

void Dos::current_directory() {
  Registers& r = regs();
  if (!is_drive_c(r[DL])) return fail(Error::kInvalidDrive);
  dos::write_string(memory(), r.seg[DS], r.w[SI], drive_.current_directory() + '\0');
  r.w[AX] = 0x0100;
  succeed();
}

void Dos::find_first() {
  Registers& r = regs();
  dos::FindRecord record;
  const Error e = searches_.first(drive_, read_path(r.seg[DS], r.w[DX]), r[CL], record);
  if (e != Error::kNone) return fail(e);
  dos::write_bytes(memory(), dta_.segment, dta_.offset, record);
  succeed();
}

void Dos::find_next() {
  dos::FindRecord record;
  const std::vector<uint8_t> stored = dos::read_bytes(memory(), dta_.segment, dta_.offset, record.size());
  std::copy(stored.begin(), stored.end(), record.begin());
  const Error e = searches_.next(record);
  dos::write_bytes(memory(), dta_.segment, dta_.offset, record);
  finish(e);
}

void Dos::true_name() {
  Registers& r = regs();
  const dos::DriveC::Location where = drive_.locate(read_path(r.seg[DS], r.w[SI]), dos::DriveC::Wildcards::kAllow);
  if (where.error != Error::kNone) return fail(where.error == Error::kInvalidDrive ? Error::kInvalidDrive : Error::kPathNotFound);
  dos::write_string(memory(), r.seg[ES], r.w[DI], where.dos_path() + '\0');
  succeed();
}

void Dos::parse_filename() {
  Registers& r = regs();
  const uint8_t flags = r[AL];
  const std::string text = dos::read_asciz(memory(), r.seg[DS], r.w[SI], 128);
  const dos::FcbName parsed = dos::parse_fcb_name(text, flags, [](uint8_t drive) { return drive == 3; });
  Memory& m = memory();
  const uint32_t fcb = linear_address(r.seg[ES], r.w[DI]);
  if (parsed.drive) {
    m.write8(fcb, *parsed.drive);
  } else if (!(flags & dos::fcb_parse::kKeepDriveIfNone)) {
    m.write8(fcb, 0);
  }
  for (uint32_t i = 0; i < 8; ++i) {
    if (parsed.name) {
      m.write8(fcb + 1 + i, uint8_t((*parsed.name)[i]));
    } else if (!(flags & dos::fcb_parse::kKeepNameIfNone)) {
      m.write8(fcb + 1 + i, ' ');
    }
  }
  for (uint32_t i = 0; i < 3; ++i) {
    if (parsed.extension) {
      m.write8(fcb + 9 + i, uint8_t((*parsed.extension)[i]));
    } else if (!(flags & dos::fcb_parse::kKeepExtensionIfNone)) {
      m.write8(fcb + 9 + i, ' ');
    }
  }
  r.w[SI] = uint16_t(r.w[SI] + parsed.consumed);
  r[AL] = parsed.result;
}

}  // namespace pc
