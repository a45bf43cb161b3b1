// Compiles lines of BASIC text with the statement compilers, the symbol table and the
// emitter alone (no driver, no program text), for tests of the code they generate: the
// bytes from MainEntry, and the code run as a compiled program in the emulated PC.
// String literals are placed far beyond the code, so their bytes can be tested but not
// run: programs with literals run through statement_test_program.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compilation.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/statement_table.h"
#include "compiler/symbols.h"
#include "compiler/testing/code_listing.h"
#include "compiler/token_reader.h"
#include "program/tokenizer.h"
#include "runtime/host/image_builder.h"
#include "runtime/testing/image_run.h"

namespace torvik::compiler::testing {

class LineCompiler {
 public:
  // After an empty DataTable (its end marker) and no literals.
  static constexpr std::uint16_t kMainEntry = runtime::format::kGeneratedCodeStart + 2;
  // Where the first literal goes.
  static constexpr std::uint16_t kLiterals = 0xF000;

  explicit LineCompiler(const CompileOptions& options = {})
      : c_{CompileState(memory_, 0x2000, 0xFFFF), options}, emit_(c_.state), symbols_(c_), expressions_(c_) {
    c_.tokens = &tokens_;
    c_.emit = &emit_;
    c_.symbols = &symbols_;
    c_.expressions = &expressions_;
    c_.state.code_pointer = kMainEntry;
    c_.state.literal_pointer = kLiterals;
    c_.state.main_entry = 0xFFFF;  // the limit of the literals
    emit_.reset_history();
  }

  // Compiles the statements of one line of text ("A%=5:B%=A%"); a CompileError escapes.
  void compile(std::string_view text) {
    const program::TokenizedLine line = program::tokenize_line(text, 10, 0, {});
    ASSERT_TRUE(line.ok()) << line.error;
    tokens_.load(std::span(line.record).subspan(program::kRecordHeaderSize));
    for (;;) {
      while (tokens_.peek() == token::kColon) tokens_.next();
      if (ends_line(tokens_.peek())) return;
      emit_.barrier();
      const Token first = tokens_.peek();
      if (!is_keyword(first)) {
        expressions_.assignment();
      } else {
        const StatementCompiler statement = statement_compiler(first);
        if (statement == nullptr) throw CompileError{Message::kSyntax};
        statement(c_);
      }
      if (!tokens_.at_statement_end()) throw CompileError{Message::kExpected, ':'};
    }
  }

  // The message of the CompileError that compiling `text` throws, or "" when none.
  std::string error_of(std::string_view text) {
    try {
      compile(text);
    } catch (const CompileError& error) {
      return message_text(error);
    }
    return "";
  }

  Bytes code() const {
    Bytes bytes;
    for (std::uint16_t at = kMainEntry; at != c_.state.code_pointer; ++at) bytes.push_back(c_.state.byte(at));
    return bytes;
  }

  // Runs the code compiled so far, ended by RET, as a stand-alone program.
  std::unique_ptr<runtime::ImageRun> run() {
    EXPECT_EQ(c_.state.literal_pointer, kLiterals) << "literals are not part of the run";
    emit_.ret();
    runtime::CompiledMaterial material;
    material.bytes = {0x00, 0xFF};  // the DataTable's end marker
    const Bytes generated = code();
    material.bytes.insert(material.bytes.end(), generated.begin(), generated.end());
    material.main_entry = kMainEntry;
    runtime::ProgramLayout layout;
    layout.file_buffers = c_.options.file_buffers;
    layout.low_data_size = symbols_.marks().low_data;
    layout.float_area_size = symbols_.marks().float_area;
    layout.string_area_size = symbols_.marks().string_area;
    layout.array_area_paragraphs = symbols_.marks().array_area;
    return std::make_unique<runtime::ImageRun>(runtime::CodeImage(material, layout));
  }

  // A variable of the LowDataSegment as a run left it.
  static std::int16_t integer_at(runtime::ImageRun& run, std::uint16_t address) {
    return std::int16_t(run.machine().memory().read16(pc::linear_address(run.state().segment(), address)));
  }

  Compilation& compilation() { return c_; }
  SymbolTable& symbols() { return symbols_; }

 private:
  pc::Memory memory_;
  Compilation c_;
  TokenReader tokens_;
  Emitter emit_;
  SymbolTable symbols_;
  ExpressionCompiler expressions_;
};

// The code `text` adds after `setup`.
inline std::string code_of(LineCompiler& compiler, std::string_view setup, std::string_view text) {
  compiler.compile(setup);
  const std::size_t before = compiler.code().size();
  compiler.compile(text);
  const Bytes code = compiler.code();
  return hex(Bytes(code.begin() + std::ptrdiff_t(before), code.end()));
}

}  // namespace torvik::compiler::testing
