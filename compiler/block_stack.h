// The BlockStack: one record for every multi-line block that is open (FOR, WHILE, DO, LONG
// IF, LONG FN, SELECT). A record is its words, oldest first, then its kind byte; records
// lie one after another from layout::kBlockStack up to CompileState::block_top, so the
// newest one's kind is the byte just below the top.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "compiler/compilation.h"

namespace torvik::compiler {

namespace block_kind {
inline constexpr std::uint8_t kForInteger = 0x00, kForFloating = 0xFF;  // FOR's saved text and its fields (for_next.h)
inline constexpr std::uint8_t kWhile = 1;   // the condition's text, its position, the body's first address
inline constexpr std::uint8_t kDo = 2;      // the loop top
inline constexpr std::uint8_t kLongIf = 3;  // the address after the pending forward JMP
inline constexpr std::uint8_t kLongFn = 4;  // the address after the JMP over the function, its header byte
inline constexpr std::uint8_t kSelect = 5;  // 5 no selector, 6 integer, 7 floating, 8 string (select_case.cpp)
}  // namespace block_kind

// The end of a program or of a direct statement: a block still open is "Structure".
void check_no_open_block(const Compilation& c);

// Opens a block: a record of `words` and `kind`. "Out Of Memory" when the stack is full.
void push_block(Compilation& c, std::initializer_list<std::uint16_t> words, std::uint8_t kind);

// Closes the newest block, which must be of `kind` ("Structure" otherwise, also when no
// block is open): its N words, oldest first.
template <std::size_t N>
std::array<std::uint16_t, N> pop_block(Compilation& c, std::uint8_t kind) {
  CompileState& s = c.state;
  constexpr std::size_t kSize = 2 * N + 1;
  if (s.block_top < layout::kBlockStack + kSize || s.byte(std::uint16_t(s.block_top - 1)) != kind)
    throw CompileError{Message::kStructure};
  s.block_top = std::uint16_t(s.block_top - kSize);
  std::array<std::uint16_t, N> words{};
  for (std::size_t i = 0; i < N; ++i) words[i] = s.word(std::uint16_t(s.block_top + 2 * i));
  return words;
}

// A record that keeps the text of an expression for the closing statement: the text, its
// length byte, then the words and the kind. "Out Of Memory" when the stack is full.
void push_text_block(Compilation& c, std::span<const std::uint8_t> text, std::initializer_list<std::uint16_t> words,
                     std::uint8_t kind);

// Closes the newest block, a text record of `kind` ("Structure" otherwise): its text and
// its N words, oldest first.
template <std::size_t N>
std::pair<std::vector<std::uint8_t>, std::array<std::uint16_t, N>> pop_text_block(Compilation& c, std::uint8_t kind) {
  const std::array<std::uint16_t, N> words = pop_block<N>(c, kind);
  CompileState& s = c.state;
  // The length byte lies below the words; a text record always has it, since its kind is its own.
  const std::uint8_t length = s.byte(std::uint16_t(s.block_top - 1));
  s.block_top = std::uint16_t(s.block_top - 1 - length);
  std::vector<std::uint8_t> text(length);
  for (std::size_t i = 0; i < length; ++i) text[i] = s.byte(std::uint16_t(s.block_top + i));
  return {text, words};
}

}  // namespace torvik::compiler
