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
  std::uint16_t low_data_size = 0;     // the integer allocation mark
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
    layout.low_data_size = low_data_size;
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
        compiled.low_data_size = driver.compilation().symbols->marks().low_data;
      });
  compiled.rows = run.rows;
  return compiled;
}

// Compiles the program and runs it to its end; its screen as ImageRun gives it.
inline std::string compile_and_run(const std::vector<std::string>& lines, int* exit_code = nullptr) {
  const CompiledProgram compiled = compile(lines);
  EXPECT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  if (compiled.outcome != CompileOutcome::kDone) return {};
  runtime::ImageRun run(compiled.image());
  EXPECT_TRUE(run.exited()) << run.result().message;
  if (exit_code) *exit_code = run.exit_code();
  std::string screen = run.screen_text();
  while (!screen.empty() && screen.back() == '\n') screen.pop_back();
  return screen;
}

}  // namespace torvik::compiler::testing
