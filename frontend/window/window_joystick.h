// The host's game controllers and joysticks as joysticks A and B of the PC's game port:
// the first two plugged in take A and B (a later one takes a place that comes free), and
// unplugging one pulls its stick out. A game controller gives its left stick and its A
// and B buttons; another joystick its first two axes and buttons. With none plugged in
// the PC has no joystick.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>

#include "platform/devices/game_port.h"

namespace pc {
class Machine;
}

namespace frontend {

// A host stick's axes (-32768..32767) and first two buttons as the game port's stick.
pc::GamePort::Stick stick_from_host(int16_t x, int16_t y, bool button1, bool button2);

class WindowJoysticks {
 public:
  // Starts SDL's game controller subsystem; without it there are no joysticks.
  WindowJoysticks();
  ~WindowJoysticks();
  WindowJoysticks(const WindowJoysticks&) = delete;
  WindowJoysticks& operator=(const WindowJoysticks&) = delete;

  // Takes the joystick and game controller events: devices plugged in and out, axes
  // moved, buttons. Other events are left alone.
  void handle(const SDL_Event& event, pc::Machine& machine);

 private:
  struct Plugged {
    SDL_Joystick* joystick = nullptr;          // the device
    SDL_GameController* controller = nullptr;  // and its controller view, when it is one
  };
  void plug_in(int device_index, pc::Machine& machine);
  void pull_out(SDL_JoystickID id, pc::Machine& machine);
  void update(SDL_JoystickID id, pc::Machine& machine);
  int slot_of(SDL_JoystickID id) const;

  bool started_ = false;
  std::array<Plugged, 2> slots_{};  // joystick A, B
};

}  // namespace frontend
