#include "compiler/literals.h"

#include "compiler/token_reader.h"

namespace torvik::compiler {

std::uint16_t place_literal(Compilation& c) {
  CompileState& s = c.state;
  TokenReader& tokens = *c.tokens;
  const std::size_t first_character = tokens.position() + 1;
  const std::size_t length = tokens.skip_string_literal();
  const std::uint16_t address = s.literal_pointer;
  // Pass 1 reserved room for every literal; reaching MainEntry would mean it missed one.
  if (address + 1 + length > s.main_entry) throw CompileError{Message::kOutOfMemory};
  s.set_byte(address, std::uint8_t(length));
  for (std::size_t i = 0; i < length; ++i)
    s.set_byte(std::uint16_t(address + 1 + i), tokens.byte(first_character + i));
  s.literal_pointer = std::uint16_t(address + 1 + length);
  return address;
}

}  // namespace torvik::compiler
