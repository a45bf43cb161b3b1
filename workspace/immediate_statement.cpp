#include "workspace/immediate_statement.h"

#include "compiler/configured_options.h"
#include "compiler/driver.h"
#include "program/configured_tokenizer_options.h"

namespace torvik::workspace {

AfterImmediate run_immediate_statement(WorkspacePc& pc, program::ProgramText& text, std::string_view line) {
  const program::TokenizedLine tokenized =
      program::tokenize_line(line, 0, program::kNumberedLine, program::configured_tokenizer_options(pc));
  if (!tokenized.ok()) {
    pc.print_line(tokenized.error);
    return AfterImmediate::kReadyEntry;
  }
  const std::span<const std::uint8_t> body = std::span(tokenized.record).subspan(program::kRecordHeaderSize);
  switch (compiler::compile_direct_statement(pc, text, body, compiler::configured_options(pc))) {
    case compiler::CompileOutcome::kBadLineNumber:
      pc.print_line("Bad Line Number!");
      return AfterImmediate::kReadAgain;
    case compiler::CompileOutcome::kDone:
    case compiler::CompileOutcome::kErrors:
      break;
  }
  return AfterImmediate::kReadyEntry;
}

}  // namespace torvik::workspace
