#include "compiler/disk_statements.h"

#include <cstddef>
#include <initializer_list>

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/file_statements.h"
#include "compiler/keyword_token.h"
#include "compiler/string_expressions.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

const Token kChdir = keyword_token("CHDIR");
const Token kMkdir = keyword_token("MKDIR");

constexpr std::uint16_t kLeftOut = 0xFFFF;

// At the keyword: the name as a single operand in the accumulator, then the numbers that
// follow it (", expression" each), the first `required` of them needed, in `registers`
// (0FFFFh for each one left out). The numbers are compiled first and pushed, the name
// after them (its tokens read again), then they are popped.
void name_and_numbers(Compilation& c, std::initializer_list<Reg> registers, std::size_t required) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  tokens.next();
  const std::size_t name = tokens.position();
  const std::size_t comma = tokens.top_level_comma();
  std::size_t compiled = 0;
  if (comma != 0) {
    tokens.seek(comma);
    while (compiled < registers.size() && tokens.at_comma()) {
      c.expressions->next_integer_expression();
      emit.push(Reg::kAx);
      ++compiled;
    }
  }
  const std::size_t end = tokens.position();
  tokens.seek(name);
  compile_name_into_accumulator(c);
  if (comma != 0) {
    if (tokens.position() != comma) fail(Message::kSyntax);
    tokens.seek(end);
  }
  if (compiled < required) tokens.expect_comma();  // "',' Expected" where a number is missing
  const Reg* order = registers.begin();
  for (std::size_t i = compiled; i-- > 0;) emit.pop(order[i]);
  for (std::size_t i = compiled; i < registers.size(); ++i) emit.mov_imm(order[i], kLeftOut);
}

}  // namespace

void compile_kill(Compilation& c) {
  c.tokens->next();
  compile_name_into_accumulator(c);
  c.emit->emit_call(code::KillStatement);
}

void compile_rename(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  tokens.next();
  compile_name_into_accumulator(c);
  if (!is_keyword(tokens.peek())) fail(Message::kSyntax);  // TO, or AS: passed over
  tokens.next();
  compile_data_string_operand(c, StringBuffer::kSecond);
  c.emit->emit_call(code::RenameStatement);
}

void compile_directory(Compilation& c) {
  const Token keyword = c.tokens->peek();
  next_string_expression(c);
  c.emit->emit_call(keyword == kChdir   ? code::ChangeDirectoryStatement
                    : keyword == kMkdir ? code::MakeDirectoryStatement
                                        : code::RemoveDirectoryStatement);
}

void compile_bload(Compilation& c) {
  name_and_numbers(c, {Reg::kBx, Reg::kAx}, 0);
  c.emit->emit_call(code::LoadBlock);
}

void compile_bsave(Compilation& c) {
  name_and_numbers(c, {Reg::kBx, Reg::kCx, Reg::kAx}, 2);
  c.emit->emit_call(code::SaveBlock);
}

}  // namespace torvik::compiler
