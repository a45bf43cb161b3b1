#include "app/environment_arguments.h"

#include <cctype>

namespace app {
namespace {

bool is_switch(const std::string& word) {
  return word.size() == 2 && word[0] == '/' && std::isalpha(static_cast<unsigned char>(word[1]));
}

}  // namespace

EnvironmentArguments environment_arguments(const std::vector<std::string>& host_words, const pc::dos::DriveC& drive) {
  using Kind = pc::dos::DriveC::HostPath::Kind;
  EnvironmentArguments out;
  // Relative paths start from the host's current folder when torvik runs inside drive C,
  // and from drive C's folder otherwise, where DOS starts.
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  const bool in_drive_c = !error && drive.from_host(current).kind == Kind::kInside;
  const std::filesystem::path base = in_drive_c ? current : drive.root();
  for (const std::string& word : host_words) {
    if (is_switch(word)) {
      out.words.push_back(word);
      continue;
    }
    const pc::dos::DriveC::HostPath path = drive.from_host(base / word);
    switch (path.kind) {
      case Kind::kInside:
        // The root itself is the DOS current directory the development system starts in.
        out.words.push_back(path.dos.empty() ? "." : path.dos);
        continue;
      case Kind::kOutside:
        out.error = word + " lies outside drive C (" + drive.root().string() +
                    "); choose a folder that holds it with --drive-c";
        break;
      case Kind::kNoFolder:
        out.error = word + ": no such folder";
        break;
      case Kind::kHidden:
        out.error = word + ": drive C does not show names that begin with \".\"";
        break;
      case Kind::kNotDosName:
        out.error = word + ": not a name DOS can use (no such file to give an alias)";
        break;
    }
    return out;
  }
  return out;
}

}  // namespace app
