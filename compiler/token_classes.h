// The character classes of names and numbers, for tokens: a keyword or line-number token
// belongs to none of them.
#pragma once

#include <cstdint>

#include "program/keywords.h"
#include "program/tokenizer.h"

namespace torvik::compiler {

inline bool is_letter_token(program::Token t) { return t < 0x80 && program::is_letter(std::uint8_t(t)); }
inline bool is_digit_token(program::Token t) { return t < 0x80 && program::is_digit(std::uint8_t(t)); }
inline bool is_name_token(program::Token t) { return t < 0x80 && program::is_name_character(std::uint8_t(t)); }

}  // namespace torvik::compiler
