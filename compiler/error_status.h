// ERROR and ERROR = n: the file error status word (RuntimeState's FileErrorStatus, code in
// the low byte, file number in the high byte) read into AX and written from AX. ERROR = 0
// clears a pending error, so the file statements after it run again.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// ERROR as a function, at its keyword: MOV AX,[FileErrorStatus].
void compile_error_function(Compilation& c);
// ERROR = n: n, then MOV [FileErrorStatus],AX.
void compile_error_statement(Compilation& c);

}  // namespace torvik::compiler
