/*
 * Compares the code of READ and RESTORE with the expected bytes and routine names, and checks that
 * PSTR$ refuses a string variable.
 */
#include "compiler/read_statements.h"

#include <gtest/gtest.h>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// Each variable gets the read routine of its type, then the store an assignment uses.
TEST(ReadStatements, ReadEachKindOfVariableAndRestore) {
  // In the string case BF 00 00 sets DI to the variable's address and B1 FF sets CL to 255, the
  // longest string its slot holds.
  const std::pair<std::string, std::string> cases[] = {
      {"READ", "SkipDataItem"},
      {"READ A%", "ReadDataInteger A3 B4 05"},
      {"READ A!", "ReadDataFloat BF 00 00 StoreSingle"},
      {"READ A$", "ReadDataString BF 00 00 B1 FF StoreString"},
      {"READ PSTR$(A%),A%", "ReadDataAddress A3 B4 05 ReadDataInteger A3 B4 05"},
      {"RESTORE", "RestoreData"},
      {"RESTORE 3", "B8 03 00 RestoreDataSkip"},
  };
  for (const auto& [text, code] : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = testing::compare_code(compiler, "DIM A%,A!,A$", text, code);
    EXPECT_CODE(actual, expected) << text;
  }
}

TEST(ReadStatements, PstrNeedsAnIntegerVariable) {
  LineCompiler compiler;
  // A$ begins with a letter, so it is the type test that refuses it.
  EXPECT_EQ(compiler.error_of("READ PSTR$(A$)"), "Type Mismatch");
}

}  // namespace
}  // namespace torvik::compiler
