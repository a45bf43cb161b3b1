// The files torvik writes (--screen-text and --screen-raw when a run ends, --printer
// while it goes on) are checked before it starts, so that a path that cannot be written
// does not cost the run.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// What keeps `option FILE` from being written, as one line for the user, or "": FILE is
// a folder, its folder does not exist, or FILE (or, when it does not exist yet, its
// folder) refuses writing. Nothing is made or changed.
std::string output_file_problem(const std::string& option, const std::filesystem::path& file);

}  // namespace app
