#include "frontend/codepage437.h"

#include <locale.h>
#include <langinfo.h>

#include <cstring>
#include <iterator>

namespace frontend {

namespace {

// What each code shows, in code order: the table the font maker and the DOS test tools
// read too.
constexpr char32_t kCharacters[] = {
#include "platform/devices/video/codepage437.inc"
};
static_assert(std::size(kCharacters) == 256);

}  // namespace

char32_t cp437_to_unicode(uint8_t code) { return kCharacters[code]; }

std::optional<uint8_t> unicode_to_cp437(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return uint8_t(character);
  for (unsigned code = 1; code < 256; ++code)
    if (cp437_to_unicode(uint8_t(code)) == character) return uint8_t(code);
  return std::nullopt;
}

void append_utf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += char(c);
  } else if (c < 0x800) {
    text += char(0xC0 | (c >> 6));
    text += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += char(0xE0 | (c >> 12));
    text += char(0x80 | ((c >> 6) & 0x3F));
    text += char(0x80 | (c & 0x3F));
  } else {
    text += char(0xF0 | (c >> 18));
    text += char(0x80 | ((c >> 12) & 0x3F));
    text += char(0x80 | ((c >> 6) & 0x3F));
    text += char(0x80 | (c & 0x3F));
  }
}

std::string cp437_text_to_utf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    if (uint8_t(byte) < 0x80) text += byte;
    else append_utf8(text, cp437_to_unicode(uint8_t(byte)));
  }
  return text;
}

bool locale_is_utf8() {
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", locale_t(0));
  if (locale == locale_t(0)) return false;
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
  freelocale(locale);
  return utf8;
}

size_t utf8_sequence_length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

std::optional<char32_t> next_utf8(const std::string& text, size_t& position) {
  const uint8_t lead = uint8_t(text[position++]);
  const size_t length = utf8_sequence_length(lead);
  if (length == 1) return lead;
  if (length == 0) return std::nullopt;
  const size_t continuations = length - 1;
  if (position + continuations > text.size()) return std::nullopt;
  char32_t value = lead & (0x7F >> length);  // the lead's bits below its length marks
  for (size_t i = 0; i < continuations; ++i) {
    const uint8_t next = uint8_t(text[position + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = value << 6 | (next & 0x3F);
  }
  position += continuations;
  // Overlong forms and surrogates are not characters.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};  // by length
  if (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

}  // namespace frontend
