/*
 * Writes block records upwards from block_top and checks that none is left open. The kind byte
 * goes on last, so that a closing statement can test it first and then read downwards.
 */
#include "compiler/block_stack.h"

namespace torvik::compiler {

void check_no_open_block(const Compilation& c) {
  if (c.state.block_top != layout::kBlockStack) throw CompileError{Message::kStructure};
}

void push_block(Compilation& c, std::initializer_list<std::uint16_t> words, std::uint8_t kind) {
  CompileState& s = c.state;
  const std::size_t size = 2 * words.size() + 1;
  if (s.block_top + size > layout::kBlockStack + layout::kBlockStackSize) throw CompileError{Message::kOutOfMemory};
  for (const std::uint16_t word : words) {
    s.set_word(s.block_top, word);
    s.block_top = std::uint16_t(s.block_top + 2);
  }
  s.set_byte(s.block_top++, kind);
}

void push_text_block(Compilation& c, std::span<const std::uint8_t> text, std::initializer_list<std::uint16_t> words,
                     std::uint8_t kind) {
  CompileState& s = c.state;
  // The length must fit its one byte. Only text and length are checked here; push_block checks the
  // rest. WHILE 1 takes 1 + 1 + 14 + 1 = 17 bytes.
  if (text.size() > 0xFF || s.block_top + text.size() + 1 > layout::kBlockStack + layout::kBlockStackSize)
    throw CompileError{Message::kOutOfMemory};
  for (const std::uint8_t byte : text) s.set_byte(s.block_top++, byte);
  s.set_byte(s.block_top++, std::uint8_t(text.size()));
  push_block(c, words, kind);
}

}  // namespace torvik::compiler
