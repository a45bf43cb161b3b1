#include "frontend/headless/key_script.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

std::vector<KeyEvent> keys(std::initializer_list<uint16_t> words) {
  std::vector<KeyEvent> events;
  for (uint16_t word : words) events.push_back(KeyPress{word});
  return events;
}

TEST(KeyScript, ParsesCharactersAndNames) {
  struct Case {
    std::string script;
    std::vector<KeyEvent> events;
  };
  const std::vector<Case> cases = {
      {"aZ1!", keys({0x1E61, 0x2C5A, 0x0231, 0x0221})},
      {"{Enter}{Esc}{Tab}{Backspace}{Shift-Tab}", keys({0x1C0D, 0x011B, 0x0F09, 0x0E08, 0x0F00})},
      {"{F1}{F10}{Shift-F1}{Ctrl-F2}{Alt-F10}{F11}{Alt-F12}",
       keys({0x3B00, 0x4400, 0x5400, 0x5F00, 0x7100, 0x8500, 0x8C00})},
      {"{Up}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}",
       keys({0x4800, 0x5000, 0x4B00, 0x4D00, 0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300})},
      {"{Ctrl-Left}{Ctrl-Right}{Ctrl-PgUp}{Ctrl-PgDn}{Ctrl-Home}{Ctrl-End}{Ctrl-Up}{Ctrl-Del}",
       keys({0x7300, 0x7400, 0x8400, 0x7600, 0x7700, 0x7500, 0x8D00, 0x9300})},
      {"{Ctrl-A}{Ctrl-c}{Ctrl-Z}{Alt-X}{Alt-a}{Alt-0}{Alt-9}",
       keys({0x1E01, 0x2E03, 0x2C1A, 0x2D00, 0x1E00, 0x8100, 0x8000})},
      {"{enter}{ESC}{f5}{Space}{Ctrl-Enter}{Ctrl-Backspace}", keys({0x1C0D, 0x011B, 0x3F00, 0x3920, 0x1C0A, 0x0E7F})},
      {"{{}x{}}", keys({0x1A7B, 0x2D78, 0x1B7D})},
      {"é░", keys({0x0082, 0x00B0})},
      {"a\nb\r\n", keys({0x1E61, 0x3062})},
      {"{wait 500}{Ctrl-Break}{wait 0}", {Wait{500}, CtrlBreak{}, Wait{0}}},
      {"{mouse 0 0}{Mouse 719 399 L}{mouse 5 6 rLm}", {MouseAt{0, 0, 0}, MouseAt{719, 399, 1}, MouseAt{5, 6, 7}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const KeyScript script = parse_key_script(c.script);
    EXPECT_EQ(script.error, "") << c.script;
    EXPECT_EQ(script.events, c.events) << c.script;
  }
}

TEST(KeyScript, ReportsWhereItGoesWrong) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ab{Enterr}", "character 3: unknown key name {Enterr}"},
      {"{Enter", "character 1: a { without its closing }"},
      {"x}", "character 2: a } outside braces"},
      {"{}", "unknown key name {}"},
      {"{Ctrl-1}", "unknown key name {Ctrl-1}"},
      {"{Alt-Tab}", "unknown key name {Alt-Tab}"},
      {"{F13}", "unknown key name {F13}"},
      {"{wait}", "unknown key name {wait}"},
      {"{wait -1}", "{wait N} takes a whole number"},
      {"{wait 5s}", "{wait N} takes a whole number"},
      {"{wait 99999999999}", "{wait N} takes a whole number"},
      {"{mouse 5}", "character 1: {mouse X Y [buttons]} takes"},
      {"{mouse 5 -1}", "{mouse X Y [buttons]} takes"},
      {"{mouse 5 6 X}", "{mouse X Y [buttons]} takes"},
      {"{mouse 5 70000}", "{mouse X Y [buttons]} takes"},
      {"a\tb", "character 2: a control character"},
      {"€", "the character U+20AC is not in the PC's character set"},
      {"\xFF", "not UTF-8 text"},
  };
  for (const auto& [text, message] : cases) {
    const KeyScript script = parse_key_script(text);
    EXPECT_NE(script.error.find(message), std::string::npos) << text << " gave: " << script.error;
    EXPECT_TRUE(script.events.empty()) << text;
  }
}

}  // namespace
}  // namespace frontend
