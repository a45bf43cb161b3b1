#include "workspace/one_step_compile.h"

#include "compiler/configured_options.h"
#include "compiler/driver.h"

namespace torvik::workspace {
namespace mode = compiler::mode;

std::uint8_t one_step_compile(WorkspacePc& pc, program::ProgramText& text) {
  pc.print_line("Compiling...");
  WorkspaceData data = pc.data();
  const std::uint8_t compile_mode =
      mode::kListErrors | mode::kToDisk | (data.get(var::chainOutput) ? 0 : mode::kComFile);
  data.set(var::compileMode, compile_mode);
  const compiler::CompileOutcome outcome =
      compiler::compile_program(pc, text, compile_mode, compiler::configured_options(pc));
  return outcome == compiler::CompileOutcome::kDone ? 0 : 1;
}

}  // namespace torvik::workspace
