#include "compiler/statement_table.h"

#include <gtest/gtest.h>

#include "compiler/control_flow.h"
#include "compiler/data_table.h"
#include "compiler/print_statement.h"

namespace torvik::compiler {
namespace {

TEST(StatementTable, DispatchesStatementKeywordsAndNothingElse) {
  EXPECT_EQ(statement_compiler(program::tokens::kPrint), &compile_print);
  EXPECT_EQ(statement_compiler(program::tokens::kData), &compile_data);
  EXPECT_EQ(statement_compiler(0x8048), &compile_end);  // SYSTEM shares END's compiler
  const program::Token not_statements[] = {
      0x8055,                  // past the statement keywords
      0x8201,                  // INDEXF
      0x8400,                  // VARPTR, a function
      program::tokens::kThen,  // an operator word
      0x8A7F,                  // no keyword at all
  };
  for (const program::Token token : not_statements) EXPECT_EQ(statement_compiler(token), nullptr) << token;
}

}  // namespace
}  // namespace torvik::compiler
