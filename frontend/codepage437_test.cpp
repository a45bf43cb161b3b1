#include "frontend/codepage437.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace frontend {
namespace {

TEST(Codepage437, SpotChecksAcrossTheTable) {
  const std::vector<std::pair<uint8_t, char32_t>> cases = {
      {0x00, U' '},  {0x01, U'☺'}, {0x03, U'♥'}, {0x0D, U'♪'}, {0x10, U'►'}, {0x18, U'↑'}, {0x1F, U'▼'},
      {0x20, U' '},  {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x9E, U'₧'}, {0xB0, U'░'},
      {0xB3, U'│'},  {0xC9, U'╔'}, {0xDB, U'█'}, {0xE1, U'ß'}, {0xE6, U'µ'}, {0xF9, U'∙'}, {0xFA, U'·'},
      {0xFE, U'■'},  {0xFF, U'\u00A0'},
  };
  for (const auto& [code, character] : cases) EXPECT_EQ(cp437_to_unicode(code), character) << int(code);
}

TEST(Codepage437, EveryCodeButNulShowsItsOwnCharacterAndMapsBack) {
  std::set<char32_t> seen;
  for (unsigned code = 1; code < 256; ++code) {
    const char32_t character = cp437_to_unicode(uint8_t(code));
    EXPECT_TRUE(seen.insert(character).second) << code;
    EXPECT_EQ(unicode_to_cp437(character), code);
  }
  EXPECT_EQ(unicode_to_cp437(U'€'), std::nullopt);
}

TEST(Codepage437, Utf8RoundTripsAndRejectsMalformedInput) {
  for (const char32_t character : {U'A', U'é', U'╬', U'\U0001F600'}) {
    std::string text;
    append_utf8(text, character);
    EXPECT_EQ(utf8_sequence_length(uint8_t(text[0])), text.size());
    size_t position = 0;
    EXPECT_EQ(next_utf8(text, position), character);
    EXPECT_EQ(position, text.size());
  }
  for (const std::string bad : {"\x80", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF8\x80\x80\x80"}) {
    size_t position = 0;
    EXPECT_EQ(next_utf8(bad, position), std::nullopt) << bad.size();
  }
  EXPECT_EQ(utf8_sequence_length(0x80), 0u);  // a continuation byte
  EXPECT_EQ(utf8_sequence_length(0xF8), 0u);  // a five-byte lead
}

TEST(Codepage437, TextKeepsAsciiAndControlCodesAndTranslatesTheRest) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"Saving OUT.COM\r\n", "Saving OUT.COM\r\n"},
      {"\a\b\t\x1A\x7F", "\a\b\t\x1A\x7F"},
      {"\xC9\xCD\xBB", "╔═╗"},
      {"X\x9B", "X¢"},
      {"\x80\xFF", "Ç\u00A0"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(cp437_text_to_utf8(bytes), text) << bytes;
}

}  // namespace
}  // namespace frontend
