// The compiler's two entries as the Workspace calls them. The compiler library links the
// Workspace (it reads the program text and runs the library through WorkspacePc), so the
// Workspace cannot link the compiler: the application fills this link once at start.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace torvik::workspace {

class WorkspacePc;
}  // namespace torvik::workspace
namespace torvik::program {
class ProgramText;
}  // namespace torvik::program
namespace torvik::workspace {

// How a compilation ended, as far as the Workspace must know. Whatever was to be shown
// (listed errors, an error message, "Saving ...", the program's own output) has been shown.
enum class CompileResult : std::uint8_t {
  kDone,           // compiled and then checked, written or run as the CompileMode asked
  kErrors,         // one or more errors were reported; nothing was written and nothing ran
  kBadLineNumber,  // a direct statement refers to a program line: nothing ran
};

struct CompilerLink {
  // CompileProgram: the whole program text with the given CompileMode flags.
  std::function<CompileResult(WorkspacePc&, program::ProgramText&, std::uint8_t compile_mode)> compile_program;
  // CompileDirectStatement: the body of a line typed at the ready prompt, tokenized as line 0.
  std::function<CompileResult(WorkspacePc&, program::ProgramText&, std::span<const std::uint8_t> body)>
      compile_direct_statement;
};

// The one link of the process; its functions are empty until the application sets them.
inline CompilerLink& compiler_link() {
  static CompilerLink link;
  return link;
}

}  // namespace torvik::workspace
