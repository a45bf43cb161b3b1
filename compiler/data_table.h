// The DataTable: pass 1 collects the items of every DATA statement into it, in program
// order, from the start of generated code up. An item is one record that occupies its
// first byte + 2 bytes: a string (length, characters, zero), an integer (01h, the word),
// a floating number (08h, the IEEE double, zero); the value 0 is the two bytes 00h 00h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compiler/compilation.h"

namespace torvik::compiler {

// Pass 1 at a DATA token: the items from the current token up to the end of the line are
// appended at DataPointer ("Out Of Memory" when they would reach the segment limit). The
// reader is left on what ended the items.
void collect_data_items(Compilation& c);

// DATA in pass 2: nothing is generated; the rest of the line is passed over.
void compile_data(Compilation& c);

}  // namespace torvik::compiler
