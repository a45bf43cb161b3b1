// FOR and NEXT. FOR stores the start value, marks the loop top and opens a BlockStack
// record; the limit and STEP part is kept there as text and compiled at NEXT, where the
// test is placed, so a FOR body always runs at least once.
//
// The FOR record, oldest byte first: the saved tokens (n bytes), n, the FOR's statement
// number, the offset of the saved tokens in the FOR's line, that line's record position
// and ordinal (words), the control variable's header byte and address (words), the loop
// top (word), then the kind: block_kind::kForInteger or kForFloating. An error in the
// saved text is reported at the FOR's line and statement.
//
// NEXT's code for the control variable V:
// - integer, no STEP, constant limit L: MOV AX,[V]; INC AX; MOV [V],AX; CMP AX,L; JLE
//   (for L = 32767, which every value is at most, JNO in place of CMP and JLE: the loop
//   ends when V passes 32767 instead of wrapping round into it for ever);
// - integer, no STEP, computed limit in AX: INC WORD PTR [V]; CMP AX,[V]; JGE;
// - integer with STEP: limit in BX, step in AX, MOV DI,V; CALL IntegerForStep; JGE;
// - floating: limit (B) and step (A), MOV DI,V; CALL FloatForStep1Single/Double or
//   FloatForStepSingle/Double; JAE.
// The continuing jump goes back to the loop top as a 2-byte Jcc when it reaches, else as
// the opposite Jcc +3; JMP rel16.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// The statement table's entries; each is called with the current token on its keyword.
// "Structure" for a string or array control variable, for NEXT without an open FOR on
// top of the BlockStack or naming another variable.
void compile_for(Compilation& c);
void compile_next(Compilation& c);  // NEXT [variable [, variable ...]]

}  // namespace torvik::compiler
