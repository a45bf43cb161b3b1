#include "compiler/compiler_entries.h"

#include "compiler/driver.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::compiler {

namespace {

workspace::CompileResult result_of(CompileOutcome outcome) {
  switch (outcome) {
    case CompileOutcome::kDone: return workspace::CompileResult::kDone;
    case CompileOutcome::kErrors: return workspace::CompileResult::kErrors;
    case CompileOutcome::kBadLineNumber: return workspace::CompileResult::kBadLineNumber;
  }
  return workspace::CompileResult::kErrors;
}

}  // namespace

CompileOptions configured_options(workspace::WorkspacePc& pc) {
  CompileOptions options;
  options.ibm_text_compatible = (pc.data().get(workspace::var::savedConsoleOptions) & 1) != 0;
  return options;
}

workspace::CompilerLink compiler_entries() {
  return {
      .compile_program =
          [](workspace::WorkspacePc& pc, program::ProgramText& text, std::uint8_t mode) {
            return result_of(compile_program(pc, text, mode, configured_options(pc)));
          },
      .compile_direct_statement =
          [](workspace::WorkspacePc& pc, program::ProgramText& text, std::span<const std::uint8_t> body) {
            return result_of(compile_direct_statement(pc, text, body, configured_options(pc)));
          },
  };
}

}  // namespace torvik::compiler
