#include "compiler/data_table.h"

#include "compiler/token_reader.h"

namespace torvik::compiler {

// Skeleton: the item encoding comes next.
void collect_data_items(Compilation& c) { c.tokens->skip_line(); }

void compile_data(Compilation& c) { c.tokens->skip_line(); }

}  // namespace torvik::compiler
