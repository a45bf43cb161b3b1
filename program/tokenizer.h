// The tokenizer: one line of text into a LineRecord, keywords as two-byte tokens and line
// numbers after GOTO, GOSUB, THEN, ELSE, RETURN and LINE as three-byte references.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "program/keywords.h"

namespace torvik::program {

inline constexpr std::size_t kRecordHeaderSize = 6;
inline constexpr std::size_t kMaxBodySize = 250;
inline constexpr std::uint8_t kNumberedLine = 0x00, kUnnumberedLine = 0x80, kEmptyLine = 0xC0;

struct TokenizerOptions {
  std::uint8_t case_mask = 0x7F;   // 0x5F: keywords in either case, names stored upper case
  bool separate_keywords = false;  // a keyword must not run on into a name character
  bool strip = false;              // drop blanks and comment text (LOAD*, INSERT*)
};

struct TokenizedLine {
  std::vector<std::uint8_t> record;  // complete LineRecord; empty when refused
  std::string error;                 // why the line was refused, for the user
  bool ok() const { return error.empty(); }
};

inline bool is_letter(std::uint8_t c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
inline bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }
inline bool is_name_character(std::uint8_t c) {
  return is_letter(c) || is_digit(c) || c == '_';
}

// The text ends at its end or at a zero byte. A line is refused when its body would not
// fit the record's length byte, when its listing would not fit the 258-byte list buffer,
// or when a byte from 80h up stands outside a string literal, REM, apostrophe or DATA
// text (it would be read back as a token).
TokenizedLine tokenize_line(std::string_view text, std::uint16_t line_number,
                            std::uint8_t flags, const TokenizerOptions& options);

}  // namespace torvik::program
