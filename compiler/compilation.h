// One compilation: the shared state and the components that work on it. The driver
// (driver.h) builds the components and runs the passes; every statement and expression
// compiler receives the Compilation and reaches the others through it.
#pragma once

#include <cstdint>

#include "compiler/compile_state.h"

namespace torvik::workspace {
class WorkspacePc;
}  // namespace torvik::workspace
namespace torvik::program {
class ProgramText;
}  // namespace torvik::program

namespace torvik::compiler {

class TokenReader;         // token_reader.h: the current line buffer, PeekToken, NextToken, Expect
class Emitter;             // emitter.h: instructions at CodePointer, EmitHistory, peephole steps
class SymbolTable;         // symbols.h: names, variables, array entries, allocation marks
class ExpressionCompiler;  // expressions.h: numeric (and later string) expressions, assignment
class LineReferences;      // line_references.h: AddLineReference and the fix-up

// The configuration settings the compiler reads (the configuration screen sets them).
struct CompileOptions {
  bool array_base_one = false;
  bool test_array_bounds = false;
  bool optimize_as_integer = true;
  std::uint8_t default_type = 0;  // 0 integer, 2 single, 3 double
  std::uint8_t file_buffers = 4;
  bool ibm_text_compatible = false;
  bool locate_column_first = true;  // LOCATE calls the entry that takes the column first
};

struct Compilation {
  CompileState state;
  CompileOptions options;
  workspace::WorkspacePc* pc = nullptr;       // the development system: its memory, its run-time copy
  program::ProgramText* text = nullptr;       // the program being compiled
  TokenReader* tokens = nullptr;
  Emitter* emit = nullptr;
  SymbolTable* symbols = nullptr;
  ExpressionCompiler* expressions = nullptr;
  LineReferences* line_refs = nullptr;
};

// A statement compiler: called with the current token on the statement's keyword; returns
// with the current token on whatever follows the statement.
using StatementCompiler = void (*)(Compilation&);

}  // namespace torvik::compiler
