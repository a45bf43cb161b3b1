/*
 * Lists one program record as text and prints it on the console, flipping brightness at marker
 * bytes. The lookup by line number finds a position and hands it to the overload that takes one,
 * which builds the listed text and passes it to print_list_line. The wrap indent and text
 * attribute are shared workspace fields, so they are saved first and put back after the newline.
 */
#include "program/print_program_line.h"

#include "runtime/runtime_symbols.h"

namespace torvik::program {
namespace field = runtime::field;

namespace {
constexpr std::uint8_t kIntensityBit = 0x08;
}  // namespace

void print_list_line(workspace::WorkspacePc& pc, std::string_view text, bool toggles) {
  workspace::WorkspaceData data = pc.data();
  // A 0FFh in a literal toggles too; the next line starts in the attribute as it was.
  const std::uint8_t attribute = data.get(field::textAttribute);
  const std::uint8_t wrap_indent = data.get(field::wrapIndent);
  data.set(field::wrapIndent, kListWrapColumn);
  while (toggles) {
    const std::size_t toggle = text.find(char(kIntensityToggle));
    // For A, FFh, B, FFh, C the loop prints A plain and B flipped; C is left for the print after
    // it.
    if (toggle == std::string_view::npos) break;
    pc.print(text.substr(0, toggle));
    data.set(field::textAttribute, std::uint8_t(data.get(field::textAttribute) ^ kIntensityBit));
    text.remove_prefix(toggle + 1);
  }
  pc.print(text);
  pc.new_line();
  data.set(field::wrapIndent, wrap_indent);
  data.set(field::textAttribute, attribute);
}

bool print_program_line(workspace::WorkspacePc& pc, const ProgramText& text, LineId line, ListOptions options) {
  const ProgramText::Found found = text.find_by_number(line);
  if (!found.exists || text.is_end(found.position)) return false;
  print_program_line(pc, text, found.position, options);
  return true;
}

void print_program_line(workspace::WorkspacePc& pc, const ProgramText& text, std::uint16_t position,
                        ListOptions options) {
  if (options.marking == ListMarking::kPlain) options.marking = ListMarking::kKeywords;
  const std::string listed = list_line(text.record(position), options).text;
  // A listing of blanks alone gives npos, which substr would reject by throwing.
  const std::size_t first = listed.find_first_not_of(' ');
  print_list_line(pc, first == std::string::npos ? std::string_view() : std::string_view(listed).substr(first), true);
}

}  // namespace torvik::program
