// The front end of --window: the PC's screen in an SDL window (window_picture.h says
// how it is scaled) and the host's keys as the PC's keyboard sends them
// (window_keyboard.h), the host's game controllers as the game port's joysticks
// (window_joystick.h), the host's mouse as the PC's (window_mouse.h), its middle button
// also as a light pen (window_light_pen.h).
// Host keys: Ctrl+Alt+F switches between the window and the full screen, Ctrl+Alt+S
// writes the screen's picture to the next free SCREEN000.PNG in drive C's folder.
// Closing the window ends the run. The speaker plays through the host's audio device
// (window_sound.h), where there is one.
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frontend/window/window_joystick.h"
#include "frontend/window/window_keyboard.h"
#include "frontend/window/window_light_pen.h"
#include "frontend/window/window_mouse.h"
#include "frontend/window/window_picture.h"
#include "frontend/window/window_sound.h"
#include "frontend/window/x11_window_loss.h"
#include "platform/devices/video/screen_picture.h"
#include "platform/machine/frontend.h"

namespace frontend {

class WindowFrontend final : public pc::Frontend {
 public:
  struct Settings {
    bool square_pixels = false;
    std::filesystem::path screenshot_folder;
  };
  // Opens the window (shown once the first picture is drawn); nothing, with a line for
  // the user in `error`, where no display can be had.
  static std::unique_ptr<WindowFrontend> open(const Settings& settings, std::string& error);
  ~WindowFrontend() override;
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  // Draws the screen's picture when it or the window changed; the picture is made only
  // when what it is made from changed.
  void present(pc::Machine& machine) override;
  // Takes the window's events and sends the keys waiting while the keyboard has room.
  bool feed_input(pc::Machine& machine) override;
  // Waits for an event until the deadline.
  void idle_until(std::chrono::steady_clock::time_point deadline) override;

  // What plays the speaker's samples; nothing without an audio device.
  pc::SoundSink* sound() { return sound_.get(); }
  // The user closed the window.
  bool quit_requested() const { return quit_requested_; }

 private:
  WindowFrontend(const Settings& settings, SDL_Window* window, SDL_Renderer* renderer);
  void handle(const SDL_Event& event, pc::Machine& machine);
  void end_run(pc::Machine& machine);
  // Acts on Ctrl+Alt+F and Ctrl+Alt+S; false for the other keys.
  bool host_key(const SDL_KeyboardEvent& key, pc::Machine& machine);
  void take_screenshot(pc::Machine& machine);
  void draw();
  // Where the picture lies in the window, in the pointer's coordinates.
  PicturePlace pointer_place() const;

  Settings settings_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0, texture_height_ = 0;
  X11WindowLoss loss_;  // a window destroyed from outside ends the run as a closed one
  std::unique_ptr<WindowSound> sound_;
  WindowKeyboard keyboard_;
  WindowJoysticks joysticks_;
  WindowLightPen light_pen_;
  WindowMouse mouse_;
  std::set<SDL_Scancode> host_keys_down_;  // their key-ups are the host's too
  pc::ScreenPicture shown_;                // the picture last drawn
  std::vector<uint8_t> shown_inputs_;      // what it was made from (Video::picture_inputs)
  std::vector<uint8_t> inputs_;
  std::vector<uint32_t> scaled_;
  bool shown_once_ = false;
  bool redraw_ = true;
  bool quit_requested_ = false;
  bool window_lost_ = false;  // destroyed from outside
};

}  // namespace frontend
