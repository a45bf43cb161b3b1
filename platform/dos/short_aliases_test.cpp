#include "platform/dos/short_aliases.h"

#include <gtest/gtest.h>

namespace pc::dos {
namespace {

std::vector<std::string> shown(const std::vector<std::string>& host_names) {
  std::vector<std::string> out;
  for (const auto& name : dos_names_of(host_names)) out.push_back(name ? name->upper() : "-");
  return out;
}

using Names = std::vector<std::string>;

TEST(ShortAliases, LongNamesGetNumberedAliasesThatAvoidTheFolder) {
  EXPECT_EQ(shown({"readme.txt", "MANYLINES.BAS", "Long File Name.html", "a+b=c.d.e", "résumé.doc", ".hidden", "x."}),
            (Names{"README.TXT", "MANYLI~1.BAS", "LONGFI~1.HTM", "A_B_CD~1.E", "R_SUM_~1.DOC", "-", "X~1"}));
  // Numbered in the order of the host names; an 8.3 name keeps its number out of use.
  EXPECT_EQ(shown({"programme2.bas", "MANYLI~1.BAS", "programme1.bas", "ProgrammeX.BAS"}),
            (Names{"PROGRA~3.BAS", "MANYLI~1.BAS", "PROGRA~2.BAS", "PROGRA~1.BAS"}));
  // Past nine the base gives up a character.
  Names many;
  for (int i = 0; i < 11; ++i) many.push_back("longername" + std::to_string(i + 10));
  EXPECT_EQ(shown(many).back(), "LONGE~11");
}

TEST(ShortAliases, AliasesDependOnlyOnTheFolderNames) {
  EXPECT_EQ(shown({"beta long.txt", "alpha long.txt"}), (Names{"BETALO~1.TXT", "ALPHAL~1.TXT"}));
  const Names one = shown({"same start one.txt", "same start two.txt", "x.txt"});
  const Names other = shown({"x.txt", "same start two.txt", "same start one.txt"});
  EXPECT_EQ(one[0], other[2]);
  EXPECT_EQ(one[1], other[1]);
  EXPECT_EQ(one[0], "SAMEST~1.TXT");
}

}  // namespace
}  // namespace pc::dos
