// Front-end mode (/W): the error-report file QT16ERR.WTF in the current directory, and
// the console's character output (slot 0106h of the development system's run-time)
// turned to a small routine that writes each character to it as one byte. The file is
// never closed; DOS closes it when the system ends.
#pragma once

#include <cstdint>

#include "workspace/pc/workspace_pc.h"

namespace torvik::workspace {

inline constexpr char kErrorReportFileName[] = "QT16ERR.WTF";
// The writer routine with its handle and character bytes, after the glue of the code segment.
inline constexpr std::uint16_t kErrorReportWriter = glue::kEnd;

// Creates the file (archive attribute, an old one is emptied) and redirects the console
// to it. False, with nothing changed, when DOS cannot create it.
bool open_error_report_file(WorkspacePc& pc);

// Whether the console writes into the error-report file; stand-alone programs are then
// written with the extension WOM.
bool error_report_file_open(WorkspacePc& pc);

}  // namespace torvik::workspace
