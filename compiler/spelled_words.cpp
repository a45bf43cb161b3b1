#include "compiler/spelled_words.h"

#include <cctype>
#include <optional>

#include "compiler/token_classes.h"
#include "program/keywords.h"

namespace torvik::compiler {

bool read_spelled_word(TokenReader& tokens, std::string_view word, bool whole_word) {
  const std::size_t start = tokens.position();
  std::string_view rest = word;
  while (!rest.empty()) {
    const Token t = tokens.peek();
    if (is_letter_token(t)) {
      if (std::toupper(t) != rest.front()) break;
      rest.remove_prefix(1);
    } else {
      const std::optional<std::string_view> text = program::keyword_text(t);
      if (!text || !rest.starts_with(*text)) break;
      rest.remove_prefix(text->size());
    }
    tokens.next();
  }
  if (rest.empty() && !(whole_word && is_letter_token(tokens.peek()))) return true;
  tokens.seek(start);
  return false;
}

}  // namespace torvik::compiler
