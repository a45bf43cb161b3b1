// MZ executables: the header of a .EXE program, checked as DOS checks it before loading.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/dos_errors.h"

namespace pc::dos {

// A file is an .EXE program when it starts with "MZ" (or "ZM"), whatever its name says.
bool is_exe(std::span<const uint8_t> file);

struct ExeProgram {
  struct Relocation {
    uint16_t segment;  // relative to the load module's start
    uint16_t offset;
  };
  std::span<const uint8_t> module;          // the load module, the bytes after the header
  uint16_t min_paragraphs = 0;              // memory the program needs beyond the module
  uint16_t max_paragraphs = 0;              // memory it wants beyond the module; 0: load high
  uint16_t ss = 0, sp = 0, cs = 0, ip = 0;  // relative to the load module's segment
  std::vector<Relocation> relocations;
  uint32_t module_paragraphs() const { return uint32_t((module.size() + 15) / 16); }
};

struct ExeParse {
  Error error = Error::kNone;  // kInvalidFormat for a header DOS would not load
  std::string why;             // what is wrong, for a message to the user
  ExeProgram program;
};

// Reads the header of `file` (which must outlive the result): the sizes must fit the
// file and each other, and every relocation must patch a word inside the load module.
ExeParse parse_exe(std::span<const uint8_t> file);

}  // namespace pc::dos
