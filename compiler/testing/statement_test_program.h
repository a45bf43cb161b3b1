// For the statement compilers' tests: a BASIC program compiled with the Driver inside the
// development system's PC (the image not completed), its material read back, and that
// material run as a stand-alone .COM in a PC of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/driver.h"
#include "compiler/symbols.h"
#include "program/testing/library_run.h"
#include "runtime/testing/image_run.h"

namespace torvik::compiler::testing {

struct CompiledProgram {
  CompileOutcome outcome = CompileOutcome::kErrors;
  std::vector<std::uint8_t> material;  // from 6135h: DataTable, literals, code
  std::uint16_t main_entry = 0;
  AllocationMarks marks;               // the sizes of the four data areas
  std::vector<std::string> rows;       // the screen: what the compilation printed

  // The generated code from MainEntry, without the final RET.
  std::vector<std::uint8_t> code() const {
    const auto from = material.begin() + (main_entry - runtime::format::kGeneratedCodeStart);
    return {from, material.end() - 1};
  }
  std::string screen() const {
    std::string text;
    for (const std::string& row : rows) text += row + '\n';
    return text;
  }
  runtime::CodeImage image() const {
    runtime::ProgramLayout layout;
    layout.low_data_size = marks.low_data;
    layout.float_area_size = marks.float_area;
    layout.string_area_size = marks.string_area;
    layout.array_area_paragraphs = marks.array_area;
    return runtime::CodeImage(runtime::CompiledMaterial{material, main_entry}, layout);
  }
};

// Lines as the Editor stores them ("10 PRINT", or unnumbered without a number).
inline CompiledProgram compile(const std::vector<std::string>& lines, std::uint8_t mode = 0) {
  CompiledProgram compiled;
  const auto run =
      program::testing::run_with_program(lines, "", [&](workspace::WorkspacePc& pc, program::ProgramText& text) {
        Driver driver(pc, text, CompileOptions{});
        compiled.outcome = driver.compile_code(mode);
        const CompileState& s = driver.compilation().state;
        for (std::uint16_t at = runtime::format::kGeneratedCodeStart; at != s.code_pointer; ++at)
          compiled.material.push_back(s.byte(at));
        compiled.main_entry = s.main_entry;
        compiled.marks = driver.compilation().symbols->marks();
      });
  compiled.rows = run.rows;
  return compiled;
}

// Compiles the program and runs it to its end; its screen as ImageRun gives it. With
// `coprocessor` false the PC has no 8087, so the run-time computes in software.
inline std::string compile_and_run(const std::vector<std::string>& lines, int* exit_code = nullptr,
                                   bool coprocessor = true) {
  const CompiledProgram compiled = compile(lines);
  EXPECT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  if (compiled.outcome != CompileOutcome::kDone) return {};
  runtime::ImageRunOptions options;
  options.machine.fpu = coprocessor;
  runtime::ImageRun run(compiled.image(), options);
  EXPECT_TRUE(run.exited()) << run.result().message;
  if (exit_code) *exit_code = run.exit_code();
  std::string screen = run.screen_text();
  while (!screen.empty() && screen.back() == '\n') screen.pop_back();
  return screen;
}

}  // namespace torvik::compiler::testing
