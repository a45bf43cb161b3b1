// PRINT: the bytes of its item forms and separators, the literals in the LiteralArea,
// and what compiled programs print.
#include "compiler/print_statement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "compiler/testing/statement_test_program.h"
#include "platform/dos/testing/temp_folder.h"

namespace torvik::compiler {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace code = runtime::code;

std::uint8_t lo(std::uint16_t value) { return std::uint8_t(value); }
std::uint8_t hi(std::uint16_t value) { return std::uint8_t(value >> 8); }

// The code from `at` as instructions are added: CALLs to run-time routines by address.
struct CodeAt {
  std::uint16_t at;
  Bytes bytes;
  CodeAt& raw(Bytes more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    at = std::uint16_t(at + more.size());
    return *this;
  }
  CodeAt& call(std::uint16_t target) {
    const std::uint16_t displacement = std::uint16_t(target - (at + 3));
    return raw({0xE8, lo(displacement), hi(displacement)});
  }
};

using testing::compile;
using testing::compile_and_run;

TEST(PrintStatement, ItemsAndSeparatorsCompileToTheirCalls) {
  struct {
    const char* statement;
    std::uint16_t literal_bytes;  // the LiteralArea before MainEntry
    std::function<void(CodeAt&)> code;
  } const cases[] = {
      {"PRINT", 0, [](CodeAt& c) { c.call(code::NewLine); }},
      {"PRINT A%;", 0,
       [](CodeAt& c) {
         c.raw({0xA1, 0xB4, 0x05}).call(code::PrintInteger);
       }},
      {"PRINT -1,", 0,
       [](CodeAt& c) {
         c.raw({0xB8, 0xFF, 0xFF}).call(code::PrintInteger).call(code::PrintZone);
       }},
      {"PRINT \"AB\";", 3,
       [](CodeAt& c) {
         c.raw({0xBE, 0x37, 0x61}).call(code::PrintCodeCountedString);
       }},
      {"PRINT ;", 0, [](CodeAt&) {}},
      {"PRINT SPC(3)", 0,
       [](CodeAt& c) {
         c.raw({0xB8, 0x03, 0x00}).call(code::PrintSpaces).call(code::NewLine);
       }},
      {"PRINT TAB(2);", 0,
       [](CodeAt& c) {
         c.raw({0xB8, 0x02, 0x00}).call(code::PrintTab);
       }},
      {"PRINT @(1,2) 3", 0,
       [](CodeAt& c) {
         c.raw({0xB8, 0x01, 0x00, 0x50, 0xB8, 0x02, 0x00, 0x5B}).call(code::LocateColumnFirst);
         c.raw({0xB8, 0x03, 0x00}).call(code::PrintInteger).call(code::NewLine);
       }},
      {"PRINT @(A%,4);", 0,
       [](CodeAt& c) {
         c.raw({0xA1, 0xB4, 0x05, 0x50, 0xB8, 0x04, 0x00, 0x5B}).call(code::LocateColumnFirst);
       }},
      {"PRINT @(0,0)", 0,
       [](CodeAt& c) {
         c.raw({0xB8, 0x00, 0x00, 0x50, 0xB8, 0x00, 0x00, 0x5B}).call(code::LocateColumnFirst).call(code::NewLine);
       }},
      {"PRINT %(1,2)", 0,
       [](CodeAt& c) {
         c.raw({0xB8, 0x01, 0x00, 0x50, 0xB8, 0x02, 0x00, 0x5B}).call(code::LocateLogicalPoint).call(code::NewLine);
       }},
      {"PRINT A$;", 0,
       [](CodeAt& c) {
         c.raw({0xBE, 0x00, 0x00}).call(code::PrintStringVariable);
       }},
      {"LPRINT", 0, [](CodeAt& c) { c.call(code::RouteToPrinter).call(code::NewLine).call(code::RestoreRouting); }},
      {"LPRINT @(1,2);", 0,
       [](CodeAt& c) {
         c.call(code::RouteToPrinter).raw({0xB8, 0x01, 0x00, 0x50, 0xB8, 0x02, 0x00, 0x5B});
         c.call(code::LocateColumnFirst).call(code::RestoreRouting);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    const testing::CompiledProgram compiled = compile({"10 " + std::string(c.statement)});
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    ASSERT_EQ(compiled.main_entry, 0x6137 + c.literal_bytes);
    CodeAt expected{compiled.main_entry, {}};
    c.code(expected);
    EXPECT_EQ(compiled.code(), expected.bytes);
  }
}

// Literals are counted strings in the order PRINT uses them; an open one runs to the end.
TEST(PrintStatement, LiteralsArePlacedAsCountedStrings) {
  const testing::CompiledProgram compiled = compile({"10 PRINT \"\";\"XY\"", "20 PRINT \"Z"});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  EXPECT_EQ(Bytes(compiled.material.begin(), compiled.material.begin() + 8),
            (Bytes{0x00, 0xFF, 0x00, 0x02, 'X', 'Y', 0x01, 'Z'}));
  EXPECT_EQ(compiled.main_entry, 0x613D);
}

TEST(PrintStatement, ProgramsPrint) {
  struct {
    std::vector<std::string> program;
    std::string screen;
  } const cases[] = {
      {{"10 PRINT 1;-2;\"A\",3"}, " 1 -2 A" + std::string(9, ' ') + " 3"},
      {{"10 PRINT 32767;-32768;0"}, " 32767 -32768  0"},
      {{"10 PRINT \"A\";: PRINT \"B\""}, "AB"},
      {{"10 PRINT \"A\": PRINT: PRINT \"B\""}, "A\n\nB"},
      {{"10 PRINT \"A\",: PRINT \"B\""}, "A" + std::string(15, ' ') + "B"},
      {{"10 PRINT TAB(5);\"X\";SPC(2);\"Y\""}, "     X  Y"},
      {{"10 PRINT \"X\" 5"}, "X 5"},
      // A variable or an element alone is printed from where it lies, with "+" built first.
      {{"10 A$ = \"ab\": DIM B$(3): B$(2) = \"cd\": PRINT A$;B$(2);B$(1);\"|\";A$ + B$(2); A$ B$(1 + 1)"},
       "abcd|abcdabcd"},
      // @(row, column) moves the cursor before the items; the column counts for TAB and zones.
      {{"10 PRINT @(2,1) \"B\";", "20 PRINT @(0,4) \"A\",\"C\""}, "    A           C\n\n B"},
      {{"10 PRINT @(1,3);: PRINT \"X\";TAB(6);\"Y\""}, "\n   X  Y"},
      {{"10 PRINT @(1,3)", "20 PRINT \"Z\""}, "\n\nZ"},
      // A PC without a printer drops what LPRINT prints; the program goes on.
      {{"10 LPRINT \"A\";", "20 PRINT \"B\""}, "B"},
      // %(x, y): the cell under the point of the 1024 x 768 plane, truncated toward zero.
      {{"10 PRINT %(512,100) \"M\";: PRINT %(1010,740) \"E\";: PRINT %(12,31) \"T\";"},
       "\nT\n\n" + std::string(40, ' ') + "M" + std::string(21, '\n') + std::string(78, ' ') + "E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.front());
    EXPECT_EQ(compile_and_run(c.program), c.screen);
  }
}

// What a program prints with LPRINT: the printer file of the PC, and the screen.
struct Printed {
  std::string printer;
  std::string screen;
};

Printed compile_and_print(const std::vector<std::string>& program) {
  const testing::CompiledProgram compiled = testing::compile(program);
  EXPECT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  if (compiled.outcome != CompileOutcome::kDone) return {};
  pc::dos::TempFolder host;
  runtime::ImageRunOptions options;
  options.machine.printer = host / "PRINTOUT.TXT";
  runtime::ImageRun run(compiled.image(), options);
  EXPECT_TRUE(run.exited()) << run.result().message;
  std::ifstream in(host / "PRINTOUT.TXT", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string screen = run.screen_text();
  while (!screen.empty() && screen.back() == '\n') screen.pop_back();
  return {text.str(), screen};
}

// LPRINT's items reach the printer with the printer's own column for zones and TAB; the
// screen keeps its own column and gets nothing of it.
TEST(PrintStatement, LprintPrintsItemsOnThePrinter) {
  struct {
    std::vector<std::string> program;
    std::string printer;
    std::string screen;
  } const cases[] = {
      {{"10 LPRINT 1;-2;\"A\",3"}, " 1 -2 A" + std::string(9, ' ') + " 3 \r\n", ""},
      {{"10 LPRINT", "20 LPRINT \"A\";: LPRINT \"B\""}, "\r\nAB\r\n", ""},
      {{"10 PRINT \"SCREEN\";: LPRINT \"P\";TAB(4);\"Q\";SPC(2);\"R\",", "20 PRINT \"S\""},
       "P   Q  R" + std::string(8, ' '),
       "SCREENS"},
      {{"10 A$ = \"xy\": LPRINT A$ + \"z\"; USING \"##.#\"; 2.25; 1.5#"}, "xyz 2.3 1.5 \r\n", ""},
      {{"10 LPRINT \"A\",: LPRINT \"B\": PRINT \"C\",: PRINT \"D\""},
       "A" + std::string(15, ' ') + "B\r\n",
       "C" + std::string(15, ' ') + "D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.front());
    const Printed printed = compile_and_print(c.program);
    EXPECT_EQ(printed.printer, c.printer);
    EXPECT_EQ(printed.screen, c.screen);
  }
}

TEST(PrintStatement, FormsNotCompiledYetAreSyntaxErrors) {
  for (const char* statement : {"PRINT 1; #1, 2", "PRINT 1;@(1,2) 3", "PRINT @(1,2) %(3,4)", "PRINT )", "LPRINT )"}) {
    SCOPED_TRACE(statement);
    const testing::CompiledProgram compiled = compile({"10 " + std::string(statement)}, mode::kListErrors);
    EXPECT_EQ(compiled.outcome, CompileOutcome::kErrors);
    EXPECT_NE(compiled.screen().find(message_text(CompileError{Message::kSyntax})), std::string::npos)
        << compiled.screen();
  }
}

}  // namespace
}  // namespace torvik::compiler
