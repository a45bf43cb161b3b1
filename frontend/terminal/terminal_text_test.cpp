#include "frontend/terminal/terminal_text.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(TerminalText, OnlyTextAndLayoutReachTheTerminalAsTheyAre) {
  const std::string_view layout = "A z~\r\n\t\b\a";
  EXPECT_EQ(terminal_text(layout, true), layout);
  EXPECT_EQ(terminal_text(layout, false), layout);
  const struct {
    std::string_view bytes;
    const char* utf8;
  } cases[] = {
      {"\x1B]0;T\x07", "\u2190]0;T\x07"},  // a title-setting sequence: ESC shows as its arrow
      {"\x9B"
       "2J",
       "\u00A22J"},  // 9Bh would be CSI on an 8-bit terminal
      {std::string_view("\0\x01\x0C\x7F\xFF", 5), " \u263A\u2640\u2302 "},
  };
  for (const auto& c : cases) EXPECT_EQ(terminal_text(c.bytes, true), c.utf8);
  // In a terminal that is not UTF-8, every byte it gets is printable ASCII or layout.
  for (int code = 0; code < 256; ++code) {
    const std::string shown = terminal_text(std::string(1, char(code)), false);
    ASSERT_EQ(shown.size(), 1u) << code;
    const char c = shown[0];
    EXPECT_TRUE((c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n' || c == '\t' || c == '\b' || c == '\a') << code;
  }
}

}  // namespace
}  // namespace frontend
