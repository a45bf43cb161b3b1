/*
 * Pins the keyword table from outside: group sizes, chosen token values, flags and the stored byte
 * form. The size and value tests catch a word that was added, dropped or moved, since either would
 * shift later tokens. The stored form is decoded by a small reader and compared with the groups
 * the lookups use.
 */
#include "program/keywords.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik::program {
namespace {

TEST(KeywordTable, GroupsHoldTheirKeywords) {
  // A word appended to a group needs its size here and the total below raised together.
  const std::size_t sizes[] = {85, 7, 16, 25, 22, 23};
  std::size_t total = 0;
  for (std::size_t g = 0; g < 6; ++g) {
    EXPECT_EQ(keyword_group(g).size(), sizes[g]) << "group " << g;
    total += keyword_group(g).size();
  }
  EXPECT_EQ(total, 178u);
  EXPECT_TRUE(keyword_group(6).empty());
}

// Several cases are the last entry of their group, such as CURSOR at 0x8054, index 84 of 85, so a
// shift anywhere earlier in that group shows up.
TEST(KeywordTable, TokenValuesAreFixed) {
  const struct {
    Token token;
    const char* text;
  } cases[] = {{0x8000, "LONG"},   {0x8008, "DATA"},     {0x8014, "ELSE"},
               {0x8031, "PRINT"},  {0x804A, "TAPU&VOX"}, {0x804F, "COM"},
               {0x8054, "CURSOR"}, {0x8202, "LINE"},     {0x8206, "SCREEN"},
               {0x840A, "SCREEN"}, {0x840F, "COMBUFF"},  {0x8618, "CINT"},
               {0x8800, "PSTR$"},  {0x8814, "COMMAND$"}, {0x8815, "PATH$"},
               {0x8A05, "THEN"},   {0x8A0B, "REM"},      {0x8A0C, "'"},
               {0x8A16, "IS"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(keyword_text(c.token).has_value()) << std::hex << c.token;
    EXPECT_EQ(*keyword_text(c.token), c.text) << std::hex << c.token;
  }
}

TEST(KeywordTable, ValuesOutsideTheTableHaveNoText) {
  // The first three lie one past the end of their groups; 0x8100 has an odd group byte, 0x8C00 and
  // 0xFF00 lie above the last group, and 0x0041 below the first.
  for (const Token token : {0x8055, 0x8207, 0x8A17, 0x8100, 0x8C00, 0xFF00, 0x0041}) {
    EXPECT_FALSE(keyword_text(token).has_value()) << std::hex << token;
    EXPECT_EQ(keyword_flags(token), 0) << std::hex << token;
  }
}

TEST(KeywordTable, FlagsBelongToTheEntryOfTheirToken) {
  const struct {
    Token token;
    std::uint8_t flags;
  } cases[] = {{0x8600, keyword_flag::kFloatingValue},  // FRAC, the group's first entry
               {0x8602, 0},                             // LEN
               {0x8613, keyword_flag::kFloatingValue},  // CVB
               {0x8618, 0},                             // CINT, the group's last entry
               {0x840C, keyword_flag::kFloatingValue},  // TIMER
               {0x840D, 0},                             // CARDTYPE
               {0x8206, 0}};                            // SCREEN
  for (const auto& c : cases) EXPECT_EQ(keyword_flags(c.token), c.flags) << std::hex << c.token;
}

TEST(KeywordTable, StoredFormIsCountedEntriesWithAZeroAfterEachGroup) {
  const std::vector<std::uint8_t> bytes = keyword_table_bytes();
  std::size_t at = 0;
  std::string first_words;
  for (std::size_t g = 0; g < 6; ++g) {
    std::size_t entries = 0;
    // The checked access throws if a group's closing zero is absent, instead of reading past the
    // end.
    while (bytes.at(at) != 0) {
      const std::size_t length = bytes[at];
      if (entries == 0) first_words += std::string(bytes.begin() + at + 1,
                                                   bytes.begin() + at + 1 + length) + " ";
      at += length + 1;
      ++entries;
    }
    ++at;
    EXPECT_EQ(entries, keyword_group(g).size());
  }
  // Proves that nothing follows the sixth group's closing zero.
  EXPECT_EQ(at, bytes.size());
  EXPECT_EQ(first_words, "LONG PAGE VARPTR FRAC PSTR$ SPC ");
}

}  // namespace
}  // namespace torvik::program
