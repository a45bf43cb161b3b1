// The character classes of names and numbers, for tokens: a keyword or line-number token
// belongs to none of them.
#pragma once

#include <cstdint>

#include "workspace/keywords.h"
#include "workspace/tokenizer.h"

namespace torvik::compiler {

inline bool is_letter_token(workspace::Token t) { return t < 0x80 && workspace::is_letter(std::uint8_t(t)); }
inline bool is_digit_token(workspace::Token t) { return t < 0x80 && workspace::is_digit(std::uint8_t(t)); }
inline bool is_name_token(workspace::Token t) { return t < 0x80 && workspace::is_name_character(std::uint8_t(t)); }

}  // namespace torvik::compiler
