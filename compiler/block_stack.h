// The BlockStack: one record for every multi-line block that is open (FOR, WHILE, DO, LONG
// IF, LONG FN, SELECT). A record is its words, oldest first, then its kind byte; records
// lie one after another from layout::kBlockStack up to CompileState::block_top, so the
// newest one's kind is the byte just below the top.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "compiler/compilation.h"

namespace torvik::compiler {

namespace block_kind {
inline constexpr std::uint8_t kForInteger = 0x00, kForFloating = 0xFF;  // FOR's saved text and its fields (for_next.h)
inline constexpr std::uint8_t kLongFn = 4;  // the address after the JMP over the function, its header byte
inline constexpr std::uint8_t kSelect = 5;  // 5 no selector, 6 integer, 7 floating, 8 string (select_case.cpp)
}  // namespace block_kind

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

}  // namespace torvik::compiler
