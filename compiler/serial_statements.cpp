/*
 * Parses the serial statements directly from the token reader and emits run-time calls as it goes.
 * Operand values pass in AX from the expression compiler to the call emitted right after them. The
 * two statements share no state besides the Compilation.
 */
#include "compiler/serial_statements.h"

#include "compiler/emitter.h"
#include "compiler/error_status.h"
#include "compiler/expressions.h"
#include "compiler/file_statements.h"
#include "compiler/keyword_token.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

// The routine of each OPEN "C" field after the port number, in order.
constexpr std::uint16_t kFieldRoutines[] = {code::SerialBaud, code::SerialParity, code::SerialStopBits,
                                            code::SerialDataBits, code::SerialBase,   code::SerialIrq,
                                            code::SerialBuffer};

}  // namespace

void compile_serial_open(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  tokens.expect_comma();
  compile_file_number(c);
  c.emit->emit_call(code::SelectFile);
  for (const std::uint16_t routine : kFieldRoutines) {
    // A short list ends here: `-1, 300` emits SerialBaud and none of the later field calls.
    if (!tokens.at_comma()) break;
    tokens.next();
    // The comma seen here stays unread for the next round, so an empty place still uses up its
    // routine.
    if (tokens.at_comma() || tokens.at_statement_end()) continue;
    c.expressions->integer_expression();
    c.emit->emit_call(routine);
  }
  // Refuses an eighth comma and stray tokens after a field.
  if (!tokens.at_statement_end()) fail(Message::kSyntax);
  c.emit->emit_call(code::SerialOpen);
  c.emit->emit_call(code::ReportFileError);
}

void compile_com(Compilation& c) {
  TokenReader& tokens = *c.tokens;
  tokens.next_expect_open_paren();
  c.expressions->integer_expression();
  tokens.expect_close_paren();
  const Token word = tokens.peek();
  if (word == keyword_token("ON")) {
    c.emit->emit_call(code::SerialInterruptOn);
  } else if (word == keyword_token("OFF") || word == keyword_token("STOP")) {
    c.emit->emit_call(code::SerialInterruptOff);
  } else {
    fail(Message::kSyntax);
  }
  tokens.next();
}

}  // namespace torvik::compiler
