// Drive Z: the files DOS itself brings, read-only, which live inside torvik and never
// in drive C's folder. It holds the command interpreter, Z:\COMMAND.COM, which
// COMSPEC names in the environment DOS gives programs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pc::dos {

inline constexpr std::string_view kComspec = "Z:\\COMMAND.COM";

// The bytes of the built-in file a DOS path names ("Z:\COMMAND.COM" in any case, with
// \ or /, "Z:COMMAND.COM"), if it names one.
std::optional<std::span<const uint8_t>> builtin_file(std::string_view dos_path);

}  // namespace pc::dos
