// The line editor and the key routines in the test image tests/runtime/KEYBOARD.ASM,
// with the keys typed by a key script of the emulated PC and, as in other DOS
// machines, by the image itself into the BIOS keyboard buffer: both must leave the
// screen written out here.
#include <gtest/gtest.h>

#include <string>

#include "runtime/testing/console_test_image.h"
#include "runtime/testing/image_run.h"

namespace torvik::runtime::console_test {
namespace {

// The keys the image types itself, in the same order.
constexpr const char* kKeyScript =
    "ab{Right}c{Enter}"
    "hello you{Ctrl-X}bye{Enter}"
    "{Ctrl-X}abc{Left}{Left}d{Enter}"
    "{Up}{Home}x{Enter}"
    "1234567{Enter}"
    "abcd{Backspace}{Backspace}{Backspace}{Enter}"
    "abcd{Enter}"
    "wxyz{Enter}"
    "Al{Enter}"
    "xy{Ctrl-C}"
    "{F1}{Enter}"
    "{F2}z{F3}"
    "{wait 100}{F5}"  // after INKEY$ has found no key
    "a, b{Enter}"
    "elements{Enter}"
    "{F1}{Enter}";

TEST(Keyboard, LineEditorKeyTextsAndInput) {
  const std::string expected = screen({
      "ab c",              // Right types a blank
      "[ab c] 4",
      "bye",               // Ctrl-X rubbed out "hello you" on the screen too
      " [bye] 3",
      "ad [ad] 2",         // Ctrl-X on an empty line: nothing; Left rubs out
      "╚╟x [╚╟x] 3",       // Up and Home: scan codes with bit 7 (C8h, C7h)
      "12345 2 [12345] 5", // the full line refused 6 and 7: two bells
      std::string(77, ' ') + "a",  // b, c and the wrapped d rubbed out
      " [a] 1",
      "? abc",             // INPUT ! with & 3 ends at the third character
      "[abc] 3",
      "d [d] 1",
      "? wxyz",            // the modifiers lasted one INPUT
      "[wxyz] 4",
      "Name: Al|",         // INPUT ; keeps the cursor behind the text
      "? xy",              // Ctrl-C: an empty line, carry set
      "carry [] 0",
      "LIST [LIST] 4",     // F1's handler typed its text
      "zRUN [zRUN] 4",     // F2's empty text typed nothing; F3's CR ended the line
      " 0  2  0  63",      // INKEY$: nothing yet, then F5 without a handler: 0, 63
      "Say: a, b",         // LINE INPUT with its own prompt into a string variable
      "a, b 0",            // and the accumulator emptied
      "? elements",        // into an array element, cut to its 7 characters
      "element",
      "╗ [╗] 1",           // keyDispatchSwitch 0: F1 comes as its scan code + 80h
  });
  for (bool from_script : {true, false}) {
    SCOPED_TRACE(from_script ? "keys from a key script" : "keys typed by the image");
    ImageRunOptions options;
    if (from_script) options.keys = kKeyScript;
    ImageRun run(test_image("KEYBOARD", 0, from_script), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.screen_text(), expected);
  }
}

}  // namespace
}  // namespace torvik::runtime::console_test
