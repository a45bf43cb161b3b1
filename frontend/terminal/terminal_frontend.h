// The default front end: the PC's screen drawn in the user's terminal (graphics modes
// in half blocks) and the terminal's keys typed on the PC's keyboard. Ctrl-\ is
// Ctrl-Break; three of them within a second end the run, for programs that take no
// notice of it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "frontend/terminal/key_decoder.h"
#include "frontend/terminal/screen_renderer.h"
#include "frontend/terminal/terminal_mouse.h"
#include "frontend/terminal/terminal_session.h"
#include "platform/machine/frontend.h"

namespace frontend {

class TerminalFrontend final : public pc::Frontend {
 public:
  explicit TerminalFrontend(TerminalSession& session);

  // Draws what changed; a frame the terminal is not ready for is drawn later.
  void present(pc::Machine& machine) override;
  // Types the waiting keys while the BIOS buffer has room for them (Ctrl-Break at once).
  bool feed_input(pc::Machine& machine) override;
  // Waits for the terminal's input until the deadline, so that the host idles with the PC.
  void idle_until(std::chrono::steady_clock::time_point deadline) override;

  // The user ended the run with Ctrl-Break three times.
  bool quit_requested() const { return quit_requested_; }

 private:
  using Clock = std::chrono::steady_clock;
  // The PC's bells (BEEP, a character 7 written to the screen) as the terminal's bell.
  void ring_bells(uint64_t rung);
  void read_input();
  void decode(bool quiet);

  TerminalSession& session_;
  ScreenRenderer renderer_;
  DecoderSettings decoder_settings_;
  std::string undecoded_;          // the start of a sequence still arriving
  Clock::time_point last_byte_{};  // when the terminal last sent something
  Clock::time_point last_read_{};
  std::deque<TerminalInput> keys_;
  TerminalMouse mouse_;
  bool input_closed_ = false;
  bool modifiers_held_ = false;
  Clock::time_point last_key_{};
  std::vector<Clock::time_point> breaks_;  // the latest Ctrl-Breaks
  bool quit_requested_ = false;
  uint64_t bells_rung_ = 0;  // the PC's bells passed on so far
};

}  // namespace frontend
