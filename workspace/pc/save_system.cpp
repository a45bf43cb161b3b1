/*
 * Builds the copy in memory before touching the drive: the executable is read whole, a block it
 * already carries is cut off, and a new one made from the current options is appended. The target
 * name then goes through DOS's current directory and DriveC, which yields an open host file
 * descriptor. The bytes are written there, the run bits are set and the descriptor is closed; a
 * failure in any of these three steps removes the file again.
 */
#include "workspace/pc/save_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "platform/dos/drive_c.h"
#include "workspace/pc/saved_options_block.h"

namespace torvik::workspace {
namespace {

constexpr std::uint8_t kWriteIncomplete = 0;
constexpr std::uint16_t kDirectoryBufferSize = 64;

// DOS's current directory of drive C (function 47h), without the leading backslash.
std::string current_directory(WorkspacePc& pc) {
  pc::Registers& r = pc.regs();
  r.w[pc::AX] = 0x4700;
  r.w[pc::DX] = 0;
  r.w[pc::SI] = var::printBuffer;
  pc.interrupt(0x21);
  // With an empty path, save_system resolves the name from the root directory.
  if (pc.carry()) return "";
  WorkspaceData data = pc.data();
  std::string path;
  for (std::uint16_t i = 0; i < kDirectoryBufferSize; ++i) {
    const std::uint8_t c = data.get(runtime::ByteField{std::uint16_t(var::printBuffer + i)});
    if (c == 0) break;
    path += char(c);
  }
  return path;
}

bool write_all(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so each round goes on from done.
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += std::size_t(written);
  }
  return true;
}

}  // namespace

std::string system_file_name(std::string_view name) {
  const std::size_t separator = name.find_last_of("\\:");
  const std::size_t dot = name.find_last_of('.');
  // A dot before the last separator belongs to a directory: A.B\PROG has no extension and becomes
  // A.B\PROG.COM, while PROG.BAS becomes PROG.COM.
  const bool has_extension = dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator);
  return std::string(has_extension ? name.substr(0, dot) : name) + ".COM";
}

std::optional<std::uint8_t> save_system(WorkspacePc& pc, std::string_view name,
                                        const std::filesystem::path& executable) {
  std::ifstream in(executable, std::ios::binary | std::ios::ate);
  std::vector<std::uint8_t> bytes(in ? std::size_t(in.tellg()) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!in || bytes.empty()) return std::uint8_t(pc::dos::Error::kAccessDenied);  // no copy to make
  bytes.resize(read_options_block(bytes).program_size);
  const std::vector<std::uint8_t> block = options_block(pc.saved_options());
  bytes.insert(bytes.end(), block.begin(), block.end());

  // The name goes through drive C's own rules, so that the copy stays inside its folder.
  pc::dos::DriveC drive(pc.machine().config().drive_c);
  if (const pc::dos::Error error = drive.change_directory("\\" + current_directory(pc)); error != pc::dos::Error::kNone)
    return std::uint8_t(error);
  const pc::dos::DriveC::Location where = drive.locate(system_file_name(name));
  if (where.error == pc::dos::Error::kNone && where.device != pc::dos::Device::kNone)
    return std::uint8_t(pc::dos::Error::kAccessDenied);
  int fd = -1;
  if (const pc::dos::Error error = drive.create(where, pc::dos::attr::kArchive, false, fd);
      error != pc::dos::Error::kNone)
    return std::uint8_t(error);
  bool written = write_all(fd, bytes);
  struct stat st;
  // Whoever may read the copy may run it.
  written = written && ::fstat(fd, &st) == 0 && ::fchmod(fd, st.st_mode | ((st.st_mode & 0444) >> 2)) == 0;
  // close stands first so that the descriptor is released even after a failed write.
  written = ::close(fd) == 0 && written;
  if (written) return std::nullopt;
  drive.remove(drive.locate(system_file_name(name)));  // no half copy that would not start
  return kWriteIncomplete;
}

}  // namespace torvik::workspace
