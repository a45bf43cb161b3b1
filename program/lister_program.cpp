/*
 * Lists a range of program lines through a callback. Options are stripped from the argument first,
 * what is left is read as a range, and the records are then walked from the start position until
 * one lies past the end. One indentation level runs through the whole walk, starting afresh at 1
 * for each call.
 */
#include "program/lister_program.h"

#include "program/lister.h"

namespace torvik::program {
namespace {

// Also a signal: a start equal to this begins at the first record, so unnumbered lines ahead of
// the first numbered one are listed too.
constexpr LineId kFromFirstRecord{0, false};
constexpr LineId kToLastLine{text::kEndNumber, false};

// Whether the record at `position` lies beyond the range's end; empty lines never do.
bool past_end(const ProgramText& text, std::uint16_t position, LineId end) {
  const std::uint8_t flags = text.flags(position);
  if (flags == text::kEmpty) return false;
  const bool unnumbered = (flags & text::kUnnumbered) != 0;
  // Numbers are compared only between lines of the same kind. An unnumbered line therefore never
  // ends a range that stops at a numbered one, or the reverse.
  return unnumbered == end.unnumbered && text.number(position) > end.number;
}

}  // namespace

ListOptions parse_list_options(std::string_view& argument) {
  ListOptions options;
  for (;;) {
    while (!argument.empty() && argument.front() == ' ') argument.remove_prefix(1);
    if (argument.empty() || (argument.front() != '*' && argument.front() != '+')) break;
    if (argument.front() == '+') {
      options.numbers = false;
    } else {
      // A second "*" undoes the first, so "**10" lists plainly, while "+" stays in force however
      // often it is given.
      options.marking = options.marking == ListMarking::kPlain ? ListMarking::kKeywords
                                                               : ListMarking::kPlain;
    }
    argument.remove_prefix(1);
  }
  return options;
}

ListProgramResult list_program(const ProgramText& text, std::string_view argument,
                               const std::function<bool(std::string_view)>& print_line) {
  // Moves `argument` on to the range. It is this function's own copy, so the caller's view still
  // holds the options.
  const ListOptions options = parse_list_options(argument);
  const auto range = parse_line_range(text, argument, {kFromFirstRecord, kToLastLine, kToLastLine});
  if (!range) return ListProgramResult::kBadRange;
  // A line number or label alone ends the range where it starts; "-" or "," alone is
  // the whole program.
  const std::size_t first = argument.find_first_not_of(' ');
  // "20" makes start and end the same line. "-" has to be told apart by its first character.
  const bool one_line = range->items == 1 && argument[first] != '-' && argument[first] != ',';
  const LineId start = range->entries[0];
  const LineId end = one_line ? start : range->entries[1];

  std::uint16_t position =
      start == kFromFirstRecord ? text.first() : text.find_by_number(start).position;
  // Blocks opened before the range are not counted, so a range that begins inside a loop shows the
  // loop's NEXT with "*".
  int level = 1;
  while (!text.is_end(position) && !past_end(text, position, end)) {
    if (!print_line(list_program_line(text.record(position), level, options)))
      return ListProgramResult::kAbandoned;
    const auto next = text.next(position);
    if (!next) break;
    position = *next;
  }
  return ListProgramResult::kDone;
}

}  // namespace torvik::program
