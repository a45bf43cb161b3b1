// The PC's character set, code page 437, and Unicode: what each of the 256 character
// codes shows on screen, including the glyphs of the control codes 01h-1Fh and 7Fh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

// The character a code shows. 00h shows as a blank and maps to a space; FFh is the
// no-break space.
char32_t cp437_to_unicode(uint8_t code);
// The code that shows this character, if code page 437 has it (a space gives 20h).
std::optional<uint8_t> unicode_to_cp437(char32_t character);

void append_utf8(std::string& text, char32_t character);
// Text in the PC's character set as UTF-8: bytes below 80h stay as they are (in a text
// stream the control codes keep their meaning), the others become their characters.
std::string cp437_text_to_utf8(std::string_view bytes);
// Whether the host's locale (LC_ALL, LC_CTYPE, LANG) asks for UTF-8.
bool locale_is_utf8();
// The length of the UTF-8 sequence that begins with this byte (1 to 4); 0 for a byte
// that begins none (a continuation byte, or a lead of a form beyond four bytes).
size_t utf8_sequence_length(uint8_t lead);
// Decodes one UTF-8 character at text[position], moving position past it; nothing for
// a malformed sequence (position then points past its first byte).
std::optional<char32_t> next_utf8(const std::string& text, size_t& position);

}  // namespace frontend
