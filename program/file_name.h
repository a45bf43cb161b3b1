// Program file names: the default extension LOAD, INSERT, SAVE, LSAVE and NAME add, and
// the names the file commands accept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvik::program {

inline constexpr std::string_view kDefaultExtension = ".BAS";

// The name with the default extension (the configured one, ".BAS" unless changed)
// appended when its last path component (after the last "\" or ":") has no ".": PROG
// gives PROG.BAS, DIR.X\PROG gives DIR.X\PROG.BAS.
std::string add_default_extension(std::string_view name, std::string_view extension = kDefaultExtension);

// The name as fileName holds it (default extension added), or none when it cannot be a
// DOS name at all: longer than fileName's 80 characters, or holding a byte that would
// end or break the zero-terminated name DOS gets.
std::optional<std::string> program_file_name(std::string_view name, std::string_view extension = kDefaultExtension);

}  // namespace torvik::program
