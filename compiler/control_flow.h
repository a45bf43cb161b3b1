// The control-flow statements of one line: GOTO, GOSUB, RETURN [line], the one-line IF
// with THEN and ELSE, ON n GOTO/GOSUB, END [= n], SYSTEM [= n], STOP and RUN [[#] n]. Every jump is a
// machine jump, GOSUB a CALL and RETURN a RET on the program's stack.
//
// A one-line IF leaves the address after its forward JMP on the IfPatchStack (3-byte
// entries from layout::kIfPatchStack: a kind byte, 0 for a plain IF, and the address);
// ELSE takes the newest entry over, and the driver resolves the rest at the start of the
// next line, so that each IF's jump lands there.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// The statement table's entries; each is called with the current token on its keyword.
void compile_goto(Compilation& c);
void compile_gosub(Compilation& c);
void compile_return(Compilation& c);
void compile_if(Compilation& c);
void compile_else(Compilation& c);
void compile_on(Compilation& c);
void compile_end(Compilation& c);  // END and SYSTEM
void compile_stop(Compilation& c);
void compile_run(Compilation& c);   // RUN (restart) and RUN [#] n (chain to file n)

// A condition (IF, LONG IF, WHILE, UNTIL) from the current token: its code, ending in the
// shortest test, and the Jcc opcode that jumps when it holds. Integer, floating and string
// comparison conditions.
std::uint8_t compile_condition(Compilation& c);

// The start of every line (and the end of a direct statement): every pending IF jump,
// newest first, lands at CodePointer. A jump whose target a 2-byte Jcc reaches becomes
// that Jcc; the 3 bytes of the former JMP, which the taken condition then runs through,
// become a harmless MOV AX/CX/DX/BX with a random word, different in every compilation.
void resolve_pending_ifs(Compilation& c);

}  // namespace torvik::compiler
