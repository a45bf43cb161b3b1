// The front end of headless runs: no terminal, keys from a script, the screen written
// to files when the run ends.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/headless/key_script.h"
#include "platform/machine/frontend.h"

namespace frontend {

// Moves the PC's mouse to a script's {mouse} event, when the PC has one.
void feed_mouse(pc::Machine& machine, const MouseAt& at);

class HeadlessFrontend final : public pc::Frontend {
 public:
  explicit HeadlessFrontend(std::vector<KeyEvent> script) : script_(std::move(script)) {}

  void present(pc::Machine&) override {}
  // Types the next key once the program has taken the previous one; a wait starts
  // then too, and holds the keys after it for that much machine time.
  bool feed_input(pc::Machine& machine) override;
  // Nothing can arrive from outside: sleeps until the deadline.
  void idle_until(std::chrono::steady_clock::time_point deadline) override;

 private:
  std::vector<KeyEvent> script_;
  size_t next_ = 0;
  std::optional<uint64_t> wait_end_;  // machine time the current wait ends
};

}  // namespace frontend
