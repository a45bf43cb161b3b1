// The statements on records of numbered files: WRITE # and READ #, which move variables
// as the bytes they are stored in, and RECORD, which positions a file at a record (and
// unlocks and commits a file opened with L or D). Each ends with the run-time's report
// of a file error recorded meanwhile.
//
// WRITE # n, item [, item ...] and READ # n, item [, item ...]: an item is a variable or
// an array element; a string item is followed by ";" and the length of its field (an
// integer expression): WRITE # writes the string's first characters and spaces to that
// length, READ # reads that many bytes into it. READ # writes into the variable only
// when the whole item was read, so a read that fails leaves it as it was.
//
// RECORD [#] n: the flush alone. RECORD [#] n, r [, o]: the position r x record length
// + o; a floating r is truncated to 32 bits, an integer r counts from 0 to 65535.
#pragma once

#include "compiler/compilation.h"

namespace torvik::compiler {

// WRITE: the statement table's entry; only WRITE # is a statement.
void compile_write(Compilation& c);
// READ # at the "#" (READ's compiler hands it over).
void compile_read_from_file(Compilation& c);
void compile_record(Compilation& c);

}  // namespace torvik::compiler
