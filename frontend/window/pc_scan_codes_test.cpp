#include "frontend/window/pc_scan_codes.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(PcScanCodes, HostKeysByPlaceOnThePcsKeyboard) {
  struct Case {
    SDL_Scancode scancode;
    std::optional<PcKey> key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, PcKey{0x1E, false}},
      {SDL_SCANCODE_Z, PcKey{0x2C, false}},
      {SDL_SCANCODE_Q, PcKey{0x10, false}},
      {SDL_SCANCODE_1, PcKey{0x02, false}},
      {SDL_SCANCODE_0, PcKey{0x0B, false}},
      {SDL_SCANCODE_F1, PcKey{0x3B, false}},
      {SDL_SCANCODE_F10, PcKey{0x44, false}},
      {SDL_SCANCODE_F11, PcKey{0x57, false}},
      {SDL_SCANCODE_F12, PcKey{0x58, false}},
      {SDL_SCANCODE_GRAVE, PcKey{0x29, false}},
      {SDL_SCANCODE_NONUSBACKSLASH, PcKey{0x56, false}},
      // The keypad's own codes; the grey keys' are the same after E0h.
      {SDL_SCANCODE_KP_7, PcKey{0x47, false}},
      {SDL_SCANCODE_HOME, PcKey{0x47, true}},
      {SDL_SCANCODE_KP_PERIOD, PcKey{0x53, false}},
      {SDL_SCANCODE_DELETE, PcKey{0x53, true}},
      {SDL_SCANCODE_KP_ENTER, PcKey{0x1C, true}},
      {SDL_SCANCODE_KP_DIVIDE, PcKey{0x35, true}},
      {SDL_SCANCODE_KP_MULTIPLY, PcKey{0x37, false}},
      {SDL_SCANCODE_NUMLOCKCLEAR, PcKey{0x45, false}},
      {SDL_SCANCODE_RCTRL, PcKey{0x1D, true}},
      {SDL_SCANCODE_RALT, PcKey{0x38, true}},
      {SDL_SCANCODE_RSHIFT, PcKey{0x36, false}},
      {SDL_SCANCODE_LGUI, std::nullopt},
      {SDL_SCANCODE_PAUSE, std::nullopt},
      {SDL_SCANCODE_PRINTSCREEN, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(pc_key(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}

TEST(PcScanCodes, TypingKeysAndTheUsKeysOfLettersAndDigits) {
  for (const SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_0, SDL_SCANCODE_SPACE, SDL_SCANCODE_SLASH,
                                 SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_NONUSHASH})
    EXPECT_TRUE(is_typing_key(key)) << SDL_GetScancodeName(key);
  for (const SDL_Scancode key : {SDL_SCANCODE_RETURN, SDL_SCANCODE_TAB, SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_KP_1,
                                 SDL_SCANCODE_F1, SDL_SCANCODE_LSHIFT})
    EXPECT_FALSE(is_typing_key(key)) << SDL_GetScancodeName(key);
  EXPECT_EQ(us_key_of('q'), (PcKey{0x10, false}));
  EXPECT_EQ(us_key_of('0'), (PcKey{0x0B, false}));
  EXPECT_EQ(us_key_of('9'), (PcKey{0x0A, false}));
  EXPECT_EQ(us_key_of('-'), std::nullopt);
  EXPECT_EQ(us_key_of('A'), std::nullopt);
}

}  // namespace
}  // namespace frontend
