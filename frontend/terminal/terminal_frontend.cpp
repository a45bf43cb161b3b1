#include "frontend/terminal/terminal_frontend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/devices/video/video.h"
#include "platform/devices/video/video_bios.h"
#include "platform/input/key_typist.h"
#include "platform/machine/machine.h"

namespace frontend {

namespace {

using namespace std::chrono_literals;

// An Esc with nothing after it for this long was the Esc key, not the start of a sequence.
constexpr auto kEscTimeout = 25ms;
// Modifiers stay down this long after their key when no other key comes.
constexpr auto kModifierHold = 500ms;
// A program that polls for keys makes the terminal be looked at no more often than this.
constexpr auto kReadGap = 1ms;
// Keys decoded ahead of the program; the bytes after them wait undecoded, so that a
// paste of any length loses nothing.
constexpr size_t kMostWaitingKeys = 4096;
// Undecoded bytes held at most: beyond this the terminal's own buffer holds the rest
// (and holds up whoever writes to it).
constexpr size_t kMostWaitingBytes = size_t(16) << 20;
constexpr size_t kBreaksToQuit = 3;
constexpr auto kQuitWindow = 1s;

const char* colorterm() {
  const char* value = std::getenv("COLORTERM");
  return value ? value : "";
}

}  // namespace

TerminalFrontend::TerminalFrontend(TerminalSession& session)
    : session_(session),
      renderer_(session.strings(), choose_colour_depth(session.strings().colours, session.strings().rgb, colorterm()),
                session.utf8()) {
  decoder_settings_.backspace_sends_ctrl_h = session.strings().backspace_key == "\x08";
}

void TerminalFrontend::present(pc::Machine& machine) {
  ring_bells(machine.video().bios().bells());
  if (session_.take_redraw_request()) {
    renderer_.invalidate();
    mouse_.forget_terminal();
  }
  if (session_.writing()) return;
  const pc::TextScreen screen = machine.video().text_screen();
  std::string frame = mouse_.switch_reports(machine) +
                      (!screen.text_mode && renderer_.shows_pictures()
                           ? renderer_.render_picture(machine.video().picture(), session_.columns(), session_.rows())
                           : renderer_.render(screen, session_.columns(), session_.rows()));
  if (!frame.empty()) session_.write(std::move(frame));
}

void TerminalFrontend::ring_bells(uint64_t rung) {
  // Bells rung close together are one to the terminal anyway.
  if (rung == bells_rung_ || session_.writing()) return;
  bells_rung_ = rung;
  session_.write("\a");
}

void TerminalFrontend::read_input() {
  const Clock::time_point now = Clock::now();
  if (!input_closed_ && now - last_read_ >= kReadGap) {
    last_read_ = now;
    char buffer[4096];
    for (int reads = 0; reads < 16 && undecoded_.size() < kMostWaitingBytes; ++reads) {
      pollfd ready{session_.input_fd(), POLLIN, 0};
      if (poll(&ready, 1, 0) <= 0) break;
      const ssize_t count = ::read(session_.input_fd(), buffer, sizeof buffer);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) {  // the terminal hung up
        input_closed_ = true;
        break;
      }
      undecoded_.append(buffer, size_t(count));
      mouse_.take_reports(undecoded_);
      last_byte_ = now;
    }
  }
  if (undecoded_.empty()) return;
  decode(false);
  if (!undecoded_.empty() && (input_closed_ || now - last_byte_ >= kEscTimeout)) decode(true);
}

void TerminalFrontend::decode(bool quiet) {
  // Bytes go to the decoder a part at a time, so that keys_ grows by at most a part
  // beyond its bound.
  constexpr size_t kPart = 4096;
  for (;;) {
    if (keys_.size() >= kMostWaitingKeys) {
      // A Ctrl-Break (1Ch, in no sequence) further on drops every key before it anyway;
      // the Ctrl-Breaks before it stay, to be counted.
      const size_t brk = undecoded_.find('\x1C');
      if (brk == std::string::npos) return;
      std::erase_if(keys_, [](const TerminalInput& key) { return !std::holds_alternative<BreakKey>(key); });
      undecoded_.erase(0, brk);
    }
    const std::string_view part = std::string_view(undecoded_).substr(0, kPart);
    // A sequence cut off by the part's end is no broken one.
    DecodedInput decoded = decode_terminal_input(part, quiet && part.size() == undecoded_.size(), decoder_settings_);
    // A whole part that is still one sequence is broken.
    if (decoded.consumed == 0 && part.size() == kPart) decoded = decode_terminal_input(part, true, decoder_settings_);
    undecoded_.erase(0, decoded.consumed);
    keys_.insert(keys_.end(), decoded.keys.begin(), decoded.keys.end());
    if (decoded.consumed == 0 || undecoded_.empty()) return;
  }
}

bool TerminalFrontend::feed_input(pc::Machine& machine) {
  read_input();
  mouse_.feed(machine, renderer_.shown_columns(), renderer_.shown_rows());
  pc::KeyTypist& typist = machine.key_typist();
  const Clock::time_point now = Clock::now();
  // Ctrl-Break goes at once; the keys typed before it are dropped, as the BIOS drops
  // what its buffer holds.
  for (;;) {
    const auto brk = std::find_if(keys_.begin(), keys_.end(),
                                  [](const TerminalInput& key) { return std::holds_alternative<BreakKey>(key); });
    if (brk == keys_.end()) break;
    keys_.erase(keys_.begin(), brk + 1);
    typist.press_ctrl_break();
    modifiers_held_ = false;
    std::erase_if(breaks_, [now](Clock::time_point at) { return now - at > kQuitWindow; });
    breaks_.push_back(now);
    if (breaks_.size() >= kBreaksToQuit) {
      quit_requested_ = true;
      machine.stop();
    }
  }
  // As many keys go as the BIOS buffer has room for, counting those on their way.
  if (!keys_.empty() && typist.has_room_for_key()) {
    do {
      const TerminalKey key = std::get<TerminalKey>(keys_.front());
      keys_.pop_front();
      typist.press_key_holding(key.bios_key_word, key.modifiers);
      modifiers_held_ = key.modifiers != 0;
    } while (!keys_.empty() && typist.has_room_for_key());
    last_key_ = now;
  } else if (modifiers_held_ && keys_.empty() && now - last_key_ >= kModifierHold) {
    typist.release_modifiers();
    modifiers_held_ = false;
  }
  return !input_closed_ || !keys_.empty() || !undecoded_.empty();
}

void TerminalFrontend::idle_until(Clock::time_point deadline) {
  if (input_closed_) {
    std::this_thread::sleep_until(deadline);
    return;
  }
  // Wake in time to decide about a lone Esc.
  if (!undecoded_.empty() && keys_.size() < kMostWaitingKeys) deadline = std::min(deadline, last_byte_ + kEscTimeout);
  const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
  if (wait <= 0ns) return;
  const auto capped = std::min<std::chrono::nanoseconds>(wait, 1s);
  const timespec timeout{time_t(capped.count() / 1'000'000'000), long(capped.count() % 1'000'000'000)};
  pollfd ready{session_.input_fd(), POLLIN, 0};
  // A signal (a resize) ends the wait early too.
  if (ppoll(&ready, 1, &timeout, nullptr) > 0) last_read_ = {};  // read it at once
}

}  // namespace frontend
