/*
 * Compiles each statement into code for its arguments, where it has them, followed by one run-time
 * call.
 */
#include "compiler/sound_statements.h"

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {

namespace code = runtime::code;

void compile_sound(Compilation& c) {
  c.expressions->next_integer_expression();
  // Keeps the frequency while the duration is computed in AX.
  c.emit->push(Reg::kAx);
  c.tokens->expect_comma();
  c.expressions->integer_expression();
  // Brings the frequency back in BX, leaving the duration in AX.
  c.emit->fetch_left_operand();
  c.emit->emit_call(code::SoundSlot);
}

void compile_beep(Compilation& c) {
  c.tokens->next();
  c.emit->emit_call(code::Beep);
}

void compile_delay(Compilation& c) {
  c.expressions->next_integer_expression();
  c.emit->emit_call(code::Delay);
}

}  // namespace torvik::compiler
