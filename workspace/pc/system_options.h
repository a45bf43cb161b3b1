// The development system's options record: what the configuration screen changes and
// CSAVE saves. The compiler, the tokenizer and the Editor read their options from it
// (they are host code, so the record is theirs); the run-time library's options are
// bytes of the library copy in the code segment (runtime/host/runtime_options.h), so that
// every compiled program carries them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/host/runtime_options.h"

namespace torvik::workspace {

inline constexpr std::size_t kColourOptions = 11;

struct SystemOptions {
  std::uint8_t file_buffers = 4;  // BASIC file numbers of a compiled program, 0-99
  bool array_base_one = false;
  std::uint8_t default_type = 0;  // 0 integer, 2 single, 3 double
  bool test_array_bounds = false;
  bool upper_case_keywords = false;  // keywords in either case, names stored in capitals
  bool spaces_between_keywords = false;
  bool optimize_as_integer = true;
  std::array<char, 3> default_extension = {'B', 'A', 'S'};  // as typed, blanks after a shorter one
  bool locate_column_first = true;                          // "LOCATE order is X,Y"
  // The Editor's colour set in the order the configuration asks for it: menu line,
  // selected menu item background and foreground, text area, mark, text cursor marker,
  // command line, message line, replace/insert indicator, file name, information window
  // background.
  std::array<std::uint8_t, kColourOptions> colours = {0x4F, 0x20, 0x0F, 0x1F, 0x70, 0xCF, 0x4F, 0x0A, 0x0B, 0x0E, 0x06};
  bool operator==(const SystemOptions&) const = default;

  // ".BAS" for the default "BAS": the extension the file commands add, without the
  // blanks after a shorter one; empty when it is all blanks.
  std::string extension_with_dot() const;
};

// What CSAVE keeps of a running system: the record and the library's option bytes.
struct SavedOptions {
  SystemOptions system;
  runtime::RuntimeOptions runtime;
  bool operator==(const SavedOptions&) const = default;
};

}  // namespace torvik::workspace
