// The keyword table: the vocabulary of the language and the value of every token.
// Token = group byte * 256 + index within the group. The values are stored in tokenized
// program files and used by the compiler's dispatch, so they never change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace torvik::program {

using Token = std::uint16_t;

inline constexpr std::array<std::uint8_t, 6> kKeywordGroupBytes = {0x80, 0x82, 0x84,
                                                                   0x86, 0x88, 0x8A};
inline constexpr std::uint8_t kLineReferenceByte = 0xFF;

// Tokens the tokenizer and lister treat specially.
namespace tokens {
inline constexpr Token kLong = 0x8000, kFor = 0x8001, kXelse = 0x8005, kNext = 0x8007,
                       kData = 0x8008, kGoto = 0x800D, kIf = 0x800F, kGosub = 0x8011,
                       kReturn = 0x8012, kElse = 0x8014, kEnd = 0x801E, kDo = 0x8033,
                       kUntil = 0x8034, kWhile = 0x8038, kWend = 0x8039, kSelect = 0x803C,
                       kCase = 0x803D, kCom = 0x804F, kPrint = 0x8031, kLine = 0x8202,
                       kFn = 0x8203, kThen = 0x8A05, kRem = 0x8A0B, kApostrophe = 0x8A0C;
}  // namespace tokens

// What the compiler's type scan reads of a keyword besides its text.
namespace keyword_flag {
// A function whose value is floating point: an expression that uses it is compiled in
// floating mode.
inline constexpr std::uint8_t kFloatingValue = 0x01;
}  // namespace keyword_flag

struct Keyword {
  // From the text alone, so that the table lists the words without flags as plain words.
  constexpr Keyword(const char* text, std::uint8_t flags = 0) : text(text), flags(flags) {}
  std::string_view text;
  std::uint8_t flags;
};

// The keywords of one group, in table order: the index of an entry is its position.
std::span<const Keyword> keyword_group(std::size_t group_number);

// The text of a token, or nothing when no keyword has that value.
std::optional<std::string_view> keyword_text(Token token);
// The flags of a token's keyword; none when no keyword has that value.
std::uint8_t keyword_flags(Token token);

inline bool is_group_byte(std::uint8_t byte) {
  return byte >= 0x80 && byte <= 0x8A && byte % 2 == 0;
}

// The table in its stored form: per group, entries of a length byte and the characters,
// the group closed by a zero byte. This is what the emulated system's code reads.
std::vector<std::uint8_t> keyword_table_bytes();

}  // namespace torvik::program
