#include "compiler/keyword_token.h"

#include <stdexcept>
#include <string>

namespace torvik::compiler {

program::Token keyword_token(std::string_view text) {
  for (std::size_t group = 0; group < program::kKeywordGroupBytes.size(); ++group) {
    const auto words = program::keyword_group(group);
    for (std::size_t index = 0; index < words.size(); ++index)
      if (words[index].text == text) return program::Token(program::kKeywordGroupBytes[group] << 8 | index);
  }
  throw std::logic_error("no keyword " + std::string(text));
}

}  // namespace torvik::compiler
