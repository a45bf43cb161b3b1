// The multi-line blocks of one kind of statement each: LONG IF ... XELSE ... END IF,
// WHILE ... WEND and DO ... UNTIL, with their records on the BlockStack (block_stack.h).
//
// LONG IF is the one-line IF's branch sequence whose JMP waits in the record for XELSE or
// END IF. WHILE jumps to its WEND, where the condition (kept as text in the record) is
// compiled and branches back to the body while it holds, so a false condition skips the
// body. UNTIL branches back to its DO while the condition does not hold.
#pragma once

#include <cstdint>

#include "compiler/compilation.h"

namespace torvik::compiler {

// The statement table's entries; each is called with the current token on its keyword
// (compile_long_if on IF after LONG, compile_end_if on IF after END).
void compile_long_if(Compilation& c);
void compile_xelse(Compilation& c);
void compile_end_if(Compilation& c);
void compile_while(Compilation& c);
void compile_wend(Compilation& c);
void compile_do(Compilation& c);
void compile_until(Compilation& c);

// A conditional jump back to `target` taken when `holds` (a Jcc opcode) does: the 2-byte
// Jcc when it reaches, else the inverted Jcc over a JMP rel16 (NEXT, WEND and UNTIL).
void branch_back(Compilation& c, std::uint8_t holds, std::uint16_t target);

}  // namespace torvik::compiler
