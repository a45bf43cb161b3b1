// The three forms of a compile error: listed with the marked line, printed for a direct
// statement, left for the Editor with the error's line and column.
#include "compiler/error_report.h"

#include <algorithm>

#include "compiler/symbols.h"
#include "compiler/testing/statement_test_program.h"
#include "compiler/testing/workspace_pc_run.h"
#include "compiler/token_reader.h"
#include "platform/devices/video/video.h"
#include "program/tokenizer.h"

namespace torvik::compiler {
namespace {

namespace var = workspace::var;
using workspace::WorkspacePc;

TEST(ErrorTexts, MessageStatementAndLineInEachForm) {
  const CompileError syntax{Message::kSyntax}, colon{Message::kExpected, ':'};
  EXPECT_EQ(listed_error_text(syntax, 2, 5), "Syntax Error in Stmt 2 ,Line 5");
  EXPECT_EQ(listed_error_text(colon, 12, 130), "':' Expected Error in Stmt 12 ,Line 130");
  EXPECT_EQ(direct_error_text(syntax, 1), "Syntax Error in Stmt 1 ");
  EXPECT_EQ(editor_error_text(syntax, 2), "Syntax Error in Stmt 02 ");
  EXPECT_EQ(editor_error_text(colon, 12), "':' Expected Error in Stmt 12 ");
  EXPECT_EQ(editor_error_text({Message::kStructure}, std::nullopt), "Structure Error in Stmt");
}

// A program of three lines; the error is in the second statement of the line numbered 20,
// at the "B" of "A=1 B=2".
class ErrorReportTest : public testing::WorkspacePcTest {
 protected:
  static constexpr const char* kFailingBody = "PRINT 1:A=1 B=2";
  static constexpr std::string_view kListed = "00020 PRINT 1:A=1 B=2";

  // The error at the failing body's "B", or with `at_end` after its last element.
  void report(std::uint8_t compile_mode, const CompileError& error = {Message::kExpected, ':'}, bool at_end = false) {
    run([&](WorkspacePc& pc, program::ProgramText& text) {
      std::uint16_t at = text.first();
      for (auto [number, body] : {std::pair{10, "PRINT 0"}, {20, kFailingBody}, {30, "END"}}) {
        const program::TokenizedLine line = program::tokenize_line(body, std::uint16_t(number), 0, {});
        ASSERT_EQ(text.insert(at, line.record), program::ProgramText::Result::kDone);
        at = *text.next(at);
      }
      Compilation c{CompileState(pc.machine().memory(), std::uint16_t(pc.data_segment() + 0x100), 0xFFFF), {}, &pc,
                    &text};
      TokenReader tokens;
      c.tokens = &tokens;
      SymbolTable symbols(c);
      c.symbols = &symbols;
      c.state.code_pointer = 0x7000;
      pc.data().set(runtime::field::freeKilobytes, std::uint16_t(0xABCD));
      const std::uint16_t failing = *text.next(text.first());
      const std::vector<std::uint8_t> body = text.body(failing);
      tokens.load(body);
      CompileState& s = c.state;
      s.compile_mode = compile_mode;
      s.current_line_position = failing;
      s.current_line_number = 20;
      s.line_ordinal = 2;
      s.statement_number = 2;
      const std::uint16_t b_offset = std::uint16_t(std::find(body.begin(), body.end(), 'B') - body.begin());
      pc.print("x");
      report_error(c, error, at_end ? std::uint16_t(body.size()) : b_offset);
      data_ = std::make_unique<workspace::WorkspaceData>(pc.data());
      ordinal_after_ = s.line_ordinal;
      mode_after_ = s.compile_mode;
    });
  }
  std::uint8_t attribute(int row, int column) const {
    return machine_->memory().read8(0xB8000 + 2 * (80 * row + column) + 1);
  }

  std::unique_ptr<workspace::WorkspaceData> data_;
  std::uint16_t ordinal_after_ = 0;
  std::uint8_t mode_after_ = 0;
};

TEST_F(ErrorReportTest, ListedFormGivesStatementOrdinalAndTheLineWithTheTokenMarked) {
  report(mode::kListErrors);
  EXPECT_EQ(screen_row(0), "x");
  EXPECT_EQ(screen_row(1), "':' Expected Error in Stmt 2 ,Line 2");
  EXPECT_EQ(screen_row(2), kListed);
  const int b_column = int(kListed.find('B'));
  EXPECT_EQ(attribute(2, b_column) ^ attribute(2, b_column - 1), 0x08);  // only the B is highlighted
  EXPECT_EQ(attribute(2, b_column + 1), attribute(2, b_column - 1));
}

TEST_F(ErrorReportTest, AfterTheLastLineTheListedFormHasNoLine) {
  report(mode::kListErrors | mode::kEndReached, {Message::kStructure});
  EXPECT_EQ(screen_row(1), "Structure Error in Stmt 2 ,Line 1");
  EXPECT_EQ(screen_row(2), "");
  EXPECT_EQ(ordinal_after_, 1);
  EXPECT_TRUE(mode_after_ & mode::kNoErrorLine);
}

TEST_F(ErrorReportTest, DirectStatementFormOnALineOfItsOwn) {
  report(mode::kDirectStatement | mode::kRunAfter, {Message::kSyntax});
  EXPECT_EQ(screen_row(0), "x");
  EXPECT_EQ(screen_row(1), "Syntax Error in Stmt 2");
  EXPECT_EQ(screen_row(2), "");
}

TEST_F(ErrorReportTest, EditorFormLeavesTheTextLineAndColumn) {
  report(mode::kRunAfter);
  EXPECT_EQ(screen_row(0), "x");  // nothing printed
  EXPECT_EQ(screen_row(1), "");
  EXPECT_EQ(data_->get(var::messageNumber), 0xFF);
  EXPECT_EQ(data_->counted_string(runtime::state::secondStringBuffer), "':' Expected Error in Stmt 02 ");
  EXPECT_EQ(data_->get(var::currentLine), 1);  // the line's index
  EXPECT_EQ(data_->get(var::errorColumn), kListed.find('B'));
  // The free memory as the compilation had reached it: below 640 KB, far from the old value.
  EXPECT_LT(data_->get(runtime::field::freeKilobytes), 640);
  EXPECT_GT(data_->get(runtime::field::freeKilobytes), 400);
}

TEST_F(ErrorReportTest, EditorColumnOfAnErrorAfterTheLastElementIsWhereTheLineEnds) {
  report(mode::kRunAfter, {Message::kSyntax}, true);
  EXPECT_EQ(data_->get(var::errorColumn), kListed.size());
}

// The listed and the Editor's forms show the line compiled, not the first one that
// carries its number.
TEST(ErrorReportLine, TwoLinesOfOneNumberShowTheFailingOne) {
  const testing::CompiledProgram compiled = testing::compile({"500 PRINT 1", "500 X"}, mode::kListErrors);
  EXPECT_NE(compiled.screen().find("00500 X"), std::string::npos) << compiled.screen();
  EXPECT_EQ(compiled.screen().find("00500 PRINT 1"), std::string::npos) << compiled.screen();
}

}  // namespace
}  // namespace torvik::compiler
