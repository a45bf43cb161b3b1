#include "workspace/one_step_compile.h"

#include "compiler/compile_state.h"  // the CompileMode flags: constants only, nothing to link
#include "workspace/compiler_link.h"

namespace torvik::workspace {
namespace mode = compiler::mode;

std::uint8_t one_step_compile(WorkspacePc& pc, program::ProgramText& text) {
  const CompilerLink& link = compiler_link();
  if (!link.compile_program) {
    pc.print_line("This build of the development system has no compiler.");
    return 1;
  }
  pc.print_line("Compiling...");
  WorkspaceData data = pc.data();
  const std::uint8_t compile_mode =
      mode::kListErrors | mode::kToDisk | (data.get(var::chainOutput) ? 0 : mode::kComFile);
  data.set(var::compileMode, compile_mode);
  return link.compile_program(pc, text, compile_mode) == CompileResult::kDone ? 0 : 1;
}

}  // namespace torvik::workspace
