#include "compiler/error_report.h"

#include <cstdio>

#include "compiler/image_output.h"
#include "compiler/token_reader.h"
#include "program/lister.h"
#include "program/print_program_line.h"
#include "program/program_text.h"
#include "runtime/runtime_symbols.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::compiler {
namespace var = workspace::var;

namespace {

constexpr std::uint16_t kEditorShowsPreparedText = 0xFF;

// A number as PRINT prints a positive integer: a blank, the digits, a blank.
std::string printed_number(unsigned number) {
  std::string text(1, ' ');
  text += std::to_string(number);
  text += ' ';
  return text;
}

std::string headline(const CompileError& error) { return message_text(error) + " Error in Stmt"; }

// Bytes the token at `offset` of the body takes: a keyword two, a line-number reference
// three, a character (and the line's closing zero) one.
std::uint16_t token_length(std::uint8_t first_byte) {
  if (first_byte == 0xFF) return 3;
  return first_byte >= 0x80 ? 2 : 1;
}

// The lister marks the element that ends just before the mark position: the failing
// token's end, as an offset in the record.
std::size_t mark_position(const Compilation& c, std::uint16_t body_offset) {
  return program::text::kHeaderSize + body_offset + token_length(c.tokens->byte(body_offset));
}

// The line shown is the record the driver was compiling, taken by its place: two lines may
// carry the same number.
bool has_line(const CompileState& s) { return !s.has(mode::kNoErrorLine) && s.current_line_position != 0; }

// The Editor's column of the mark: where it opens, or, for a mark after the last element,
// where the mark character stands.
std::uint16_t mark_column(const program::ListedLine& listed) {
  if (listed.mark_offset) return std::uint16_t(*listed.mark_offset);
  const bool end_mark = !listed.text.empty() && std::uint8_t(listed.text.back()) == program::kMarkAtEnd;
  return std::uint16_t(listed.text.size() - (end_mark ? 1 : 0));
}

void list_for_listed_form(Compilation& c, const CompileError& error, std::uint16_t body_offset) {
  workspace::WorkspacePc& pc = *c.pc;
  const CompileState& s = c.state;
  pc.new_line();
  pc.print_line(listed_error_text(error, s.statement_number, s.line_ordinal));
  if (!has_line(s)) return;
  program::print_program_line(
      pc, *c.text, s.current_line_position,
      {.marking = program::ListMarking::kMarkerOnly, .mark_position = mark_position(c, body_offset)});
}

// The Editor's message 255 with the text, and the place of the error: the line's index and
// the column of the failing token in the line as the Editor lists it.
void leave_for_editor(Compilation& c, const CompileError& error, std::uint16_t body_offset) {
  const CompileState& s = c.state;
  workspace::WorkspaceData data = c.pc->data();
  const bool line_known = !s.has(mode::kNoErrorLine);
  data.set_counted_string(runtime::state::secondStringBuffer,
                          editor_error_text(error, line_known ? std::optional(s.statement_number) : std::nullopt));
  data.set(var::messageNumber, kEditorShowsPreparedText);
  data.set(var::compileMode, std::uint8_t(0));
  data.set(runtime::field::freeKilobytes, free_kilobytes(c));
  if (!has_line(s)) return;
  data.set(var::currentLine, std::uint16_t(s.line_ordinal - 1));
  const program::ListedLine listed = program::list_line(
      c.text->record(s.current_line_position),
      {.marking = program::ListMarking::kMarkerOnly, .mark_position = mark_position(c, body_offset)});
  data.set(var::errorColumn, mark_column(listed));
}

}  // namespace

std::string listed_error_text(const CompileError& error, std::uint8_t statement, std::uint16_t line_ordinal) {
  return headline(error) + printed_number(statement) + ",Line " + std::to_string(line_ordinal);
}

std::string direct_error_text(const CompileError& error, std::uint8_t statement) {
  return headline(error) + printed_number(statement);
}

std::string editor_error_text(const CompileError& error, std::optional<std::uint8_t> statement) {
  if (!statement) return headline(error);
  char digits[4];
  std::snprintf(digits, sizeof digits, "%02u", unsigned(*statement));
  return headline(error) + " " + digits + " ";
}

void report_error(Compilation& c, const CompileError& error, std::uint16_t body_offset) {
  CompileState& s = c.state;
  // After the last line (a block left open, a fix-up) there is no line to show.
  if (s.has(mode::kEndReached)) {
    s.compile_mode |= mode::kNoErrorLine;
    if (s.line_ordinal > 0) --s.line_ordinal;
  }
  if (s.has(mode::kListErrors)) {
    list_for_listed_form(c, error, body_offset);
  } else if (s.has(mode::kDirectStatement)) {
    c.pc->new_line();
    c.pc->print_line(direct_error_text(error, s.statement_number));
  } else {
    leave_for_editor(c, error, body_offset);
  }
}

}  // namespace torvik::compiler
