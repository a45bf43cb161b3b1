// The development environment's words on torvik's command line are host paths; the
// development system in the PC reads a DOS command tail. Each word is turned into the DOS
// path that names the same file on drive C ("src/prog.bas" is SRC\PROG.BAS, a long
// name is its alias); only a word that is a switch ("/C", "/W": a slash and a letter)
// stays as it is. A relative path starts from the host's current folder when that lies
// inside drive C, and from drive C's folder (where DOS starts) otherwise.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/drive_c.h"

namespace app {

struct EnvironmentArguments {
  std::vector<std::string> words;  // for the DOS command tail
  std::string error;               // one line for the user; empty when every word is good
};

EnvironmentArguments environment_arguments(const std::vector<std::string>& host_words, const pc::dos::DriveC& drive);

}  // namespace app
