// The statements on files and directories by name: KILL, NAME and RENAME, CHDIR, MKDIR,
// RMDIR, BLOAD and BSAVE. Each calls a run-time statement routine that reports a file
// error by itself, with file number 0.
//
// KILL name and NAME old TO new (RENAME old TO new; the keyword between the names, TO or
// AS, is passed over): each name is a single string operand; the old one is appended to the
// accumulator, the new one lies in the data segment (copied into the second buffer
// unless it is a result there already) with SI at it. CHDIR, MKDIR and RMDIR take a
// string expression. BLOAD name [, address [, segment]] and BSAVE name, address, length
// [, segment]: BX = address, CX = length, AX = segment, 0FFFFh for each one left out;
// the numbers are compiled (and pushed) before the name, since their expressions may use
// the accumulator that the name is built in.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

void compile_kill(Compilation& c);
void compile_rename(Compilation& c);
// CHDIR, MKDIR and RMDIR, chosen by the keyword.
void compile_directory(Compilation& c);
void compile_bload(Compilation& c);
void compile_bsave(Compilation& c);

}  // namespace torvik::compiler
