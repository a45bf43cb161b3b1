/*
 * Turns SDL's joystick events into stick settings on the machine's game port. Events for devices
 * added or removed fill and empty the two slots, and a slot's index is also the stick's number on
 * the port. Axis and button events serve only as a signal: the stick's whole state is then read
 * afresh from SDL, so a controller reported by both its joystick and its controller events does no
 * harm.
 */
#include "frontend/window/window_joystick.h"

#include <algorithm>

#include "platform/machine/machine.h"

namespace frontend {

pc::GamePort::Stick stick_from_host(int16_t x, int16_t y, bool button1, bool button2) {
  // Dividing by 32767 makes the positive end exactly 1; -32768 would come out just below -1, so it
  // is clamped to -1.
  auto position = [](int16_t v) { return std::max(-1.0, v / 32767.0); };
  return {.x = position(x), .y = position(y), .buttons = uint8_t((button1 ? 1 : 0) | (button2 ? 2 : 0))};
}

WindowJoysticks::WindowJoysticks() { started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

WindowJoysticks::~WindowJoysticks() {
  // SDL_Quit may have closed everything already.
  if (!started_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (Plugged& plugged : slots_) {
    // The controller owns its joystick, so closing the controller is enough; only a joystick
    // opened by itself is closed directly.
    if (plugged.controller)
      SDL_GameControllerClose(plugged.controller);
    else if (plugged.joystick)
      SDL_JoystickClose(plugged.joystick);
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowJoysticks::handle(const SDL_Event& event, pc::Machine& machine) {
  if (!started_) return;
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
      // Here `which` is a device index, while in the other events it is an instance ID, which
      // stays the same as devices come and go.
      plug_in(event.jdevice.which, machine);
      break;
    case SDL_JOYDEVICEREMOVED:
      pull_out(event.jdevice.which, machine);
      break;
    case SDL_JOYAXISMOTION:
      update(event.jaxis.which, machine);
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      update(event.jbutton.which, machine);
      break;
    case SDL_CONTROLLERAXISMOTION:
      update(event.caxis.which, machine);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      update(event.cbutton.which, machine);
      break;
    default:
      break;
  }
}

int WindowJoysticks::slot_of(SDL_JoystickID id) const {
  for (int i = 0; i < 2; ++i) {
    if (slots_[i].joystick && SDL_JoystickInstanceID(slots_[i].joystick) == id) return i;
  }
  return -1;
}

void WindowJoysticks::plug_in(int device_index, pc::Machine& machine) {
  const auto free = std::find_if(slots_.begin(), slots_.end(), [](const Plugged& p) { return !p.joystick; });
  // A device already in a slot must not take the second one too.
  if (free == slots_.end() || slot_of(SDL_JoystickGetDeviceInstanceID(device_index)) >= 0) return;
  Plugged plugged;
  if (SDL_IsGameController(device_index)) {
    plugged.controller = SDL_GameControllerOpen(device_index);
    if (plugged.controller) plugged.joystick = SDL_GameControllerGetJoystick(plugged.controller);
  } else {
    plugged.joystick = SDL_JoystickOpen(device_index);
  }
  if (!plugged.joystick) return;
  *free = plugged;
  // Sets the stick at once, so the PC sees it before it is first moved. The slot must be filled by
  // now, as update() looks the device up by its ID.
  update(SDL_JoystickInstanceID(plugged.joystick), machine);
}

void WindowJoysticks::pull_out(SDL_JoystickID id, pc::Machine& machine) {
  const int slot = slot_of(id);
  if (slot < 0) return;
  if (slots_[slot].controller)
    SDL_GameControllerClose(slots_[slot].controller);
  else
    SDL_JoystickClose(slots_[slot].joystick);
  slots_[slot] = {};
  // An empty stick, unlike a centred one, means that none is plugged in.
  machine.game_port().set_stick(slot, std::nullopt);
}

void WindowJoysticks::update(SDL_JoystickID id, pc::Machine& machine) {
  const int slot = slot_of(id);
  if (slot < 0) return;
  if (SDL_GameController* c = slots_[slot].controller) {
    machine.game_port().set_stick(slot, stick_from_host(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                                                        SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY),
                                                        SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A),
                                                        SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_B)));
  } else {
    SDL_Joystick* j = slots_[slot].joystick;
    machine.game_port().set_stick(slot, stick_from_host(SDL_JoystickGetAxis(j, 0), SDL_JoystickGetAxis(j, 1),
                                                        SDL_JoystickGetButton(j, 0), SDL_JoystickGetButton(j, 1)));
  }
}

}  // namespace frontend
