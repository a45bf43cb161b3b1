/*
 * Strips the drive and one optional leading slash from a path, then compares what remains with a
 * single name.
 */
#include "platform/dos/builtin_drive.h"

#include "platform/dos/command/command_com.h"
#include "platform/dos/dos_names.h"

namespace pc::dos {

std::optional<std::span<const uint8_t>> builtin_file(std::string_view dos_path) {
  if (dos_path.size() < 2 || to_upper(dos_path[0]) != 'Z' || dos_path[1] != ':') return std::nullopt;
  dos_path.remove_prefix(2);
  if (!dos_path.empty() && (dos_path[0] == '\\' || dos_path[0] == '/')) dos_path.remove_prefix(1);
  if (!equal_ignoring_case(dos_path, kComspec.substr(3))) return std::nullopt;
  return command_com();
}

}  // namespace pc::dos
