#include "compiler/file_statements.h"

#include <cctype>
#include <string>

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/floating_expressions.h"
#include "compiler/integer_expressions.h"
#include "compiler/print_statement.h"
#include "compiler/serial_statements.h"
#include "compiler/string_expressions.h"
#include "compiler/string_statements.h"
#include "compiler/symbols.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

// The mode letters and the routine of each.
struct Mode {
  char letter;
  std::uint16_t routine;
};
const Mode kModes[] = {{'O', code::OpenOutput},
                       {'I', code::OpenInput},
                       {'R', code::OpenRandom},
                       {'A', code::OpenAppend},
                       {'E', code::OpenExtend}};

// The option letters and their bits for OpenOptions.
struct Option {
  char letter;
  std::uint16_t bit;
};
const Option kOptions[] = {{'R', 0x01}, {'W', 0x02}, {'D', 0x20}, {'L', 0x40}};

// The mode and option letters at the current token: a string literal, or the letters and
// keywords (OR is one) up to the ",", moved past. Upper case.
std::string mode_letters(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  std::string letters;
  if (tokens.peek() == token::kQuote) {
    const std::size_t start = tokens.position() + 1;
    const std::size_t length = tokens.skip_string_literal();
    for (std::size_t i = 0; i < length; ++i) letters += char(tokens.byte(start + i));
  } else {
    for (Token t = tokens.peek(); !tokens.at_comma() && !tokens.at_statement_end(); t = tokens.next()) {
      if (is_letter_token(t)) {
        letters += char(t);
      } else if (const auto text = program::keyword_text(t); is_keyword(t) && text) {
        letters += *text;
      } else {
        fail(Message::kSyntax);
      }
    }
  }
  for (char& letter : letters) letter = char(std::toupper(static_cast<unsigned char>(letter)));
  return letters;
}

// The routine of the mode letter and the option bits of the letters after it.
std::pair<std::uint16_t, std::uint16_t> open_mode(const std::string& letters) {
  if (letters.empty()) fail(Message::kSyntax);
  const Mode* mode = nullptr;
  for (const Mode& m : kModes)
    if (m.letter == letters[0]) mode = &m;
  if (mode == nullptr) fail(Message::kSyntax);
  std::uint16_t bits = 0;
  for (std::size_t i = 1; i < letters.size(); ++i) {
    const Option* option = nullptr;
    for (const Option& o : kOptions)
      if (o.letter == letters[i]) option = &o;
    if (option == nullptr || (bits & option->bit) != 0) fail(Message::kSyntax);
    bits |= option->bit;
  }
  return {mode->routine, bits};
}

// The file number, then SelectFile and the "," after it.
void select_file(Compilation& c) {
  compile_file_number(c);
  c.emit->emit_call(code::SelectFile);
  c.tokens->expect_comma();
}

// With `v` compiled, the reader for its type called and the value stored as an assignment
// stores it, unless the reader returns CF set (a failed read): then the element offset
// (and paragraph) the store would take are dropped and the store is jumped over, so the
// variable keeps its value.
void store_read_value(Compilation& c, const Variable& v, const ValueRoutines& routines) {
  Emitter& emit = *c.emit;
  std::uint16_t after_jump = 0;
  const auto read = [&](std::uint16_t routine) {
    emit.emit_call(routine);
    const bool paragraph = v.is_array() && v.huge && !v.is_integer();
    emit.emit_byte(0x73);  // JNC past the failure's path
    emit.emit_byte(std::uint8_t(3 + (v.is_array() ? 1 : 0) + (paragraph ? 1 : 0)));
    if (v.is_array()) emit.pop(Reg::kDi);
    if (paragraph) emit.pop(Reg::kDx);
    emit.emit_jump(emit.here());
    after_jump = emit.here();
    emit.barrier();
  };
  if (v.is_string())
    compile_string_store(c, v, [&] { read(routines.string); });
  else if (v.is_integer())
    compile_integer_store(c, v, [&] { read(routines.integer); });
  else
    compile_floating_store(c, v, [&] { read(routines.floating); });
  emit.set_jump_target(after_jump, emit.here());
  emit.barrier();
}

}  // namespace

void compile_file_number(Compilation& c) {
  if (c.tokens->peek() == '#') c.tokens->next();
  c.expressions->integer_expression();
}

void compile_name_into_accumulator(Compilation& c) {
  switch (compile_simple_string_operand(c).kind) {
    case StringKind::kLiteral:
      return c.emit->emit_call(code::AppendCode);
    case StringKind::kVariable:
      return c.emit->emit_call(code::AppendStringArea);
    case StringKind::kElement:
      return c.emit->emit_call(code::AppendArrayArea);
    case StringKind::kData:
      return c.emit->emit_call(code::AppendData);
  }
}

void compile_open(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  tokens.next();
  const std::string letters = mode_letters(c);
  if (letters == "C") return compile_serial_open(c);
  const auto [routine, bits] = open_mode(letters);
  tokens.expect_comma();
  select_file(c);
  compile_name_into_accumulator(c);
  emit.mov_imm(Reg::kAx, bits);
  emit.emit_call(code::OpenOptions);
  emit.emit_call(routine);
  if (tokens.at_comma()) {
    c.expressions->next_integer_expression();
    emit.emit_call(code::SetRecordLength);
  }
  emit.emit_call(code::ReportFileError);
}

void compile_close(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  tokens.next();
  if (tokens.at_statement_end()) return c.emit->emit_call(code::CloseAllFiles);
  compile_file_number(c);
  c.emit->emit_call(code::CloseFile);
  while (tokens.at_comma()) {
    tokens.next();
    compile_file_number(c);
    c.emit->emit_call(code::CloseFile);
  }
}

void compile_print_to_file(Compilation& c) {
  compile_file_number(c);
  c.emit->emit_call(code::RouteOutput);
  if (!c.tokens->at_statement_end()) {
    c.tokens->expect_comma();
    compile_print_items(c);
  } else {
    c.emit->emit_call(code::NewLine);
  }
  c.emit->emit_call(code::RestoreRouting);
}

void compile_route(Compilation& c) {
  c.tokens->next();
  compile_file_number(c);
  c.emit->emit_call(code::RouteStatement);
}

void compile_input_from_file(Compilation& c) {
  select_file(c);
  for (;;) {
    const Variable v = compile_variable_reference(c);
    store_read_value(c, v, {code::InputFileString, code::InputFileInteger, code::InputFileFloat});
    if (!c.tokens->at_comma()) break;
    c.tokens->next();
  }
  c.emit->emit_call(code::ReportFileError);
}

void compile_line_input_from_file(Compilation& c) {
  select_file(c);
  if (!is_letter_token(c.tokens->peek()) || c.symbols->peek_name().type() != VarType::kString)
    fail(Message::kTypeMismatch);
  const Variable v = compile_variable_reference(c);
  store_read_value(c, v, {code::LineInputFile, 0, 0});
  c.emit->emit_call(code::ReportFileError);
}

}  // namespace torvik::compiler
