// Whole programs through the driver: the two passes, the DataTable, the LiteralArea's
// size, the code addresses of the lines, line references and their fix-up, the checks
// after every statement and the listed errors with the recovery.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "compiler/driver.h"
#include "program/testing/library_run.h"
#include "program/tokenizer.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint16_t kDataTable = runtime::format::kGeneratedCodeStart;

struct Compiled {
  CompileOutcome outcome = CompileOutcome::kErrors;
  std::uint16_t main_entry = 0;
  Bytes data;  // the DataTable with its end marker
  Bytes code;  // MainEntry up to CodePointer
  std::vector<std::uint16_t> code_addresses;  // of every record, the end record's last
  std::vector<std::string> rows;              // the screen
  std::string editor_message;

  // Whether a row of the screen reads `text`.
  bool shows(const std::string& text) const { return std::find(rows.begin(), rows.end(), text) != rows.end(); }
};

Compiled compile(const std::vector<std::string>& lines, std::uint8_t mode = 0) {
  Compiled compiled;
  const auto run =
      program::testing::run_with_program(lines, "", [&](workspace::WorkspacePc& pc, program::ProgramText& text) {
        Driver driver(pc, text, {});
        compiled.outcome = driver.compile_code(mode);
        const CompileState& s = driver.compilation().state;
        compiled.main_entry = s.main_entry;
        for (std::uint16_t offset = kDataTable; offset < s.literal_pointer; ++offset)
          compiled.data.push_back(s.byte(offset));
        for (std::uint16_t offset = s.main_entry; offset < s.code_pointer; ++offset)
          compiled.code.push_back(s.byte(offset));
        for (std::uint16_t index = 0;; ++index) {
          const std::uint16_t position = text.find_by_index(index);
          compiled.code_addresses.push_back(pc.data().get(runtime::WordField{std::uint16_t(position + 4)}));
          if (text.is_end(position)) break;
        }
        compiled.editor_message = pc.data().counted_string(runtime::state::secondStringBuffer);
      });
  compiled.rows = run.rows;
  return compiled;
}

// The bytes of CALL rel16 at `at` to a routine of the run-time.
Bytes call_at(std::uint16_t at, std::uint16_t routine) {
  const std::uint16_t displacement = std::uint16_t(routine - (at + 3));
  return {0xE8, std::uint8_t(displacement), std::uint8_t(displacement >> 8)};
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(CompileProgram, AnEmptyProgramIsOneReturn) {
  const Compiled c = compile({});
  EXPECT_EQ(c.outcome, CompileOutcome::kDone);
  EXPECT_EQ(c.data, (Bytes{0x00, 0xFF}));
  EXPECT_EQ(c.main_entry, kDataTable + 2);
  EXPECT_EQ(c.code, (Bytes{0xC3}));
  EXPECT_EQ(c.code_addresses, (std::vector<std::uint16_t>{c.main_entry}));
}

TEST(CompileProgram, IntegerStoreAndPrintCompileToTheirBytes) {
  const Compiled c = compile({"10 A%=5", "20 PRINT A%"});
  ASSERT_EQ(c.outcome, CompileOutcome::kDone);
  const std::uint16_t print = std::uint16_t(c.main_entry + 9);
  EXPECT_EQ(c.code, concat({{0xC7, 0x06, 0xB4, 0x05, 0x05, 0x00}, {0xA1, 0xB4, 0x05},
                            call_at(print, runtime::code::PrintInteger),
                            call_at(std::uint16_t(print + 3), runtime::code::NewLine), {0xC3}}));
}

TEST(CompileProgram, Pass1CollectsDataItemsAndPass2SkipsThem) {
  const Compiled c = compile({"10 DATA 1, 2.5, \"a,b\", XYZ", "20 DATA 0,,&HFF , -1,1E2,3!,&x101: A%=1", "30 DATA",
                              "40 A%=2:DATA 7"});
  ASSERT_EQ(c.outcome, CompileOutcome::kDone);
  EXPECT_EQ(c.data, (Bytes{0x01, 0x01, 0x00,                                            // 1
                           0x08, 0, 0, 0, 0, 0, 0, 0x04, 0x40, 0x00,                    // 2.5
                           0x03, 'a', ',', 'b', 0x00,                                   // "a,b"
                           0x03, 'X', 'Y', 'Z', 0x00,                                   // XYZ
                           0x00, 0x00,                                                  // 0
                           0x00, 0x00,                                                  // the empty item
                           0x01, 0xFF, 0x00,                                            // &HFF
                           0x01, 0xFF, 0xFF,                                            // -1
                           0x08, 0, 0, 0, 0, 0, 0, 0x59, 0x40, 0x00,                    // 1E2
                           0x08, 0, 0, 0, 0, 0, 0, 0x08, 0x40, 0x00,                    // 3!
                           0x01, 0x05, 0x00,                                            // &x101, ended by ":"
                           0x01, 0x07, 0x00,                                            // 7
                           0x00, 0xFF}));
  // Line 20's ":" is no statement separator for DATA: only line 40's A%=2 is code.
  EXPECT_EQ(c.code, (Bytes{0xC7, 0x06, 0xB4, 0x05, 0x02, 0x00, 0xC3}));
}

TEST(CompileProgram, Pass1CountsEveryLiteralButLabelsAfterJumps) {
  // The apostrophe's literal is counted (3 + 1), the line's own label too (1 + 1); REM's is
  // not, nor a label after THEN (the statement is never compiled: the first error ends it).
  const Compiled c = compile({"10 A%=1 ' \"CDE\"", "\"L\" A%=2 REM \"XX\"", "30 IF A% THEN \"L\""});
  EXPECT_EQ(c.main_entry, kDataTable + 2 + 4 + 2);
}

TEST(CompileProgram, EveryRecordGetsTheAddressOfItsCode) {
  const Compiled c = compile({"10 A%=1", "", "20 B%=2:C%=3", "", ""});
  ASSERT_EQ(c.outcome, CompileOutcome::kDone);
  const std::uint16_t m = c.main_entry;
  // An empty line's code is the next line's; the end record's is the final RET.
  EXPECT_EQ(c.code_addresses, (std::vector<std::uint16_t>{m, std::uint16_t(m + 6), std::uint16_t(m + 6),
                                                           std::uint16_t(m + 18), std::uint16_t(m + 18),
                                                           std::uint16_t(m + 18)}));
  EXPECT_EQ(c.code.back(), 0xC3);
  EXPECT_EQ(c.code.size(), 19u);
}

TEST(CompileProgram, ListedErrorsGoOnWithTheNextLine) {
  const Compiled c = compile({"10 A%=1 B%=2", "20 A%=1::B%=2", "30 C%=3: TO 5: D%=4 E%", "40 X%=1 Y% : TO"},
                             mode::kListErrors);
  EXPECT_EQ(c.outcome, CompileOutcome::kErrors);
  EXPECT_TRUE(c.shows("':' Expected Error in Stmt 1 ,Line 1"));
  EXPECT_TRUE(c.shows("Syntax Error in Stmt 2 ,Line 3"));
  // Only the first error of a line is listed.
  EXPECT_TRUE(c.shows("':' Expected Error in Stmt 1 ,Line 4"));
  EXPECT_EQ(std::count_if(c.rows.begin(), c.rows.end(),
                          [](const std::string& row) { return row.find(" Error in Stmt") != std::string::npos; }),
            3);
}

TEST(CompileProgram, TheFirstErrorEndsACompilationThatDoesNotList) {
  const Compiled c = compile({"10 A%=1", "20 B%=2: TO", "30 C%=1 D%"});
  EXPECT_EQ(c.outcome, CompileOutcome::kErrors);
  EXPECT_EQ(c.editor_message, "Syntax Error in Stmt 02 ");
}

TEST(CompileProgram, CodeThatReachesTheSegmentLimitIsOutOfMemory) {
  // 40 stores of 6 bytes a line: about 40 KB of code for 170 lines.
  std::string statements = "A%=1";
  for (int i = 1; i < 40; ++i) statements += ":A%=1";
  std::vector<std::string> lines;
  for (int number = 1; number <= 170; ++number) lines.push_back(std::to_string(number) + " " + statements);
  const Compiled c = compile(lines);
  EXPECT_EQ(c.outcome, CompileOutcome::kErrors);
  EXPECT_EQ(c.editor_message.substr(0, 27), "Out Of Memory Error in Stmt");
}

// The displacement a rel16 jump whose operand starts at `operand` needs to reach `target`.
Bytes displacement(std::uint16_t operand, std::uint16_t target) {
  const std::uint16_t d = std::uint16_t(target - (operand + 2));
  return {std::uint8_t(d), std::uint8_t(d >> 8)};
}

TEST(CompileProgram, ForwardAndBackwardJumpsReachTheirLines) {
  const Compiled c = compile({"10 GOTO 30", "20 GOSUB 10", "30 A%=1: GOTO 20"});
  ASSERT_EQ(c.outcome, CompileOutcome::kDone);
  const std::uint16_t m = c.main_entry;
  const std::uint16_t line_20 = m + 3, line_30 = m + 6;
  EXPECT_EQ(c.code, concat({{0xE9}, displacement(m + 1, line_30), {0xE8}, displacement(line_20 + 1, m),
                            {0xC7, 0x06, 0xB4, 0x05, 0x01, 0x00}, {0xE9}, displacement(line_30 + 7, line_20),
                            {0xC3}}));
}

TEST(CompileProgram, LabelsNameNumberedAndUnnumberedLines) {
  const Compiled c = compile({"10 GOTO \"END\"", "\"TOP\" A%=1", "20 \"END\" GOSUB \"TOP\""});
  ASSERT_EQ(c.outcome, CompileOutcome::kDone);
  const std::uint16_t m = c.main_entry;
  EXPECT_EQ(c.code, concat({{0xE9}, displacement(m + 1, m + 9), {0xC7, 0x06, 0xB4, 0x05, 0x01, 0x00}, {0xE8},
                            displacement(m + 10, m + 3), {0xC3}}));
}

TEST(CompileProgram, AJumpToAMissingLineIsReportedAtItsStatement) {
  const Compiled c = compile({"10 A%=1", "20 B%=2: GOTO 40", "30 GOTO \"NOWHERE\""}, mode::kListErrors);
  EXPECT_EQ(c.outcome, CompileOutcome::kErrors);
  EXPECT_TRUE(c.shows("Line # Error in Stmt 2 ,Line 2"));
  EXPECT_TRUE(c.shows("Line # Error in Stmt 1 ,Line 3"));
}

TEST(CompileProgram, ElseJumpsToTheLineAfterItsOwn) {
  const Compiled c = compile({"10 IF A% THEN B%=1 ELSE B%=2", "", "20 C%=3"});
  ASSERT_EQ(c.outcome, CompileOutcome::kDone);
  const std::uint16_t line_20 = c.code_addresses[2];
  // ... JMP to the next line (the empty one, whose code is line 20's), then B%=2.
  const std::size_t jmp = std::size_t(line_20 - c.main_entry) - 6 - 3;
  ASSERT_EQ(c.code[jmp], 0xE9);
  EXPECT_EQ(Bytes(c.code.begin() + jmp + 1, c.code.begin() + jmp + 3),
            displacement(std::uint16_t(c.main_entry + jmp + 1), line_20));
}

TEST(CompileProgram, TheRecoveryForgetsTheFailedStatementsSymbols) {
  // A% of the failed statement is forgotten: line 20 makes C% and then a new A% after the
  // place the old one took (the allocation marks are not part of the snapshot).
  const Compiled c = compile({"10 A%=1 B%", "20 C%=A%"}, mode::kListErrors);
  EXPECT_EQ(c.outcome, CompileOutcome::kErrors);
  const Bytes line_20(c.code.end() - 7, c.code.end());
  EXPECT_EQ(line_20, (Bytes{0xA1, 0xB8, 0x05, 0xA3, 0xB6, 0x05, 0xC3}));
}

struct DirectCompiled {
  CompileOutcome outcome;
  Bytes code;
};

DirectCompiled compile_direct(const std::vector<std::string>& program, std::string_view line) {
  DirectCompiled compiled{};
  program::testing::run_with_program(program, "", [&](workspace::WorkspacePc& pc, program::ProgramText& text) {
    const auto tokenized = program::tokenize_line(line, 0, program::kNumberedLine, {.case_mask = 0x5F});
    ASSERT_TRUE(tokenized.ok());
    Driver driver(pc, text, {});
    compiled.outcome = driver.compile_direct_code(std::span(tokenized.record).subspan(program::kRecordHeaderSize));
    const CompileState& s = driver.compilation().state;
    for (std::uint16_t offset = s.main_entry; offset < s.code_pointer; ++offset)
      compiled.code.push_back(s.byte(offset));
  });
  return compiled;
}

TEST(CompileProgram, ADirectStatementRunsOnlyWithoutLineReferences) {
  const std::vector<std::string> program = {"100 A%=1"};
  EXPECT_EQ(compile_direct(program, "GOSUB 100").outcome, CompileOutcome::kBadLineNumber);
  EXPECT_EQ(compile_direct(program, "A%=2: GOTO 300").outcome, CompileOutcome::kBadLineNumber);
  const DirectCompiled fine = compile_direct(program, "A%=7: IF A% THEN A%=8");
  EXPECT_EQ(fine.outcome, CompileOutcome::kDone);
  // Its variables are its own (A% at the first place), and its pending IF lands on the RET.
  EXPECT_EQ(Bytes(fine.code.begin(), fine.code.begin() + 6), (Bytes{0xC7, 0x06, 0xB4, 0x05, 0x07, 0x00}));
  EXPECT_EQ(fine.code.back(), 0xC3);
}

// A direct statement is a whole program: a block it leaves open is "Structure".
TEST(CompileProgram, ADirectStatementClosesItsBlocks) {
  EXPECT_EQ(compile_direct({"10 END"}, "A%=0: WHILE A% < 3: A%=A%+1: WEND").outcome, CompileOutcome::kDone);
  for (const char* line : {"WHILE 1", "DO", "LONG IF 1: PRINT"})
    EXPECT_EQ(compile_direct({"10 END"}, line).outcome, CompileOutcome::kErrors) << line;
}

TEST(CompileProgram, StatementsCompileToTheirShortestForms) {
  // A% is the first variable (05B4h with four file buffers), then B% and C% in the order met.
  const struct {
    std::string line;
    Bytes code;
  } cases[] = {
      {"10 A% = 5", {0xC7, 0x06, 0xB4, 0x05, 0x05, 0x00}},
      {"10 A% = A% + 1", {0xFF, 0x06, 0xB4, 0x05}},
      {"10 A% = A% + 200", {0x81, 0x06, 0xB4, 0x05, 0xC8, 0x00}},
      {"10 A% = A% - 3", {0x83, 0x06, 0xB4, 0x05, 0xFD}},
      {"10 A% = B% + C%", {0xA1, 0xB6, 0x05, 0x03, 0x06, 0xB8, 0x05, 0xA3, 0xB4, 0x05}},
      {"10 A% = B% * 8", {0xA1, 0xB6, 0x05, 0xB1, 0x03, 0xD3, 0xE0, 0xA3, 0xB4, 0x05}},
      {"10 A%=B% : C%=C%+1", {0xA1, 0xB6, 0x05, 0xA3, 0xB4, 0x05, 0xFF, 0x06, 0xB8, 0x05}},
  };
  for (const auto& c : cases) {
    const Compiled compiled = compile({c.line});
    EXPECT_EQ(compiled.code, concat({c.code, {0xC3}})) << c.line;
  }
}

TEST(CompileProgram, IfConditionsTestInPlaceAndJumpStraightToTheNextLine) {
  const struct {
    std::string line;
    Bytes test;      // up to the Jcc
    std::uint8_t jcc;  // the jump taken when the condition fails, over the then-part
  } cases[] = {
      {"10 IF A% = 10 THEN B%=1", {0x81, 0x3E, 0xB4, 0x05, 0x0A, 0x00}, 0x75},
      {"10 IF A% THEN B%=1", {0xA1, 0xB4, 0x05, 0x0B, 0xC0}, 0x74},
  };
  for (const auto& c : cases) {
    const Compiled compiled = compile({c.line});
    ASSERT_EQ(compiled.code.size(), c.test.size() + 2 + 3 + 6 + 1) << c.line;
    EXPECT_EQ(Bytes(compiled.code.begin(), compiled.code.begin() + c.test.size()), c.test) << c.line;
    auto rest = compiled.code.begin() + c.test.size();
    EXPECT_EQ(rest[0], c.jcc) << c.line;
    EXPECT_EQ(rest[1], 3 + 6) << c.line;  // over the filler and B%=1, to the RET
    EXPECT_GE(rest[2], 0xB8) << c.line;    // the filler: MOV AX/CX/DX/BX,imm16
    EXPECT_LE(rest[2], 0xBB) << c.line;
    EXPECT_EQ(Bytes(rest + 5, compiled.code.end()), (Bytes{0xC7, 0x06, 0xB6, 0x05, 0x01, 0x00, 0xC3})) << c.line;
  }
}

TEST(CompileProgram, AnyBytesInTheBodiesEndInCodeOrAnError) {
  // Loaded tokenized files can hold anything: keyword bytes with no keyword, line-number
  // tokens cut by the end of the line, open literals, DATA and REM anywhere.
  std::mt19937 random(7);
  const std::uint8_t common[] = {0x80, 0x82, 0x8A, 0xFF, '"', ':', ',', '=', '(', ')', '0', '5', 'A', '%', ' ', '&'};
  for (int program = 0; program < 40; ++program) {
    program::testing::run_with_program({}, "", [&](workspace::WorkspacePc& pc, program::ProgramText& text) {
      for (int line = 0; line < 8; ++line) {
        Bytes body(random() % 60);
        for (std::uint8_t& b : body) b = random() % 2 ? common[random() % std::size(common)] : std::uint8_t(random());
        const auto record = program::make_record({std::uint16_t(10 * (line + 1)), false}, body);
        ASSERT_EQ(text.insert(text.find_by_index(0xFFFF), record), program::ProgramText::Result::kDone);
      }
      for (const std::uint8_t mode : {std::uint8_t(0), mode::kListErrors}) {
        Driver driver(pc, text, {});
        driver.compile_code(mode);
        const CompileState& s = driver.compilation().state;
        EXPECT_GE(s.code_pointer, s.main_entry);
        EXPECT_LT(s.code_pointer, s.segment_limit);
      }
    });
  }
}

}  // namespace
}  // namespace torvik::compiler
