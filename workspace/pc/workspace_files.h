// The Workspace's own file, number 1, through the run-time library's file routines in
// the emulated PC. LOAD, INSERT, SAVE and LSAVE use it. Every call runs with the hosted
// flag set, so a failure prints nothing: the routine composes "<text> Error" in the
// second string buffer, clears the error code and the call returns false (or nullopt);
// error_text() gives that text for the Editor's message 0xFF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "workspace/pc/workspace_pc.h"

namespace torvik::workspace {

class WorkspaceFiles {
 public:
  // `pc` holds the loaded development system.
  explicit WorkspaceFiles(WorkspacePc& pc) : pc_(pc) {}

  // Opens an existing file for reading (OPEN mode I).
  bool open_for_reading(std::string_view name);
  // Creates the file, or empties it when it exists (DOS 3Ch, archive attribute), for
  // writing; closing it writes no end-of-file byte.
  bool create(std::string_view name);

  // The next byte through the 128-byte buffer; nullopt at the end of the file or when a
  // read fails (a text file ends at the first byte that cannot be read).
  std::optional<std::uint8_t> read_byte();
  // One DOS read of up to `count` bytes from the file's position into the data segment
  // at `offset`; the number of bytes read (fewer at the end of the file), or nullopt
  // when DOS reports an error.
  std::optional<std::uint16_t> read_block(std::uint16_t offset, std::uint16_t count);
  // Sets the file position to `position` bytes from the start; the buffer is emptied.
  bool seek(std::uint32_t position);

  // One DOS write of `count` bytes from the data segment at `offset`; false on an
  // error or a short write ("Disk Full").
  bool write_block(std::uint16_t offset, std::uint16_t count);
  // Appends the characters through the buffer.
  bool write_text(std::string_view text);

  // Writes back the buffer and closes the file (CLOSE 1).
  bool close();

  // The text the last failure composed in the second string buffer.
  std::string error_text();
  // The text the library composes for a file error code (as ERRMSG$ gives it for the
  // Workspace: no file number): for a failure the file routines do not see themselves.
  std::string message_for(std::uint8_t code);

 private:
  // Runs a file routine hosted; on failure the report entry composes the error text.
  bool run(std::uint16_t routine);
  bool open(std::string_view name, std::uint16_t mode_routine);

  WorkspacePc& pc_;
};

}  // namespace torvik::workspace
