#include "compiler/driver.h"

#include "compiler/expressions.h"
#include "compiler/line_references.h"
#include "compiler/symbols.h"
#include "compiler/token_reader.h"
#include "workspace/program_text.h"
#include "workspace/workspace_pc.h"

namespace torvik::compiler {

struct Driver::Parts {
  explicit Parts(Compilation& c) : symbols(c), expressions(c), line_refs(c) {}
  TokenReader tokens;
  SymbolTable symbols;
  ExpressionCompiler expressions;
  LineReferences line_refs;
};

OutputSegment output_segment_after(workspace::WorkspacePc& pc, const workspace::ProgramText& text) {
  (void)text;
  return {pc.data_segment(), 0};
}

Driver::Driver(workspace::WorkspacePc& pc, workspace::ProgramText& text, const CompileOptions& options)
    : compilation_{CompileState(pc.machine().memory(), output_segment_after(pc, text).segment,
                                output_segment_after(pc, text).limit),
                   options, &pc, &text} {
  parts_ = std::make_unique<Parts>(compilation_);
  compilation_.tokens = &parts_->tokens;
  compilation_.symbols = &parts_->symbols;
  compilation_.expressions = &parts_->expressions;
  compilation_.line_refs = &parts_->line_refs;
}

Driver::~Driver() = default;

// Skeleton: the passes come next.
CompileOutcome Driver::compile_code(std::uint8_t mode) {
  compilation_.state.compile_mode = mode;
  return CompileOutcome::kErrors;
}

CompileOutcome Driver::compile_direct_code(std::span<const std::uint8_t> body) {
  parts_->tokens.load(body);
  return CompileOutcome::kErrors;
}

CompileOutcome compile_program(workspace::WorkspacePc& pc, workspace::ProgramText& text, std::uint8_t mode,
                               const CompileOptions& options) {
  Driver driver(pc, text, options);
  return driver.compile_code(mode);
}

CompileOutcome compile_direct_statement(workspace::WorkspacePc& pc, workspace::ProgramText& text,
                                        std::span<const std::uint8_t> body, const CompileOptions& options) {
  Driver driver(pc, text, options);
  return driver.compile_direct_code(body);
}

}  // namespace torvik::compiler
