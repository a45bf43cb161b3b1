/*
 * Cuts the complete mouse reports out of a buffer of terminal input and returns each usable one as
 * a cell with the buttons held after it. The scan finds an introducer, collects up to three
 * numbers and acts on the byte that ends them. The held buttons are kept from call to call, so one
 * decoder has to see a terminal's input in order.
 */
#include "frontend/terminal/mouse_reports.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace frontend {

namespace {

constexpr std::string_view kIntroducer = "\x1b[<";
constexpr int kLargest = 9999;
// SGR button codes 0-2 (left, middle, right) as the PC's button bits.
constexpr std::array<uint8_t, 3> kButtonBits = {0x01, 0x04, 0x02};
constexpr int kMotion = 32, kWheel = 64;

}  // namespace

std::vector<MouseReport> MouseReportDecoder::take_reports(std::string& bytes) {
  std::vector<MouseReport> reports;
  size_t at = 0;
  while ((at = bytes.find(kIntroducer, at)) != std::string::npos) {
    std::array<int, 3> numbers{};
    size_t count = 0, p = at + kIntroducer.size();
    bool digits = false, every_number = true;
    for (; p < bytes.size(); ++p) {
      const char c = bytes[p];
      if (c >= '0' && c <= '9') {
        // Clamping at each digit keeps the sum within an int (at most 9999 * 10 + 9); numbers past
        // the third are only counted.
        if (count < numbers.size()) numbers[count] = std::min(kLargest, numbers[count] * 10 + (c - '0'));
        digits = true;
      } else if (c == ';') {
        every_number = every_number && digits;
        ++count;
        digits = false;
      } else {
        break;
      }
    }
    if (p == bytes.size()) break;  // still arriving
    const char final = bytes[p];
    if (final != 'M' && final != 'm') {  // not a mouse report: the keys' decoder judges it
      // Go on at this byte, not after it: it may be the ESC of the next report.
      at = p;
      continue;
    }
    bytes.erase(at, p + 1 - at);
    const int code = numbers[0];
    if (count != 2 || !digits || !every_number || (code & kWheel)) continue;
    const int button = code & 3;
    if (button < 3 && !(code & kMotion)) {
      if (final == 'M')
        buttons_ |= kButtonBits[size_t(button)];
      else
        buttons_ &= uint8_t(~kButtonBits[size_t(button)]);
    } else if (button == 3) {  // a motion with no button held
      buttons_ = 0;
    }
    reports.push_back({std::max(1, numbers[1]), std::max(1, numbers[2]), buttons_});
  }
  return reports;
}

}  // namespace frontend
