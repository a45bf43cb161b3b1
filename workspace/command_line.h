// The development system's command line: the DOS command tail with a program file, an
// optional output name and one switch, "/W" (front-end mode) or "/C" ("/c": chain file).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace torvik::workspace {

struct CommandLine {
  std::string file_name;    // first word, may be empty
  std::string target_name;  // second word: one-step compile when not empty
  bool front_end_mode = false;
  bool chain_output = false;
  std::string error;  // a word longer than a name may be, for the user
};

CommandLine parse_command_tail(std::string_view tail);

// The command tail DOS builds from separate arguments: blank-separated.
std::string command_tail_of(const std::vector<std::string>& args);

}  // namespace torvik::workspace
