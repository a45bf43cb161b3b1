/*
 * Trims the blanks that pad the stored extension and puts a dot before the rest.
 */
#include "workspace/pc/system_options.h"

namespace torvik::workspace {

std::string SystemOptions::extension_with_dot() const {
  std::string text(default_extension.begin(), default_extension.end());
  // For all blanks, npos + 1 wraps to 0 and erase clears the text.
  text.erase(text.find_last_not_of(' ') + 1);
  return text.empty() ? text : "." + text;
}

}  // namespace torvik::workspace
