#include "frontend/headless/headless_frontend.h"

#include <thread>

#include "platform/devices/video/video.h"
#include "platform/input/key_typist.h"
#include "platform/machine/machine.h"
#include "platform/mouse/mouse_driver.h"

namespace frontend {

void feed_mouse(pc::Machine& machine, const MouseAt& at) {
  pc::MouseDriver* mouse = machine.mouse();
  if (!mouse) return;
  const pc::ScreenPicture picture = machine.video().picture();
  mouse->move_to(at.x, at.y, picture.width, picture.height);
  mouse->set_buttons(at.buttons);
}

bool HeadlessFrontend::feed_input(pc::Machine& machine) {
  pc::KeyTypist& typist = machine.key_typist();
  while (next_ < script_.size()) {
    if (!wait_end_ && !typist.ready_for_key()) return true;
    const KeyEvent& event = script_[next_];
    if (const Wait* wait = std::get_if<Wait>(&event)) {
      if (!wait_end_) wait_end_ = machine.now() + uint64_t(wait->milliseconds) * pc::Machine::kPitHz / 1000;
      if (machine.now() < *wait_end_) return true;
      wait_end_.reset();
      ++next_;
      continue;
    }
    if (const MouseAt* at = std::get_if<MouseAt>(&event)) {
      feed_mouse(machine, *at);
      ++next_;
      continue;
    }
    if (const KeyPress* key = std::get_if<KeyPress>(&event))
      typist.press_key(key->bios_key_word);
    else
      typist.press_ctrl_break();
    ++next_;
    break;
  }
  return next_ < script_.size();
}

void HeadlessFrontend::idle_until(std::chrono::steady_clock::time_point deadline) {
  std::this_thread::sleep_until(deadline);
}

}  // namespace frontend
