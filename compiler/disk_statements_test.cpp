#include "compiler/disk_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"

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

}  // namespace
}  // namespace torvik::compiler
