// The compiler's driver: a compilation's initialisation, pass 1 (DATA collection and the
// size of the string literal area), pass 2 (the line loop, the statement loop and its
// checks), the end of pass 2 with the line-reference fix-up, and the recovery that goes
// on after a listed error. CompileProgram and CompileDirectStatement then complete the
// image and write or run it as the CompileMode asks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "compiler/compilation.h"

namespace torvik::compiler {

// What a compilation ended in.
enum class CompileOutcome {
  kDone,           // no error: the image was completed, and written or run as asked
  kErrors,         // an error was reported (the first one, or every one in listErrors mode)
  kBadLineNumber,  // a direct statement referred to a line: nothing ran
};

// Where a compilation builds its image: the first paragraph after the program text, and
// the bytes of memory above it (from the BIOS memory size, at most FFFFh).
struct OutputSegment {
  std::uint16_t segment;
  std::uint16_t limit;
};
OutputSegment output_segment_after(workspace::WorkspacePc& pc, const program::ProgramText& text);

// One compilation with its components (token reader, emitter, symbols, expressions, line
// references), over the Workspace's PC and program text.
class Driver {
 public:
  Driver(workspace::WorkspacePc& pc, program::ProgramText& text, const CompileOptions& options);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  Compilation& compilation() { return compilation_; }

  // Both passes and the fix-ups with `mode`: kDone when the code is complete without an
  // error (MainEntry up to CodePointer). Errors are reported as the mode says.
  CompileOutcome compile_code(std::uint8_t mode);
  // A statement typed at the ready prompt (its tokenized body, compiled as line 0), with
  // the mode runAfter + directStatement: kDone when its code is complete.
  CompileOutcome compile_direct_code(std::span<const std::uint8_t> body);
  // After kDone: the image completed, then checked, written or run as the mode says.
  CompileOutcome complete();

 private:
  struct Parts;
  Driver(workspace::WorkspacePc& pc, program::ProgramText& text, const CompileOptions& options, OutputSegment output);

  void initialise(std::uint8_t mode);
  void pass_1();
  void pass_1_line();
  void start_pass_2();
  // The line loop; false when an error ended the compilation.
  bool pass_2();
  void compile_line(std::span<const std::uint8_t> body);
  // The statement loop over the line buffer, up to the end of the line, REM or "'".
  void compile_statements();
  void check_limits() const;
  void end_pass_2();

  // Runs a step of pass 2; after an error, reports it and tells whether to go on (the
  // listErrors recovery).
  bool compile_reporting(const std::function<void()>& step);
  bool recover(const CompileError& error);
  // Runs a step before pass 2, where any error ends the compilation.
  bool prepare(const std::function<void()>& step);

  std::unique_ptr<Parts> parts_;
  Compilation compilation_;
};

// CompileProgram: the whole program, then the image completed and written or run.
CompileOutcome compile_program(workspace::WorkspacePc& pc, program::ProgramText& text, std::uint8_t mode,
                               const CompileOptions& options);
// CompileDirectStatement: one tokenized line typed at the ready prompt, run at once.
CompileOutcome compile_direct_statement(workspace::WorkspacePc& pc, program::ProgramText& text,
                                        std::span<const std::uint8_t> body, const CompileOptions& options);

}  // namespace torvik::compiler
