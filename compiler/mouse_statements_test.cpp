#include "compiler/mouse_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"
#include "compiler/testing/statement_test_program.h"
#include "platform/mouse/mouse_driver.h"

namespace torvik::compiler {
namespace {

using testing::LineCompiler;

// A% is at 05B4h, A! at 05B6h.
TEST(MouseStatements, CompileToTheirCalls) {
  const std::pair<std::string, std::string> cases[] = {
      {"A%=MOUSE(1)", "B8 01 00 MouseSlot A3 B4 05"},
      {"A%=MOUSE(A%)+1", "A1 B4 05 MouseSlot 40 A3 B4 05"},
      {"A!=MOUSE(3)", "B8 03 00 MouseSlot IntegerToFloat BF 00 00 StoreSingle"},
      {"MOUSE(4)", "B8 04 00 MouseStatement"},
      {"MOUSE(A%)", "A1 B4 05 MouseStatement"},
      {"CURSOR 2", "B8 02 00 CursorType"},
      {"CURSOR = A%", "A1 B4 05 CursorType"},
      {"DEF MOUSE 1", "B8 01 00 A2 47 03"},
      {"DEF MOUSE = A%", "A1 B4 05 A2 47 03"},
  };
  for (const auto& [text, expected] : cases) {
    LineCompiler compiler;
    const auto [actual, expected_bytes] = testing::compare_code(compiler, "A%=0:A!=0", text, expected);
    EXPECT_CODE(actual, expected_bytes) << text;
  }
}

TEST(MouseStatements, ErrorsReportTheirMessages) {
  const std::pair<std::string, std::string> cases[] = {
      {"MOUSE 4", "'(' Expected"}, {"A%=MOUSE 1", "'(' Expected"}, {"A%=MOUSE(1", "')' Expected"},
      {"DEF MOUSE", "Syntax"},     {"CURSOR", "Syntax"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

// What a program reads of a mouse the key script moves: the start-up's reset, then the
// positions in logical coordinates and the buttons.
std::string mouse_run(const std::vector<std::string>& lines, const std::string& script, bool* cursor_shown = nullptr) {
  const testing::CompiledProgram compiled = testing::compile(lines);
  EXPECT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  runtime::ImageRunOptions options;
  options.keys = script;
  runtime::ImageRun run(compiled.image(), options);
  EXPECT_TRUE(run.exited()) << run.result().message;
  if (cursor_shown) *cursor_shown = run.machine().mouse()->cursor_shown();
  return run.screen_line(0) + "|" + run.screen_line(1) + "|" + run.screen_line(2);
}

TEST(MouseStatements, ProgramsReadTheScriptedMouse) {
  const std::vector<std::string> reader = {
      "10 PRINT MOUSE(0); MOUSE(1); MOUSE(2); MOUSE(3)", "20 IF INKEY$ = \"\" THEN 20",
      "30 PRINT MOUSE(1); MOUSE(2); MOUSE(3)",           "40 IF INKEY$ = \"\" THEN 40",
      "50 PRINT MOUSE(1); MOUSE(2); MOUSE(3)",
  };
  // The VGA's text screen is 720 x 400 dots: the driver's 640 x 200 spread over them.
  // The start-up's reset centres the pointer; moves come after it.
  EXPECT_EQ(mouse_run(reader, "{wait 20}{mouse 719 399 L}a{wait 100}{mouse 0 2 RM}b"),
            "-1  512  384  0| 1022  764  1| 0  3  6");
  // Positions off the picture count as its edge.
  EXPECT_EQ(mouse_run({reader[1], reader[2]}, "{wait 20}{mouse 5000 5000}a"), " 1022  764  0||");
  // MODE 23 counts the driver's 320 x 200 pixels (mode 13h's picture is as large); MODE 7
  // (640 x 200) the driver's own. The readings are printed back in text mode.
  const auto in_mode = [](const std::string& mode) {
    return std::vector<std::string>{"5 MODE " + mode, "20 IF INKEY$ = \"\" THEN 20",
                                    "30 X% = MOUSE(1): Y% = MOUSE(2): B% = MOUSE(3): MODE 3: PRINT X%; Y%; B%"};
  };
  EXPECT_EQ(mouse_run(in_mode("23"), "{wait 20}{mouse 319 199}a"), " 1020  764  0||");
  EXPECT_EQ(mouse_run(in_mode("23"), "{wait 20}{mouse 160 100 M}a"), " 512  384  4||");
  EXPECT_EQ(mouse_run(in_mode("7"), "{wait 20}{mouse 5000 5000}a"), " 1022  764  0||");
}

TEST(MouseStatements, StatementsAndDevices) {
  bool shown = false;
  // MOUSE(4) in an expression reads nothing and shows nothing; as a statement it shows.
  EXPECT_EQ(mouse_run({"10 PRINT MOUSE(4); MOUSE(-1)"}, "", &shown), " 0  0||");
  EXPECT_FALSE(shown);
  mouse_run({"10 MOUSE(4): CURSOR 3"}, "", &shown);
  EXPECT_TRUE(shown);
  mouse_run({"10 MOUSE(4): MOUSE(5)"}, "", &shown);
  EXPECT_FALSE(shown);
  // A mode switch resets the mouse, which hides its cursor.
  mouse_run({"10 MOUSE(4): MODE 3"}, "", &shown);
  EXPECT_FALSE(shown);
  mouse_run({"10 MODE 23: MOUSE(4)"}, "", &shown);
  EXPECT_TRUE(shown);
  // Another device: the game port (none in this PC) and the light pen give 0; a device
  // that does not exist reads nothing, and the MOUSE statement leaves the mouse alone.
  EXPECT_EQ(mouse_run({"10 DEF MOUSE 1: PRINT MOUSE(1); MOUSE(2); MOUSE(3); MOUSE(0)",
                       "20 DEF MOUSE = 3: PRINT MOUSE(1); MOUSE(3)", "30 DEF MOUSE 7: PRINT MOUSE(3): MOUSE(4)"},
                      "{mouse 10 10 L}", &shown),
            " 0  0  0  0| 0  0| 0");
  EXPECT_FALSE(shown);
}

// A program that waits for a button waits like one that waits for a key: the script's
// press ends the wait, and once the script is used up the run ends instead of running on.
TEST(MouseStatements, WaitingForAButtonEndsWithTheScript) {
  const testing::CompiledProgram compiled = testing::compile({"10 IF MOUSE(3) = 0 THEN 10", "20 PRINT \"pressed\""});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  runtime::ImageRunOptions options;
  options.keys = "{wait 200}{mouse 10 10 R}";
  runtime::ImageRun pressed(compiled.image(), options);
  EXPECT_TRUE(pressed.exited()) << pressed.result().message;
  EXPECT_EQ(pressed.screen_line(0), "pressed");
  options.keys = "{wait 200}";
  runtime::ImageRun waiting(compiled.image(), options);
  EXPECT_EQ(waiting.result().end, pc::Machine::RunEnd::kInputExhausted) << waiting.result().message;
}

}  // namespace
}  // namespace torvik::compiler
