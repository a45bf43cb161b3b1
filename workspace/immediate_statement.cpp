#include "workspace/immediate_statement.h"

#include "program/tokenizer.h"
#include "workspace/compiler_link.h"

namespace torvik::workspace {

AfterImmediate run_immediate_statement(WorkspacePc& pc, program::ProgramText& text, std::string_view line) {
  const CompilerLink& link = compiler_link();
  if (!link.compile_direct_statement) {
    pc.print_line("This build of the development system has no compiler.");
    return AfterImmediate::kReadyEntry;
  }
  const program::TokenizedLine tokenized =
      program::tokenize_line(line, 0, program::kNumberedLine, program::TokenizerOptions{});
  if (!tokenized.ok()) {
    pc.print_line(tokenized.error);
    return AfterImmediate::kReadyEntry;
  }
  const std::span<const std::uint8_t> body = std::span(tokenized.record).subspan(program::kRecordHeaderSize);
  switch (link.compile_direct_statement(pc, text, body)) {
    case CompileResult::kBadLineNumber:
      pc.print_line("Bad Line Number!");
      return AfterImmediate::kReadAgain;
    case CompileResult::kDone:
    case CompileResult::kErrors:
      break;
  }
  return AfterImmediate::kReadyEntry;
}

}  // namespace torvik::workspace
