#include "compiler/line_references.h"

#include "compiler/token_reader.h"

namespace torvik::compiler {

// Skeleton: the look-up and the fix-up come next.
void LineReferences::add(std::uint8_t opcode) {
  (void)opcode;
  throw CompileError{Message::kSyntax};
}

void LineReferences::add_word() { throw CompileError{Message::kSyntax}; }

bool LineReferences::empty() const { return c_.state.line_ref_bottom == layout::kSymbolRegionEnd; }

void LineReferences::fix_up() {}

}  // namespace torvik::compiler
