// Token values by keyword text, read from the one keyword table (program/keywords.h), for
// the compilers that test for a particular keyword.
#pragma once

#include <string_view>

#include "program/keywords.h"

namespace torvik::compiler {

// The token of the first keyword with this text, in table order (SCREEN is 8206h). A word
// that is no keyword is a programming error: std::logic_error.
program::Token keyword_token(std::string_view text);

}  // namespace torvik::compiler
