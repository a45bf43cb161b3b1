// Generated code in tests: bytes as hex text ("B8 05 00 50"), and EXPECT_CODE, which on a
// mismatch shows both sides disassembled line by line, so a wrong register or a missed
// peephole step reads as an instruction rather than as a byte somewhere in a long row.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cpu/disassembler.h"

namespace torvik::compiler::testing {

using Bytes = std::vector<std::uint8_t>;

inline std::string hex(const Bytes& bytes) {
  std::string text;
  for (const std::uint8_t b : bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (!text.empty()) text += ' ';
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// The bytes of hex text as hex() writes it; it stops at the first pair that is not hex.
inline Bytes bytes_of(std::string_view text) {
  Bytes bytes;
  for (std::size_t at = 0; at + 2 <= text.size(); at += 3) {
    const std::string pair(text.substr(at, 2));
    if (pair.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) break;
    bytes.push_back(std::uint8_t(std::stoul(pair, nullptr, 16)));
  }
  return bytes;
}

// One line per instruction, offsets counted from the first byte (relative jumps too).
inline std::string listing(std::string_view hex_text) {
  const Bytes bytes = bytes_of(hex_text);
  std::string text;
  for (std::size_t at = 0; at < bytes.size();) {
    const pc::Disassembly d = pc::disassemble(std::span(bytes).subspan(at), 0, std::uint16_t(at));
    char offset[8];
    std::snprintf(offset, sizeof offset, "%04zX  ", at);
    const std::size_t length = d.length == 0 ? 1 : d.length;
    std::string line =
        offset + hex(Bytes(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + length)));
    line.resize(std::max<std::size_t>(line.size() + 1, 30), ' ');
    text += "    " + line + d.text + "\n";
    at += length;
  }
  return text;
}

inline ::testing::AssertionResult code_matches(const char* actual_expression, const char* expected_expression,
                                               const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual_expression << " is\n"
                                       << "  " << actual << "\n"
                                       << listing(actual) << "not " << expected_expression << ",\n  " << expected
                                       << "\n"
                                       << listing(expected);
}

}  // namespace torvik::compiler::testing

// Both sides hex text.
#define EXPECT_CODE(actual, expected) EXPECT_PRED_FORMAT2(::torvik::compiler::testing::code_matches, actual, expected)
