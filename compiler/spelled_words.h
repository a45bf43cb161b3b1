// Words that are not keywords of their own (WORD after PEEK and POKE, SEG after DEF, the
// segment words after MEM): the tokenizer stores them as letters, and a keyword inside
// one as its token (WORD is W, the token OR, D), so they are matched by their spelling.
#pragma once

#include <string_view>

#include "compiler/token_reader.h"

namespace torvik::compiler {

// When the tokens from the current one spell `word` (upper case; letters in either
// case), and, for a whole word, no name character follows at once, moves past them and
// returns true; otherwise leaves the reader where it was.
bool read_spelled_word(TokenReader& tokens, std::string_view word, bool whole_word = true);

}  // namespace torvik::compiler
