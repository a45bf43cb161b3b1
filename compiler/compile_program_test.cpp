// Whole programs through the driver: the two passes, the DataTable, the LiteralArea's
// size, the code addresses of the lines, line references and their fix-up, the checks
// after every statement and the listed errors with the recovery.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/driver.h"
#include "runtime/runtime_symbols.h"
#include "workspace/library_run_for_test.h"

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
  const auto run = workspace::testing::run_with_program(lines, "", [&](workspace::WorkspacePc& pc,
                                                                         workspace::ProgramText& text) {
    Driver driver(pc, text, {});
    compiled.outcome = driver.compile_code(mode);
    const CompileState& s = driver.compilation().state;
    compiled.main_entry = s.main_entry;
    for (std::uint16_t offset = kDataTable; offset < s.literal_pointer; ++offset) compiled.data.push_back(s.byte(offset));
    for (std::uint16_t offset = s.main_entry; offset < s.code_pointer; ++offset) compiled.code.push_back(s.byte(offset));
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

TEST(CompileProgram, AnEmptyProgramIsOneReturn) {
  const Compiled c = compile({});
  EXPECT_EQ(c.outcome, CompileOutcome::kDone);
  EXPECT_EQ(c.data, (Bytes{0x00, 0xFF}));
  EXPECT_EQ(c.main_entry, kDataTable + 2);
  EXPECT_EQ(c.code, (Bytes{0xC3}));
  EXPECT_EQ(c.code_addresses, (std::vector<std::uint16_t>{c.main_entry}));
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

}  // namespace
}  // namespace torvik::compiler
