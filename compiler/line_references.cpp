#include "compiler/line_references.h"

#include "compiler/emitter.h"
#include "compiler/token_reader.h"
#include "program/program_text.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::compiler {
namespace {

// The code address follows the length byte, the line number and the flags byte.
constexpr std::uint16_t kCodeAddressField = 4;

runtime::WordField code_address_field(std::uint16_t position) {
  return runtime::WordField{std::uint16_t(position + kCodeAddressField)};
}

program::LineId line_id(std::uint16_t number, std::uint8_t flags) {
  return {number, (flags & program::text::kUnnumbered) != 0};
}

}  // namespace

std::uint16_t line_code_address(Compilation& c, std::uint16_t position) {
  return c.pc->data().get(code_address_field(position));
}

void set_line_code_address(Compilation& c, std::uint16_t position, std::uint16_t address) {
  c.pc->data().set(code_address_field(position), address);
}

LineReferences::Target LineReferences::read_target() {
  TokenReader& tokens = *c_.tokens;
  const bool direct = c_.state.has(mode::kDirectStatement);
  // A missing line is reported at its reference: the reader moves on only past a found one.
  if (tokens.peek() == token::kLineNumber) {
    const std::uint16_t number = tokens.peek_line_number();
    if (!direct && !c_.text->find_by_number({number, false}).exists) throw CompileError{Message::kLineNumber};
    tokens.next();
    return {number, program::text::kNumbered};
  }
  if (tokens.peek() != token::kQuote) throw CompileError{Message::kSyntax};
  const program::ProgramText::Label label =
      direct ? program::ProgramText::Label{} : c_.text->find_label(tokens.rest(tokens.position()));
  if (!direct && label.line.number == program::text::kEndNumber) throw CompileError{Message::kLineNumber};
  tokens.skip_string_literal();
  return {label.line.number, label.line.unnumbered ? program::text::kUnnumbered : program::text::kNumbered};
}

void LineReferences::emit(std::optional<std::uint8_t> opcode, Target target) {
  CompileState& s = c_.state;
  if (s.line_ref_bottom < s.symbol_top + kEntrySize) throw CompileError{Message::kOutOfMemory};
  const std::uint16_t operand = std::uint16_t(s.code_pointer + (opcode ? 1 : 0));
  s.line_ref_bottom -= kEntrySize;
  s.set_word(s.line_ref_bottom, target.flags);
  s.set_word(std::uint16_t(s.line_ref_bottom + 2), operand);
  if (opcode) c_.emit->emit_op_word(*opcode, target.number);
  else c_.emit->emit_word(target.number);
}

void LineReferences::add(std::uint8_t opcode) { emit(opcode, read_target()); }

void LineReferences::add_word() { emit(std::nullopt, read_target()); }

void LineReferences::add_to_next_line(std::uint8_t opcode) {
  const auto next = c_.state.current_line_position == 0 ? std::nullopt
                                                         : c_.text->next(c_.state.current_line_position);
  if (!next) {
    // A direct statement has no next line: the reference alone refuses to run it.
    emit(opcode, {program::text::kEndNumber, program::text::kNumbered});
    return;
  }
  emit(opcode, {c_.text->number(*next), std::uint8_t(c_.text->flags(*next) & program::text::kUnnumbered)});
}

std::uint16_t LineReferences::line_position(std::uint16_t number, std::uint8_t flags) const {
  // Only the reference past the last line names the end record.
  if (number == program::text::kEndNumber) return c_.text->find_by_index(program::text::kEndNumber);
  const program::ProgramText::Found line = c_.text->find_by_number(line_id(number, flags));
  if (!line.exists) throw CompileError{Message::kLineNumber};
  return line.position;
}

bool LineReferences::empty() const { return c_.state.line_ref_bottom == layout::kSymbolRegionEnd; }

void LineReferences::fix_up() {
  CompileState& s = c_.state;
  for (std::uint16_t entry = layout::kSymbolRegionEnd - kEntrySize; entry >= s.line_ref_bottom; entry -= kEntrySize) {
    const std::uint16_t operand = s.word(std::uint16_t(entry + 2));
    const std::uint8_t flags = std::uint8_t(s.word(entry));
    s.set_word(operand, std::uint16_t(line_code_address(c_, line_position(s.word(operand), flags)) - (operand + 2)));
  }
}

}  // namespace torvik::compiler
