#include "compiler/spelled_words.h"

#include <cctype>
#include <optional>

#include "compiler/token_classes.h"
#include "program/keywords.h"

namespace torvik::compiler {

bool read_spelled_word(TokenReader& tokens, std::string_view word, bool whole_word) {
  const std::size_t start = tokens.position();
  std::string_view rest = word;
  std::size_t end = start;  // just after the word's last byte in the line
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
    end = tokens.position() + (is_letter_token(t) ? 1 : 2);
    tokens.next();
  }
  // A blank ends the word: POKE WORD A%, but not the name WORDS.
  if (rest.empty() && !(whole_word && is_name_token(tokens.byte(end)))) return true;
  tokens.seek(start);
  return false;
}

}  // namespace torvik::compiler
