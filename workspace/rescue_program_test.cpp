#include "workspace/rescue_program.h"

#include <gtest/gtest.h>

#include "platform/dos/testing/temp_folder.h"
#include "program/testing/library_run.h"

namespace torvik::workspace {
namespace {

TEST(RescueProgram, WritesTheProgramAsNumberedTextIntoANewFile) {
  pc::dos::TempFolder folder;
  folder.write("RESCUE.BAS", "the user's own file");
  folder.link("RESCUE1.BAS", folder / "elsewhere");
  std::optional<std::filesystem::path> first, second;
  program::testing::run_with_program({"10 PRINT 1", "GOTO 10"}, "", [&](WorkspacePc& pc, program::ProgramText&) {
    first = rescue_program(pc, folder.path());
    second = rescue_program(pc, folder.path());
  });
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->filename(), "RESCUE2.BAS");  // the taken name and the link are left alone
  EXPECT_EQ(second->filename(), "RESCUE3.BAS");
  EXPECT_EQ(folder.read("RESCUE2.BAS"), "00010 PRINT 1\r\nGOTO 10\r\n");
  EXPECT_EQ(folder.read("RESCUE.BAS"), "the user's own file");
  EXPECT_FALSE(folder.exists("elsewhere"));
}

TEST(RescueProgram, NothingToWriteForAProgramOfEmptyLines) {
  pc::dos::TempFolder folder;
  std::optional<std::filesystem::path> none, empty_lines;
  program::testing::run_with_program(
      {}, "", [&](WorkspacePc& pc, program::ProgramText&) { none = rescue_program(pc, folder.path()); });
  program::testing::run_with_program(
      {"", ""}, "", [&](WorkspacePc& pc, program::ProgramText&) { empty_lines = rescue_program(pc, folder.path()); });
  EXPECT_FALSE(none);
  EXPECT_FALSE(empty_lines);
  EXPECT_FALSE(folder.exists("RESCUE.BAS"));
}

}  // namespace
}  // namespace torvik::workspace
