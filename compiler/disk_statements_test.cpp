#include "compiler/disk_statements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"
#include "compiler/testing/statement_test_program.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// The names go where their routines take them; BLOAD's and BSAVE's numbers are computed
// and pushed before the name, the ones left out are 0FFFFh; ERROR reads and writes the
// status word at 380h.
TEST(DiskStatements, Code) {
  const std::pair<std::string, std::string> cases[] = {
      {"KILL \"A.TXT\"", "BE 00 F0 AppendCode KillStatement"},
      {"KILL N$", "BE 00 00 AppendStringArea KillStatement"},
      {"NAME N$ TO \"B\"", "BE 00 00 AppendStringArea BE 00 F0 CopyCodeToSecond RenameStatement"},
      {"NAME \"A\" AS \"B\"", "BE 00 F0 AppendCode BE 02 F0 CopyCodeToSecond RenameStatement"},
      {"RENAME \"A\" TO N$", "BE 00 F0 AppendCode BE 00 00 CopyStringAreaToSecond RenameStatement"},
      {"NAME \"A\" TO CHR$(66)", "BE 00 F0 AppendCode B8 42 00 CharacterString RenameStatement"},
      {"CHDIR N$ + \"\\\"", "BE 00 00 AppendStringArea BE 00 F0 AppendCode ChangeDirectoryStatement"},
      {"MKDIR \"D\"", "BE 00 F0 AppendCode MakeDirectoryStatement"},
      {"RMDIR \"D\"", "BE 00 F0 AppendCode RemoveDirectoryStatement"},
      {"BLOAD \"A\"", "BE 00 F0 AppendCode BB FF FF B8 FF FF LoadBlock"},
      {"BLOAD N$, 100", "B8 64 00 50 BE 00 00 AppendStringArea 5B B8 FF FF LoadBlock"},
      {"BLOAD \"A\", F%, &HB800", "A1 B4 05 50 B8 00 B8 50 BE 00 F0 AppendCode 58 5B LoadBlock"},
      {"BSAVE \"A\", 0, 16", "B8 00 00 50 B8 10 00 50 BE 00 F0 AppendCode 59 5B B8 FF FF SaveBlock"},
      {"BSAVE \"A\", 0, 16, -1", "B8 00 00 50 B8 10 00 50 B8 FF FF 50 BE 00 F0 AppendCode 58 59 5B SaveBlock"},
      {"ERROR = 0", "B8 00 00 A3 80 03"},
      {"F% = ERROR", "A1 80 03 A3 B4 05"},
  };
  for (const auto& [text, code] : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = testing::compare_code(compiler, "DIM F%, N$", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

TEST(DiskStatements, Refusals) {
  const std::pair<std::string, std::string> cases[] = {
      {"KILL LEFT$(N$, 2)", "Too Complex"}, {"KILL 5", "Type Mismatch"},        {"NAME \"A\" \"B\"", "Syntax"},
      {"NAME \"A\", \"B\"", "Syntax"},      {"BSAVE \"A\", 0", "',' Expected"}, {"BSAVE \"A\"", "',' Expected"},
      {"BLOAD \"A\" \"B\", 1", "Syntax"},   {"BLOAD 5, 1", "Type Mismatch"},    {"ERROR 5", "Syntax"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    compiler.compile("DIM N$");
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

// The files of the drive folder after a run, by name, with their bytes.
std::map<std::string, std::string> drive_files(runtime::ImageRun& run) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(run.machine().config().drive_c)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        entry.is_directory() ? "<dir>" : std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// The screen without the empty rows after the last one written.
std::string screen_of(const runtime::ImageRun& run) {
  std::string screen = run.screen_text();
  while (screen.size() > 1 && screen.back() == '\n' && screen[screen.size() - 2] == '\n') screen.pop_back();
  return screen;
}

// Names with wildcards or control characters are refused as our PC's DOS refuses them
// (wildcards: File Not Found, control characters: Path), by every statement that takes a
// name, a host path is a path of drive C that is not there, and ".." never leaves drive
// C's folder: the files stay as they were.
TEST(DiskStatements, BadNamesAreRefusedAndPathsStayInDriveC) {
  const std::vector<std::string> program = {
      "10 ON ERROR GOSUB 900",
      "20 KILL \"*.TXT\": KILL \"?.TXT\": NAME \"A.TXT\" TO \"*.BAK\": NAME \"?.TXT\" TO \"C.TXT\"",
      "30 OPEN \"I\", 1, \"*.TXT\": OPEN \"O\", 2, \"B?.TXT\": BSAVE \"*.BIN\", 0, 1: BLOAD \"?.TXT\"",
      "40 MKDIR \"*\": C$ = \"A\" + CHR$(7): KILL C$: NAME \"A.TXT\" TO C$: OPEN \"I\", 3, \"/ETC/PASSWD\"",
      "50 CHDIR \"..\\..\": PRINT PATH$(0): NAME \"A.TXT\" TO \"..\\..\\UP.TXT\": KILL \"..\\B.TXT\"",
      "60 PRINT \"end\"",
      "70 END",
      "900 PRINT ERRMSG$(ERROR): ERROR = 0: RETURN",
  };
  const testing::CompiledProgram compiled = testing::compile(program);
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  runtime::ImageRunOptions options;
  options.files = {{"A.TXT", {'a'}}, {"B.TXT", {'b'}}};
  runtime::ImageRun run(compiled.image(), options);
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(screen_of(run),
            "File Not Found Error\n"
            "File Not Found Error\n"
            "File Not Found Error\n"
            "File Not Found Error\n"
            "File Not Found Error in File #001\n"
            "File Not Found Error in File #002\n"
            "File Not Found Error\n"
            "File Not Found Error\n"
            "File Not Found Error\n"
            "Path Error\n"
            "Path Error\n"
            "Path Error in File #003\n"
            "C:\\\n"
            "end\n");
  const std::map<std::string, std::string> expected = {{"TEST.COM", drive_files(run)["TEST.COM"]}, {"UP.TXT", "a"}};
  EXPECT_EQ(drive_files(run), expected);
}

// The built-in handler's question answered by a key script: C continues after the failed
// statement, S ends the program with its files closed (what was printed to them is there).
TEST(DiskStatements, BuiltInHandlerAnsweredByKeys) {
  const std::vector<std::string> program = {
      "10 OPEN \"O\", 1, \"OUT.TXT\": PRINT #1, \"kept\"",
      "20 KILL \"MISSING.TXT\"",
      "30 PRINT \"after\": PRINT #1, \"more\"",
  };
  const testing::CompiledProgram compiled = testing::compile(program);
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  struct {
    const char* keys;
    const char* after;
    const char* file;
  } const cases[] = {{"c", "after\n", "kept\r\nmore\r\n\x1A"},
                     {"x{Enter}C", "after\n", "kept\r\nmore\r\n\x1A"},
                     {"S", "", "kept\r\n\x1A"},
                     {"s", "", "kept\r\n\x1A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    runtime::ImageRunOptions options;
    options.keys = c.keys;
    runtime::ImageRun run(compiled.image(), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(screen_of(run), std::string("File Not Found Error\n(C)ontinue or (S)top?\n") + c.after);
    EXPECT_EQ(drive_files(run)["OUT.TXT"], c.file);
  }
}

}  // namespace
}  // namespace torvik::compiler
