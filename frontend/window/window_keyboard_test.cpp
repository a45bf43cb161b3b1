#include "frontend/window/window_keyboard.h"

#include <gtest/gtest.h>

#include "platform/bios/bios_data_area.h"

namespace frontend {
namespace {

using Codes = std::vector<uint8_t>;
constexpr uint8_t kCapsLock = pc::bda::shift::kCapsLock;

SDL_Keysym key(SDL_Scancode scancode, SDL_Keycode keycode = SDLK_UNKNOWN) {
  SDL_Keysym keysym{};
  keysym.scancode = scancode;
  keysym.sym = keycode;
  return keysym;
}

class WindowKeyboardTest : public ::testing::Test {
 protected:
  void down(SDL_Scancode scancode, SDL_Keycode keycode = SDLK_UNKNOWN) {
    keyboard_.key_down(key(scancode, keycode), false);
  }
  void up(SDL_Scancode scancode) { keyboard_.key_up(key(scancode)); }
  // A key of the layout that gives this text, pressed and let go.
  void type(SDL_Scancode scancode, SDL_Keycode keycode, const char* text, uint8_t locks = 0) {
    down(scancode, keycode);
    keyboard_.text(text, locks);
    keyboard_.end_of_events();
    up(scancode);
  }
  // The scan codes sent since the last call, one after the other.
  Codes sent() {
    Codes codes;
    for (const WindowKeyboard::Output& output : keyboard_.output()) {
      EXPECT_FALSE(output.codes.empty()) << "a key word " << std::hex << output.key_word;
      codes.insert(codes.end(), output.codes.begin(), output.codes.end());
    }
    keyboard_.output().clear();
    return codes;
  }

  WindowKeyboard keyboard_;
};

TEST_F(WindowKeyboardTest, KeysThatTypeNoCharacterAsTheirMakeAndBreakCodes) {
  down(SDL_SCANCODE_LSHIFT);
  up(SDL_SCANCODE_LSHIFT);
  down(SDL_SCANCODE_RCTRL);
  up(SDL_SCANCODE_RCTRL);
  down(SDL_SCANCODE_LALT);
  up(SDL_SCANCODE_LALT);
  EXPECT_EQ(sent(), (Codes{0x2A, 0xAA, 0xE0, 0x1D, 0xE0, 0x9D, 0x38, 0xB8}));
  // The keypad's 7 is the keypad's, whatever character the host's Num Lock gives it.
  down(SDL_SCANCODE_KP_7, SDLK_KP_7);
  keyboard_.text("7", 0);
  up(SDL_SCANCODE_KP_7);
  down(SDL_SCANCODE_HOME);
  up(SDL_SCANCODE_HOME);
  down(SDL_SCANCODE_KP_ENTER);
  up(SDL_SCANCODE_KP_ENTER);
  EXPECT_EQ(sent(), (Codes{0x47, 0xC7, 0xE0, 0x47, 0xE0, 0xC7, 0xE0, 0x1C, 0xE0, 0x9C}));
  // Held down, a key repeats its make code; it comes up once.
  down(SDL_SCANCODE_F1);
  keyboard_.key_down(key(SDL_SCANCODE_F1), true);
  up(SDL_SCANCODE_F1);
  EXPECT_EQ(sent(), (Codes{0x3B, 0x3B, 0xBB}));
}

TEST_F(WindowKeyboardTest, PauseBreakPrintScreenAndSysRq) {
  down(SDL_SCANCODE_PAUSE);
  keyboard_.key_down(key(SDL_SCANCODE_PAUSE), true);
  up(SDL_SCANCODE_PAUSE);
  EXPECT_EQ(sent(), (Codes{0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}));
  down(SDL_SCANCODE_LCTRL);
  down(SDL_SCANCODE_PAUSE);
  up(SDL_SCANCODE_PAUSE);
  up(SDL_SCANCODE_LCTRL);
  EXPECT_EQ(sent(), (Codes{0x1D, 0xE0, 0x46, 0xE0, 0xC6, 0x9D}));
  down(SDL_SCANCODE_PRINTSCREEN);
  up(SDL_SCANCODE_PRINTSCREEN);
  EXPECT_EQ(sent(), (Codes{0xE0, 0x2A, 0xE0, 0x37, 0xE0, 0xB7, 0xE0, 0xAA}));
  down(SDL_SCANCODE_RSHIFT);
  down(SDL_SCANCODE_PRINTSCREEN);
  up(SDL_SCANCODE_PRINTSCREEN);
  up(SDL_SCANCODE_RSHIFT);
  EXPECT_EQ(sent(), (Codes{0x36, 0xE0, 0x37, 0xE0, 0xB7, 0xB6}));
  down(SDL_SCANCODE_LALT);
  down(SDL_SCANCODE_PRINTSCREEN);
  up(SDL_SCANCODE_PRINTSCREEN);
  up(SDL_SCANCODE_LALT);
  EXPECT_EQ(sent(), (Codes{0x38, 0x54, 0xD4, 0xB8}));
}

TEST_F(WindowKeyboardTest, OnAUsLayoutCharactersAreTheKeysThemselves) {
  type(SDL_SCANCODE_A, SDLK_a, "a");
  down(SDL_SCANCODE_LSHIFT);
  type(SDL_SCANCODE_A, SDLK_a, "A");
  type(SDL_SCANCODE_2, SDLK_2, "@");
  up(SDL_SCANCODE_LSHIFT);
  EXPECT_EQ(sent(), (Codes{0x1E, 0x9E, 0x2A, 0x1E, 0x9E, 0x03, 0x83, 0xAA}));
  // Caps Lock on in the PC as on the host.
  type(SDL_SCANCODE_A, SDLK_a, "A", kCapsLock);
  EXPECT_EQ(sent(), (Codes{0x1E, 0x9E}));
  // A repeating key repeats its make code.
  down(SDL_SCANCODE_B, SDLK_b);
  keyboard_.text("b", 0);
  keyboard_.key_down(key(SDL_SCANCODE_B, SDLK_b), true);
  keyboard_.text("b", 0);
  up(SDL_SCANCODE_B);
  EXPECT_EQ(sent(), (Codes{0x30, 0x30, 0xB0}));
}

TEST_F(WindowKeyboardTest, OtherLayoutsTypeWhatTheKeycapsSay) {
  // German: z where a US keyboard has y; Shift+7 is /, which needs no Shift on the PC.
  type(SDL_SCANCODE_Y, SDLK_z, "z");
  EXPECT_EQ(sent(), (Codes{0x2C, 0xAC}));
  down(SDL_SCANCODE_LSHIFT);
  type(SDL_SCANCODE_7, SDLK_7, "/");
  up(SDL_SCANCODE_LSHIFT);
  EXPECT_EQ(sent(), (Codes{0x2A, 0xAA, 0x35, 0xB5, 0x2A, 0xAA}));
  // + without Shift where the US ] is: Shift+= on the PC.
  type(SDL_SCANCODE_RIGHTBRACKET, SDLK_PLUS, "+");
  EXPECT_EQ(sent(), (Codes{0x2A, 0x0D, 0x8D, 0xAA}));
  // The host's Caps Lock on and the PC's off: the capital needs Shift.
  type(SDL_SCANCODE_A, SDLK_a, "A");
  EXPECT_EQ(sent(), (Codes{0x2A, 0x1E, 0x9E, 0xAA}));
  // AltGr+Q is @: the right Alt is let go on the PC for it.
  down(SDL_SCANCODE_RALT);
  type(SDL_SCANCODE_Q, SDLK_q, "@");
  up(SDL_SCANCODE_RALT);
  EXPECT_EQ(sent(), (Codes{0xE0, 0x38, 0xE0, 0xB8, 0x2A, 0x03, 0x83, 0xAA}));
  // Ctrl with the key that carries A on a French keyboard is Ctrl-A.
  down(SDL_SCANCODE_LCTRL);
  down(SDL_SCANCODE_Q, SDLK_a);
  up(SDL_SCANCODE_Q);
  up(SDL_SCANCODE_LCTRL);
  EXPECT_EQ(sent(), (Codes{0x1D, 0x1E, 0x9E, 0x9D}));
}

TEST_F(WindowKeyboardTest, AltWithAKeyWithOrWithoutItsCharacter) {
  down(SDL_SCANCODE_LALT);
  type(SDL_SCANCODE_X, SDLK_x, "x");
  down(SDL_SCANCODE_X, SDLK_x);  // no text at all
  keyboard_.end_of_events();
  up(SDL_SCANCODE_X);
  up(SDL_SCANCODE_LALT);
  EXPECT_EQ(sent(), (Codes{0x38, 0x2D, 0xAD, 0x2D, 0xAD, 0xB8}));
  // The right Alt giving the key's own character is Alt too.
  down(SDL_SCANCODE_RALT);
  type(SDL_SCANCODE_X, SDLK_x, "x");
  up(SDL_SCANCODE_RALT);
  EXPECT_EQ(sent(), (Codes{0xE0, 0x38, 0x2D, 0xAD, 0xE0, 0xB8}));
}

TEST_F(WindowKeyboardTest, CharactersNoUsKeyTypesAreKeyWordsWithTheHostKeysScanCode) {
  // ß where the US - is; a dead key (no character) types nothing, and then ê.
  type(SDL_SCANCODE_MINUS, 0xDF, "ß");
  type(SDL_SCANCODE_GRAVE, SDLK_UNKNOWN, "");
  type(SDL_SCANCODE_E, SDLK_e, "ê");
  EXPECT_EQ(keyboard_.output(), (std::deque<WindowKeyboard::Output>{{{}, 0x0CE1}, {{}, 0x1288}}));
  keyboard_.output().clear();
  // More than one character at once: the rest are typed as well; ones code page 437 lacks are not.
  type(SDL_SCANCODE_A, SDLK_a, "ab€c");
  EXPECT_EQ(sent(), (Codes{0x1E, 0x30, 0xB0, 0x2E, 0xAE, 0x9E}));
}

TEST_F(WindowKeyboardTest, LosingTheKeyboardLetsGoOfEveryKey) {
  down(SDL_SCANCODE_LSHIFT);
  down(SDL_SCANCODE_RCTRL);
  sent();
  keyboard_.release_all();
  EXPECT_EQ(sent(), (Codes{0xAA, 0xE0, 0x9D}));
  up(SDL_SCANCODE_LSHIFT);
  EXPECT_EQ(sent(), Codes{});
}

}  // namespace
}  // namespace frontend
