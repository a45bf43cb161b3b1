#include "compiler/keyword_token.h"

#include <stdexcept>
#include <string>

namespace torvik::compiler {

workspace::Token keyword_token(std::string_view text) {
  for (std::size_t group = 0; group < workspace::kKeywordGroupBytes.size(); ++group) {
    const auto words = workspace::keyword_group(group);
    for (std::size_t index = 0; index < words.size(); ++index)
      if (words[index] == text) return workspace::Token(workspace::kKeywordGroupBytes[group] << 8 | index);
  }
  throw std::logic_error("no keyword " + std::string(text));
}

}  // namespace torvik::compiler
