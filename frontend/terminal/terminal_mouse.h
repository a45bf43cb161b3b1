// The PC's mouse in the terminal: while a program uses the mouse driver (it has read the
// mouse, shown its cursor or set an event handler since its reset) the terminal is asked
// for mouse reports (xterm modes 1002 and 1006: presses, releases and drags), and each
// report moves the PC's mouse to the centre of the cell under it of the cells the PC's
// text screen, or the picture of a graphics mode, fills in the terminal.
// Out of use, and when the session ends, the terminal's own mouse (selecting text)
// comes back.
#pragma once

#include <string>
#include <vector>

#include "frontend/terminal/mouse_reports.h"

namespace pc {
class Machine;
}

namespace frontend {

class TerminalMouse {
 public:
  // What switches the terminal's reports off; the session's last words include it.
  static constexpr const char* kReportsOff = "\x1b[?1006l\x1b[?1002l";

  // The sequence that switches the reports on or off when the PC's mouse has come into
  // use or gone out of it since the last call; empty otherwise.
  std::string switch_reports(pc::Machine& machine);
  // The terminal may have lost its modes (after a suspension): the next switch_reports
  // asks again if the mouse is in use.
  void forget_terminal() { reporting_ = false; }
  // Takes the reports out of the terminal's input (see MouseReportDecoder).
  void take_reports(std::string& bytes);
  // Gives the PC's mouse the reports taken, over the columns x rows cells at the
  // terminal's top left that show the PC's screen.
  void feed(pc::Machine& machine, int columns, int rows);

 private:
  MouseReportDecoder decoder_;
  std::vector<MouseReport> reports_;
  bool reporting_ = false;
};

}  // namespace frontend
