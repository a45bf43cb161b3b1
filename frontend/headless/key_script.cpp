#include "frontend/headless/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "frontend/codepage437.h"
#include "frontend/key_words.h"
#include "platform/bios/bios_data_area.h"
#include "platform/bios/key_translation.h"

namespace frontend {

namespace {

constexpr uint32_t kLongestWait = 3'600'000;  // an hour

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// "f1"..."f12" with the modifiers.
std::optional<uint16_t> function_key(const std::string& name, uint8_t modifiers) {
  if (name.size() < 2 || name[0] != 'f') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return function_key_word(number, modifiers);
}

std::optional<KeyEvent> named_event(const std::string& braced) {
  using namespace pc::bda::shift;
  const std::string name = lower(braced);
  if (name == "{") return KeyPress{0x1A7B};
  if (name == "}") return KeyPress{0x1B7D};
  if (name == "ctrl-break") return CtrlBreak{};
  if (name == "shift-tab") return KeyPress{*named_key_word(NamedKey::kTab, kLeftShift)};
  if (const auto key = function_key(name, 0)) return KeyPress{*key};
  if (const auto key = named_key(name)) return KeyPress{*named_key_word(*key, 0)};
  static constexpr std::array<std::pair<const char*, uint8_t>, 3> kModifiers = {
      {{"shift-", kLeftShift}, {"ctrl-", kCtrl}, {"alt-", kAlt}}};
  for (const auto& [prefix, modifier] : kModifiers) {
    const std::string prefix_text = prefix;
    if (name.rfind(prefix_text, 0) != 0) continue;
    const std::string rest = name.substr(prefix_text.size());
    if (const auto key = function_key(rest, modifier)) return KeyPress{*key};
    // Ctrl with the named keys and letters, Alt with letters and digits.
    const bool letter = rest.size() == 1 && std::isalpha(uint8_t(rest[0]));
    const bool digit = rest.size() == 1 && std::isdigit(uint8_t(rest[0]));
    if (modifier == kCtrl) {
      if (const auto key = named_key(rest))
        if (const auto word = named_key_word(*key, kCtrl)) return KeyPress{*word};
      if (letter) return KeyPress{*character_key_word(uint8_t(rest[0]), kCtrl)};
    }
    if (modifier == kAlt && (letter || digit)) return KeyPress{*character_key_word(uint8_t(rest[0]), kAlt)};
  }
  return std::nullopt;
}

// "X Y [buttons]" of {mouse X Y [buttons]}: two whole numbers and the letters L, R, M
// of the buttons held.
std::optional<MouseAt> mouse_at(const std::string& arguments) {
  MouseAt at{0, 0, 0};
  const char* p = arguments.data();
  const char* const end = p + arguments.size();
  for (int* coordinate : {&at.x, &at.y}) {
    while (p < end && *p == ' ') ++p;
    const auto [next, error] = std::from_chars(p, end, *coordinate);
    if (error != std::errc() || *coordinate < 0 || *coordinate > 65535) return std::nullopt;
    p = next;
  }
  while (p < end && *p == ' ') ++p;
  for (; p < end; ++p) {
    const size_t bit = std::string_view("lrm").find(char(std::tolower(uint8_t(*p))));
    if (bit == std::string_view::npos) return std::nullopt;
    at.buttons |= uint8_t(1u << bit);
  }
  return at;
}

std::string describe(char32_t character) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", unsigned(character));
  return text;
}

}  // namespace

KeyScript parse_key_script(const std::string& text) {
  KeyScript script;
  const auto fail = [&script](size_t position, const std::string& message) {
    script.events.clear();
    script.error = "key script, character " + std::to_string(position + 1) + ": " + message;
    return script;
  };
  size_t position = 0;
  while (position < text.size()) {
    const size_t start = position;
    if (text[position] == '{') {
      // {{} and {}} are the braces themselves; otherwise the name runs to the next }.
      size_t close = text.find('}', position + 1);
      if (close == position + 1 && position + 2 < text.size() && text[position + 2] == '}') close = position + 2;
      if (close == std::string::npos) return fail(start, "a { without its closing }");
      const std::string name = text.substr(position + 1, close - position - 1);
      position = close + 1;
      if (lower(name).rfind("wait ", 0) == 0) {
        const std::string number = name.substr(5);
        uint32_t milliseconds = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), milliseconds);
        if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
            milliseconds > kLongestWait)
          return fail(start, "{wait N} takes a whole number of milliseconds up to " + std::to_string(kLongestWait));
        script.events.push_back(Wait{milliseconds});
        continue;
      }
      if (lower(name).rfind("mouse ", 0) == 0) {
        const std::optional<MouseAt> at = mouse_at(name.substr(6));
        if (!at)
          return fail(start, "{mouse X Y [buttons]} takes two whole numbers up to 65535 and the letters L, R, M");
        script.events.push_back(*at);
        continue;
      }
      const std::optional<KeyEvent> event = named_event(name);
      if (!event) return fail(start, "unknown key name {" + name + "}");
      script.events.push_back(*event);
      continue;
    }
    if (text[position] == '}') return fail(start, "a } outside braces (write {}} for the character)");
    const std::optional<char32_t> character = next_utf8(text, position);
    if (!character) return fail(start, "not UTF-8 text");
    // Line breaks only lay out a script file; keys are written {Enter}.
    if (*character == U'\n' || *character == U'\r') continue;
    if (*character < 0x20 || *character == 0x7F)
      return fail(start, "a control character; write keys such as Tab and Enter as {Tab} and {Enter}");
    if (const auto word = pc::keys::key_word_for_character(uint8_t(*character)); *character < 0x80 && word) {
      script.events.push_back(KeyPress{*word});
      continue;
    }
    // Other characters of the PC's character set arrive as typed with Alt and the
    // keypad: the code alone, without a scan code.
    const std::optional<uint8_t> code = unicode_to_cp437(*character);
    if (!code || *code < 0x80) return fail(start, "the character " + describe(*character) + " is not in the PC's character set");
    script.events.push_back(KeyPress{*code});
  }
  return script;
}

}  // namespace frontend
