#include "frontend/window/window_frontend.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "frontend/png_file.h"
#include "frontend/window/screenshot_name.h"
#include "frontend/window/window_picture.h"
#include "platform/bios/bios_data_area.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/video/video.h"
#include "platform/machine/machine.h"

namespace frontend {

namespace {

constexpr const char* kTitle = "Torvik-PC";
// The window first shows the picture at the smallest whole scale at least this wide.
constexpr int kFirstWidth = 640;

}  // namespace

std::unique_ptr<WindowFrontend> WindowFrontend::open(const Settings& settings, std::string& error) {
  // Signals keep their meaning for torvik; SDL would turn them into a closed window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Without a display SDL would draw where nobody sees it: only the displays are tried,
  // unless the user names SDL's driver.
  if (!std::getenv("SDL_VIDEODRIVER")) {
    std::string drivers;
    if (std::getenv("DISPLAY")) drivers += "x11,";
    if (std::getenv("WAYLAND_DISPLAY")) drivers += "wayland,";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, (drivers + "KMSDRM").c_str());
  }
  X11WindowLoss::keep_errors_from_ending_torvik();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("--window: no display to open a window on (SDL: ") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 540,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = std::string("--window: the window cannot be opened (") + SDL_GetError() + ")";
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_StartTextInput();
  std::unique_ptr<WindowFrontend> frontend(new WindowFrontend(settings, window, renderer));
  // Without sound the window runs all the same.
  std::string sound_error;
  frontend->sound_ = WindowSound::open(sound_error);
  if (!frontend->sound_) std::cerr << "torvik: " << sound_error << "\n" << std::flush;
  return frontend;
}

WindowFrontend::WindowFrontend(const Settings& settings, SDL_Window* window, SDL_Renderer* renderer)
    : settings_(settings), window_(window), renderer_(renderer), loss_(window) {}

WindowFrontend::~WindowFrontend() {
  sound_.reset();
  // SDL would wait for ever for the lost window to be unmapped: it is left to the end of
  // the process.
  if (window_lost_) return;
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void WindowFrontend::present(pc::Machine& machine) {
  // Nothing shows of a minimized window: the picture is not even made.
  if (shown_once_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) return;
  machine.video().picture_inputs(inputs_);
  if (shown_once_ && !redraw_ && inputs_ == shown_inputs_) return;
  pc::ScreenPicture picture = machine.video().picture();
  if (picture.width <= 0 || picture.height <= 0) return;
  shown_inputs_.swap(inputs_);
  if (!shown_once_) {
    // The first picture sizes the window, within the desktop.
    int scale = std::max(1, (kFirstWidth + picture.width - 1) / picture.width);
    SDL_Rect desktop{0, 0, 0, 0};
    const bool bounded = SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop) == 0;
    PicturePlace size = scaled_size(picture.width, picture.height, scale, settings_.square_pixels);
    while (bounded && scale > 1 && (size.width > desktop.w || size.height > desktop.h))
      size = scaled_size(picture.width, picture.height, --scale, settings_.square_pixels);
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(window_);
    shown_once_ = true;
    redraw_ = true;
  }
  if (!redraw_ && picture.width == shown_.width && picture.height == shown_.height && picture.pixels == shown_.pixels)
    return;
  shown_ = std::move(picture);
  draw();
}

void WindowFrontend::draw() {
  redraw_ = false;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  const PicturePlace place = place_picture(shown_.width, shown_.height, width, height, settings_.square_pixels);
  if (place.width <= 0 || place.height <= 0) return;
  if (!texture_ || texture_width_ != place.width || texture_height_ != place.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    // RGB888 is 0x00RRGGBB in a 32-bit word, as the picture's pixels are.
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, place.width, place.height);
    texture_width_ = place.width;
    texture_height_ = place.height;
    if (!texture_) return;
  }
  scale_picture(shown_, place.width, place.height, scaled_);
  SDL_UpdateTexture(texture_, nullptr, scaled_.data(), place.width * int(sizeof(uint32_t)));
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

PicturePlace WindowFrontend::pointer_place() const {
  int width = 0, height = 0, points_width = 0, points_height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return {};
  SDL_GetWindowSize(window_, &points_width, &points_height);
  const PicturePlace place = place_picture(shown_.width, shown_.height, width, height, settings_.square_pixels);
  // The renderer counts the display's pixels, the pointer the window's points.
  return {.x = place.x * points_width / width,
          .y = place.y * points_height / height,
          .width = place.width * points_width / width,
          .height = place.height * points_height / height};
}

bool WindowFrontend::feed_input(pc::Machine& machine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, machine);
  if (loss_.lost() && !window_lost_) {
    window_lost_ = true;
    end_run(machine);
  }
  keyboard_.end_of_events();
  // In order, each while the keyboard has room for all its codes.
  pc::Keyboard& keyboard = machine.keyboard();
  std::deque<WindowKeyboard::Output>& waiting = keyboard_.output();
  while (!waiting.empty()) {
    const WindowKeyboard::Output& output = waiting.front();
    if (output.codes.empty()) {
      keyboard.send_key_word(output.key_word);
    } else {
      if (!keyboard.has_room_for(output.codes.size())) break;
      keyboard.send_scan_codes(output.codes);
    }
    waiting.pop_front();
  }
  return true;
}

void WindowFrontend::handle(const SDL_Event& event, pc::Machine& machine) {
  switch (event.type) {
    case SDL_QUIT:
      end_run(machine);
      break;
    case SDL_SYSWMEVENT:
      if (loss_.destroyed_by(event)) {
        window_lost_ = true;
        end_run(machine);
      }
      break;
    case SDL_KEYDOWN:
      if (!host_key(event.key, machine)) keyboard_.key_down(event.key.keysym, event.key.repeat != 0);
      break;
    case SDL_KEYUP:
      if (host_keys_down_.erase(event.key.keysym.scancode) == 0) keyboard_.key_up(event.key.keysym);
      break;
    case SDL_TEXTINPUT: {
      const uint8_t locks = pc::bda::read8(machine.memory(), pc::bda::kShiftFlags) &
                            (pc::bda::shift::kCapsLock | pc::bda::shift::kNumLock);
      keyboard_.text(event.text.text, locks);
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keyboard_.release_all();
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) end_run(machine);
      redraw_ = true;
      break;
    default:
      joysticks_.handle(event, machine);
      if (WindowLightPen::concerns(event)) {
        const PicturePlace place = pointer_place();
        light_pen_.handle(event, place, machine);
        mouse_.handle(event, place, machine);
      }
      break;
  }
}

void WindowFrontend::end_run(pc::Machine& machine) {
  quit_requested_ = true;
  machine.stop();
}

bool WindowFrontend::host_key(const SDL_KeyboardEvent& key, pc::Machine& machine) {
  const SDL_Keycode letter = key.keysym.sym;
  if (!(key.keysym.mod & KMOD_CTRL) || !(key.keysym.mod & KMOD_ALT) || (letter != SDLK_f && letter != SDLK_s))
    return false;
  host_keys_down_.insert(key.keysym.scancode);
  if (key.repeat) return true;
  if (letter == SDLK_f) {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw_ = true;
  } else {
    take_screenshot(machine);
  }
  return true;
}

void WindowFrontend::take_screenshot(pc::Machine& machine) {
  // The outcome shows in the title until the next one.
  const std::optional<std::filesystem::path> path = next_screenshot_path(settings_.screenshot_folder);
  std::string outcome = "every name from SCREEN000.PNG to SCREEN999.PNG is taken";
  if (path) {
    const std::string error = write_png(*path, machine.video().picture());
    outcome = error.empty() ? path->filename().string() + " written" : error;
  }
  SDL_SetWindowTitle(window_, (std::string(kTitle) + " - " + outcome).c_str());
}

void WindowFrontend::idle_until(std::chrono::steady_clock::time_point deadline) {
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (wait.count() <= 0) return;
  SDL_WaitEventTimeout(nullptr, int(std::min<int64_t>(wait.count(), 1000)));
}

}  // namespace frontend
