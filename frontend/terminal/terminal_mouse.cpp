#include "frontend/terminal/terminal_mouse.h"

#include "platform/machine/machine.h"
#include "platform/mouse/mouse_driver.h"

namespace frontend {

std::string TerminalMouse::switch_reports(pc::Machine& machine) {
  const bool wanted = machine.mouse() && machine.mouse()->in_use();
  if (wanted == reporting_) return "";
  reporting_ = wanted;
  return wanted ? "\x1b[?1002h\x1b[?1006h" : kReportsOff;
}

void TerminalMouse::take_reports(std::string& bytes) {
  if (bytes.find('\x1b') == std::string::npos) return;
  const std::vector<MouseReport> taken = decoder_.take_reports(bytes);
  reports_.insert(reports_.end(), taken.begin(), taken.end());
}

void TerminalMouse::feed(pc::Machine& machine, int columns, int rows) {
  pc::MouseDriver* mouse = machine.mouse();
  if (reports_.empty() || !mouse) return;
  for (const MouseReport& report : reports_) {
    // Half cells, so that the centre of the cell counts.
    mouse->move_to(report.column * 2 - 1, report.row * 2 - 1, columns * 2, rows * 2);
    mouse->set_buttons(report.buttons);
  }
  reports_.clear();
}

}  // namespace frontend
