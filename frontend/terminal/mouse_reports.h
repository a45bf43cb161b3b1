// The xterm mouse reports of SGR mode 1006 (ESC [ < b ; column ; row, then M for a press
// or a motion, m for a release), which a terminal sends while modes 1002 and 1006 are
// on. They are taken out of the terminal's input before its keys are decoded; the keys
// around them stay in place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

struct MouseReport {
  int column, row;  // the terminal's cell, from 1
  uint8_t buttons;  // held after the report: bit 0 left, bit 1 right, bit 2 middle
  bool operator==(const MouseReport&) const = default;
};

class MouseReportDecoder {
 public:
  // Takes the complete reports out of `bytes`; a report still arriving at the end stays
  // there for the next call. Wheel reports and malformed ones are dropped; numbers too
  // long for any terminal count as 9999.
  std::vector<MouseReport> take_reports(std::string& bytes);

 private:
  uint8_t buttons_ = 0;
};

}  // namespace frontend
