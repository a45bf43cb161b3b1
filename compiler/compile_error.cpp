#include "compiler/compile_state.h"

namespace torvik::compiler {

std::string message_text(const CompileError& error) {
  switch (error.message) {
    case Message::kNoDim: return "No DIM";
    case Message::kDim: return "DIM";
    case Message::kSyntax: return "Syntax";
    case Message::kExpected: return std::string("'") + error.expected + "' Expected";
    case Message::kStructure: return "Structure";
    case Message::kLineNumber: return "Line #";
    case Message::kReDefinition: return "ReDefinition";
    case Message::kDefinition: return "Definition";
    case Message::kMismatch: return "Mismatch";
    case Message::kTooComplex: return "Too Complex";
    case Message::kTypeMismatch: return "Type Mismatch";
    case Message::kVarOverflow: return "Var Overflow";
    case Message::kOverflow: return "Overflow";
    case Message::kVariable: return "Variable";
    case Message::kOutOfMemory: return "Out Of Memory";
  }
  return "Syntax";
}

}  // namespace torvik::compiler
