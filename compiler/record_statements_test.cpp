#include "compiler/record_statements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"
#include "compiler/testing/statement_test_program.h"
#include "platform/dos/testing/temp_folder.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// WRITE # and READ #: each item's address and its bytes (a string's field length after
// ";", its address kept around that expression; READ # passes the slot's longest
// string) to the routine of its place. RECORD: the file number in DX, the record number
// in CX:BX (CX:AX without an offset), a floating one truncated to 32 bits.
TEST(RecordStatements, CodeOfEachStatement) {
  const std::pair<std::string, std::string> cases[] = {
      {"WRITE #1, F%, X!, D#",
       "B8 01 00 SelectFile BE B4 05 B9 02 00 WriteBinaryData BE 00 00 B9 04 00 "
       "WriteBinaryFloat BE 04 00 B9 08 00 WriteBinaryFloat ReportFileError"},
      {"WRITE #F%, N$;5", "A1 B4 05 SelectFile B8 05 00 BE 00 00 WriteBinaryString ReportFileError"},
      {"READ #2, N$;F%, F%",
       "B8 02 00 SelectFile A1 B4 05 BE 00 00 B1 FF ReadBinaryString BE B4 05 B9 02 00 "
       "ReadBinaryData ReportFileError"},
      {"READ #1, N%(F%)", "B8 01 00 SelectFile A1 B4 05 D1 E0 05 B6 05 96 B9 02 00 ReadBinaryData ReportFileError"},
      {"RECORD #1", "B8 01 00 92 RecordFlush"},
      {"RECORD 1, F%", "B8 01 00 50 A1 B4 05 31 C9 5A RecordPositionStart"},
      {"RECORD #1, X!, 3", "B8 01 00 50 B8 00 00 LoadSingle FloatToInteger 50 51 B8 03 00 59 5B 5A RecordPosition"},
      {"F% = REC(1) + LOC(2) + LOF(3) + FCB(4)",
       "B8 01 00 FileRecordNumber 50 B8 02 00 FileRecordOffset 5B 03 C3 50 B8 03 00 FileRecordCount 5B 03 C3 50 "
       "B8 04 00 FileBlockOffset 5B 03 C3 A3 B4 05"},
  };
  for (const auto& [text, code] : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = testing::compare_code(compiler, "DIM F%, N$, X!, D#, N%(2), S$(2)", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

TEST(RecordStatements, WrongFormsAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"WRITE 1, F%", "Syntax"},
      {"WRITE #1, N$", "';' Expected"},
      {"READ #1 F%", "',' Expected"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    compiler.compile("DIM F%, N$");
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

std::string host_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Errors that want the handler's question answered, most of which our PC can show but
// DOSBox cannot: a disk that fills up (--disk-limit), records locked by another handle, a
// DOS without record locks, the printer ports, numbers that are no file's. Each error shows the built-in handler's
// message and question, C goes on with the next statement; a read that failed leaves its variable unchanged, and the
// bytes written before the disk filled up stay in the file.
TEST(RecordStatements, ErrorsOfDisksLocksAndPorts) {
  const pc::dos::TempFolder printed;
  const std::string question = "(C)ontinue or (S)top?\n";
  const std::string full = "Disk Full Error in File #001\n" + question;
  const auto record = [](const char* text) { return std::string(text) + std::string(100 - 5, ' '); };
  const std::vector<std::string> filling = {
      "20 FOR I% = 0 TO 4: RECORD #1, I%: A$ = \"rec\" + STR$(I%): WRITE #1, A$;100: PRINT I%: NEXT",
      "30 CLOSE: PRINT \"closed\""};
  struct Case {
    const char* what;
    std::vector<std::string> program;
    pc::MachineConfig machine;
    std::string screen;
    std::filesystem::path file;  // in drive C's folder, or an absolute path
    std::string bytes;
  };
  Case cases[] = {
      {"a buffered file fills the disk",
       {"10 OPEN \"R\", 1, \"FULL.DAT\", 100", filling[0], filling[1]},
       {.disk_limit = 250},
       " 0\n 1\n" + full + " 2\n" + full + " 3\n 4\n" + full + "closed",
       "FULL.DAT",
       record("rec 0") + record("rec 1") + record("rec 2").substr(0, 50)},
      {"a buffered file fills the disk without RECORD",
       {"10 OPEN \"R\", 1, \"FULL.DAT\", 100",
        "20 FOR I% = 0 TO 4: A$ = \"rec\" + STR$(I%): WRITE #1, A$;100: PRINT I%: NEXT", filling[1]},
       {.disk_limit = 250},
       " 0\n 1\n" + full + " 2\n 3\n" + full + " 4\nclosed",
       "FULL.DAT",
       record("rec 0") + record("rec 1") + record("rec 2").substr(0, 50)},
      {"a file with D fills the disk",
       {"10 OPEN \"RD\", 1, \"FULL.DAT\", 100", filling[0], filling[1]},
       {.disk_limit = 250},
       " 0\n 1\n" + full + " 2\n" + full + " 3\n" + full + " 4\nclosed",
       "FULL.DAT",
       record("rec 0") + record("rec 1") + record("rec 2").substr(0, 50)},
      {"two handles lock records of one file",
       {"10 OPEN \"RL\", 1, \"SHARED.DAT\", 10: OPEN \"RL\", 2, \"SHARED.DAT\", 10",
        "20 A$ = \"0123456789\": B$ = \"abcdefghij\": C$ = \"old\"",
        "30 RECORD #1, 0: WRITE #1, A$;10: RECORD #1, 1: WRITE #1, B$;10", "40 RECORD #2, 1: PRINT \"after the lock\"",
        "50 READ #2, C$;10: PRINT C$", "60 RECORD #2, 0: READ #2, C$;10: PRINT C$",
        "70 RECORD #1: RECORD #2, 1: READ #2, C$;10: PRINT C$", "80 CLOSE: PRINT \"closed\""},
       {},
       "Lock Error in File #002\n" + question + "after the lock\nDenied Access Error in File #002\n" + question +
           "old\n0123456789\nabcdefghij\nclosed",
       "SHARED.DAT",
       "0123456789abcdefghij"},
      {"a DOS without record locks",
       {"10 OPEN \"RL\", 1, \"NOLOCK.DAT\", 4: A$ = \"abcd\"", "20 RECORD #1, 0: PRINT \"one\"",
        "30 WRITE #1, A$;4: RECORD #1, 1: WRITE #1, A$;4: RECORD #1, 0: READ #1, B$;4: PRINT B$; LOF(1): CLOSE"},
       {.record_locks = false},
       "Locking not Supported Error in File #001\n" + question + "one\nabcd 2",
       "NOLOCK.DAT",
       "abcdabcd"},
      {"the printer port LPT1 and a port the BIOS does not list",
       {"10 A$ = \"lpt\": WRITE #-128, A$;5: N% = 13330: WRITE #-128, N%: READ #-128, S%: PRINT HEX$(S%)",
        "20 WRITE #-127, A$;1: PRINT \"after\": PRINT #-127, \"x\": PRINT #-128, \"y\""},
       {.printer = printed / "PRINTED.TXT"},
       "DFDF\nFile Not Open Error in File #129\n" + question +
           "after\nFile Not Open Error in File #129\n(C)ontinue or (S)top?",
       printed / "PRINTED.TXT",
       "lpt  \x12\x34y\r\n"},
      {"numbers that are no disk file's or no port's (-9 lies below the serial ports)",
       {"10 A% = 5: WRITE #-9, A%: WRITE #0, A%: OPEN \"R\", -128, \"X.DAT\": RECORD #-128, 1",
        "20 R% = REC(-128): F% = FCB(0): PRINT R%; F%; A%: WRITE #-125, A%: PRINT FCB(1)"},
       {.printer = printed / "NUMBERS.TXT"},
       "Bad File Number Error in File #-09\n" + question + "Bad File Number Error\n" + question +
           "Bad File Number Error in File #128\n" + question + "Bad File Number Error in File #128\n" + question +
           "Bad File Number Error in File #128\n" + question + "Bad File Number Error\n" + question +
           " 0  0  5\nFile Not Open Error in File #131\n" + question + " 908",
       printed / "NUMBERS.TXT",
       ""},
  };
  for (Case& test : cases) {
    SCOPED_TRACE(test.what);
    const testing::CompiledProgram compiled = testing::compile(test.program);
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    runtime::ImageRunOptions options;
    options.machine = test.machine;
    options.machine.virtual_time = true;
    options.keys = "cccccccc";
    runtime::ImageRun run(compiled.image(), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    const std::string screen = run.screen_text();
    EXPECT_EQ(screen.substr(0, screen.find_last_not_of('\n') + 1), test.screen);
    EXPECT_EQ(host_file(run.machine().config().drive_c / test.file), test.bytes);
  }
}

// RECORD to a position inside the block the buffer holds moves only the buffer position:
// what another handle wrote there meanwhile is not read until another block was loaded.
// (DOSBox's own file buffers hide the other handle's write even then, so this runs here.)
TEST(RecordStatements, RecordInsideTheHeldBlockKeepsTheBuffer) {
  const testing::CompiledProgram compiled =
      testing::compile({"10 OPEN \"R\", 1, \"P.DAT\", 20: OPEN \"RD\", 2, \"P.DAT\", 20: READ #1, N$;4",
                        "20 RECORD #2, 1: N$ = \"PART\": WRITE #2, N$;4: RECORD #1, 1: READ #1, N$;4: PRINT N$;",
                        "30 RECORD #1, 7: RECORD #1, 1: READ #1, N$;4: PRINT N$: CLOSE"});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  runtime::ImageRunOptions options;
  const std::string part = "part" + std::string(16, ' ');
  options.files = {{"P.DAT", std::vector<std::uint8_t>(part.begin(), part.end())}};
  options.files[0].bytes.insert(options.files[0].bytes.end(), part.begin(), part.end());
  runtime::ImageRun run(compiled.image(), options);
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(run.screen_line(0), "partPART");
}

}  // namespace
}  // namespace torvik::compiler
