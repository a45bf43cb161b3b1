// Program file names: the default extension and the names the file commands refuse.
#include "program/file_name.h"

#include <gtest/gtest.h>

namespace torvik::program {
namespace {

TEST(FileName, DefaultExtensionOnlyWhenTheLastComponentHasNoDot) {
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"PROG", "PROG.BAS"},
      {"PROG.TXT", "PROG.TXT"},
      {"PROG.", "PROG."},
      {"DIR.X\\PROG", "DIR.X\\PROG.BAS"},
      {"DIR.X\\PROG.B", "DIR.X\\PROG.B"},
      {"A:PROG", "A:PROG.BAS"},
      {"C:.\\SUB\\P", "C:.\\SUB\\P.BAS"},
      {"..\\PROG", "..\\PROG.BAS"},
      {"prog", "prog.BAS"},
  };
  for (const auto& c : cases) EXPECT_EQ(add_default_extension(c.name), c.expected) << c.name;
}

TEST(FileName, NamesBeyondEightyCharactersOrWithControlBytesAreRefused) {
  const std::string seventy_six(76, 'A');
  EXPECT_EQ(program_file_name(seventy_six), seventy_six + ".BAS");       // 80 with the extension
  EXPECT_EQ(program_file_name(seventy_six + "A"), std::nullopt);         // 81 with it
  EXPECT_EQ(program_file_name(std::string(80, 'B') + ".X"), std::nullopt);
  EXPECT_EQ(program_file_name(std::string("A\0B", 3)), std::nullopt);    // would end the DOS name early
  EXPECT_EQ(program_file_name("A\tB"), std::nullopt);
  EXPECT_EQ(program_file_name("A+B#~1"), "A+B#~1.BAS");                  // DOS judges the rest
}

}  // namespace
}  // namespace torvik::program
