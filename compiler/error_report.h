// Every compile error ends here, reported in the form the CompileMode asks for:
// - listErrors (LCOMPILE, the one-step compile): printed through the console with the
//   statement number and the line's ordinal, then the line listed with the error marked;
// - directStatement (a line typed at the ready prompt): printed with the statement number;
// - otherwise (RUN and COMPILE from the Editor): the text left for the Editor's message
//   255 with the line and column of the error recorded for the Editor.
// An error met after the last line (a block left open) has no line to show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "compiler/compilation.h"

namespace torvik::compiler {

// `body_offset`: where in the line's body (the line buffer) the failing token starts.
void report_error(Compilation& c, const CompileError& error, std::uint16_t body_offset);

// The texts of the three forms, without the newlines around them.
std::string listed_error_text(const CompileError& error, std::uint8_t statement, std::uint16_t line_ordinal);
std::string direct_error_text(const CompileError& error, std::uint8_t statement);
// Without a line, the Editor's text carries no statement number.
std::string editor_error_text(const CompileError& error, std::optional<std::uint8_t> statement);

}  // namespace torvik::compiler
