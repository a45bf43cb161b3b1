// The text cursor's moves through a loaded program, by key scripts: where the view
// settles (the top row, the end bar's row) and the status the cursor leaves.
#include "editor/cursor_moves.h"

#include <gtest/gtest.h>

#include "compiler/testing/workspace_pc_run.h"
#include "editor/edit_line.h"
#include "editor/testing/editor_keys.h"
#include "frontend/headless/key_script.h"
#include "platform/bios/bios_data_area.h"
#include "program/tokenizer.h"

namespace torvik::editor::testing {
namespace {

struct VerticalCase {
  const char* name;
  int lines;
  std::string keys;  // after Esc into the text
  std::string top_row;
  int line;          // the status's line
  int end_bar_row;   // 0: not on the screen
};

std::ostream& operator<<(std::ostream& out, const VerticalCase& c) { return out << c.name; }

class VerticalMoves : public ::testing::TestWithParam<VerticalCase> {};

TEST_P(VerticalMoves, SettleTheViewAsTheEditorDoes) {
  const VerticalCase& c = GetParam();
  const WorkspaceRun run = run_keys(lines_named(c.lines), "{Esc}" + c.keys);
  EXPECT_EQ(run.rows[1], c.top_row);
  EXPECT_EQ(status(run).line, c.line);
  for (int row = 1; row <= 21; ++row) EXPECT_EQ(run.rows[row] == kEndBar, row == c.end_bar_row) << "row " << row;
}

std::string repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, VerticalMoves,
    ::testing::Values(
        // Down onto a last line on row 21 scrolls by one: the last line on row 20, the bar on 21.
        VerticalCase{"DownOntoTheLastLineOnRow21", 21, repeat("{Down}", 20), "L2", 21, 21},
        // Down from row 21 onto a last line below the screen scrolls by two.
        VerticalCase{"DownFromRow21OntoTheLastLine", 22, repeat("{Down}", 21), "L3", 22, 21},
        // Down from row 21 onto a line that is not the last scrolls by one, the cursor stays on 21.
        VerticalCase{"DownFromRow21OntoAnotherLine", 23, repeat("{Down}", 21), "L2", 22, 0},
        VerticalCase{"DownOnTheLastLineStays", 3, repeat("{Down}", 5), "L1", 3, 4},
        VerticalCase{"UpOnTheFirstLineStays", 3, "{Up}", "L1", 1, 4},
        VerticalCase{"UpAboveTheTopScrollsByOne", 100, "{Ctrl-End}" + repeat("{Up}", 20), "L80", 80, 0},
        VerticalCase{"CtrlEndLeavesTheLastLineOnRow20", 100, "{Ctrl-End}", "L81", 100, 21},
        VerticalCase{"CtrlHomeGoesBackToTheStart", 100, "{Ctrl-End}{Ctrl-Home}", "L1", 1, 0},
        // PgDn near the end leaves the last line on row 20; once it is there PgDn does nothing.
        VerticalCase{"PgDnNearTheEnd", 30, "{PgDn}", "L11", 11, 21},
        VerticalCase{"PgDnWithTheLastLineOnRow20", 30, "{PgDn}{Down}{PgDn}", "L11", 12, 21},
        VerticalCase{"PgDnInALongProgramKeepsTheRow", 100, "{Down}{Down}{PgDn}", "L21", 23, 0},
        VerticalCase{"PgUpKeepsTheRow", 100, "{PgDn}{PgDn}{Down}{PgUp}", "L21", 22, 0},
        VerticalCase{"PgUpAtTheTopDoesNothing", 100, "{Down}{PgUp}", "L1", 2, 0},
        VerticalCase{"CtrlPgDnGoesToRow21", 100, "{Ctrl-PgDn}", "L1", 21, 0},
        // Ctrl-PgDn onto the last line on row 21 scrolls it up to row 20.
        VerticalCase{"CtrlPgDnOntoTheLastLine", 21, "{Ctrl-PgDn}", "L2", 21, 21},
        VerticalCase{"CtrlPgDnInAShortProgram", 5, "{Ctrl-PgDn}", "L1", 5, 6},
        VerticalCase{"CtrlPgUpGoesToRow1", 100, "{PgDn}{Down}{Down}{Ctrl-PgUp}", "L21", 21, 0},
        // Enter moves to the next line's start and never splits; on the last line it adds one.
        VerticalCase{"EnterMovesDown", 3, "{Right}{Enter}", "L1", 2, 4},
        VerticalCase{"EnterOnTheLastLineAddsALine", 3, "{Ctrl-End}{Enter}{Enter}", "L1", 5, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VerticalMoves, EnterReturnsToColumnOneAndKeepsTheLinesWhole) {
  const WorkspaceRun run = run_keys({"10 PRINT 1", "20 PRINT 2"}, "{Esc}{End}{Left}{Left}{Enter}");
  EXPECT_EQ(status(run), (Status{1, 2, "Replace"}));
  EXPECT_EQ(run.rows[1], "00010 PRINT 1");
  EXPECT_EQ(run.rows[2], "00020 PRINT 2");
}

TEST(VerticalMoves, CommandModePgDnScrollsAndKeepsTheCursorInTheCommandLine) {
  const WorkspaceRun paged = run_keys(lines_named(100), "{PgDn}x");
  EXPECT_EQ(paged.rows[1], "L21");
  EXPECT_EQ(paged.rows[22].substr(0, 1), "x");
  EXPECT_EQ(paged.rows[21], "L41");
  // Down goes back to Text mode: the typed character lands in the line.
  const WorkspaceRun moved = run_keys(lines_named(100), "{Down}x");
  EXPECT_EQ(moved.rows[2], "x2");
  EXPECT_EQ(moved.rows[22], "");
}

// A line of five 40-character runs, a to e, so that the view's offset shows in row 1.
const std::string kLongLine = std::string(40, 'a') + std::string(40, 'b') + std::string(40, 'c') +
                              std::string(40, 'd') + std::string(40, 'e');

struct HorizontalCase {
  const char* name;
  std::string keys;  // after Esc into the text
  int column;        // the status's column: position + 1
  char first_shown;  // the character in column 0 of row 1
};

std::ostream& operator<<(std::ostream& out, const HorizontalCase& c) { return out << c.name; }

class HorizontalMoves : public ::testing::TestWithParam<HorizontalCase> {};

TEST_P(HorizontalMoves, MoveTheCursorAndTheViewInStepsOf40) {
  const HorizontalCase& c = GetParam();
  const WorkspaceRun run = run_keys({kLongLine, "NEXT"}, "{Esc}" + c.keys);
  EXPECT_EQ(status(run), (Status{c.column, 1, "Replace"}));
  EXPECT_EQ(run.rows[1].substr(0, 1), std::string(1, c.first_shown));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HorizontalMoves,
    ::testing::Values(
        HorizontalCase{"RightToColumn79", repeat("{Right}", 79), 80, 'a'},
        // Right from column 79 shifts the view by 40: the cursor shows at column 40, position 80.
        HorizontalCase{"RightPastColumn79", repeat("{Right}", 80), 81, 'b'},
        HorizontalCase{"LeftAtColumn0ShiftsBack", repeat("{Right}", 80) + repeat("{Left}", 41), 40, 'a'},
        HorizontalCase{"LeftAtPosition0", "{Left}", 1, 'a'},
        HorizontalCase{"HomeShowsColumn0", repeat("{Right}", 85) + "{Home}", 1, 'a'},
        // End: after the last non-blank, the view the least offset that shows it.
        HorizontalCase{"EndOfTheLine", "{End}", 201, 'e'},
        HorizontalCase{"EndOfAShortView", repeat("{Ctrl-Right}", 2) + "{Home}{End}", 201, 'e'},
        HorizontalCase{"TabToTheNextMultipleOf8", "{Tab}{Tab}", 17, 'a'},
        HorizontalCase{"TabPastColumn79", repeat("{Tab}", 10), 81, 'b'},
        HorizontalCase{"ShiftTabBack", repeat("{Tab}", 10) + "{Shift-Tab}", 73, 'a'},
        HorizontalCase{"ShiftTabFromAColumnOfItsOwn", "{Right}{Right}{Right}{Shift-Tab}", 1, 'a'},
        HorizontalCase{"CtrlRightWithinTheView", "{Ctrl-Right}", 41, 'a'},
        HorizontalCase{"CtrlRightShiftsTheView", repeat("{Ctrl-Right}", 2), 81, 'b'},
        HorizontalCase{"CtrlRightStopsAt200", repeat("{Ctrl-Right}", 6), 201, 'e'},
        HorizontalCase{"CtrlLeftKeepsTheColumnAtTheLeftEdge", repeat("{Ctrl-Right}", 5) + repeat("{Ctrl-Left}", 2), 121, 'd'},
        HorizontalCase{"CtrlLeftBelow40DoesNothing", repeat("{Right}", 39) + "{Ctrl-Left}", 40, 'a'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HorizontalMoves, RightWrapsAtPosition239UnlessOnTheLastLine) {
  const WorkspaceRun wrapped = run_keys({"A", "B"}, "{Esc}" + repeat("{Right}", 239));
  EXPECT_EQ(status(wrapped), (Status{1, 2, "Replace"}));
  EXPECT_EQ(wrapped.rows[1], "A");  // the view is back at 0
  const WorkspaceRun stopped = run_keys({"A", "B"}, "{Esc}{Down}" + repeat("{Right}", 300));
  EXPECT_EQ(status(stopped), (Status{240, 2, "Replace"}));
  // Tab does not wrap: from position 224 it stops at 232.
  const WorkspaceRun tabbed = run_keys({"A", "B"}, "{Esc}" + repeat("{Tab}", 29));
  EXPECT_EQ(status(tabbed), (Status{233, 1, "Replace"}));
}

// Keys that wait in the BIOS buffer, as a held key or fast typing leaves them.
class HeldKeys : public compiler::testing::WorkspacePcTest {
 protected:
  struct Session {
    unsigned long redraws = 0;
    std::int16_t line = 0;
  };
  // The Editor in Text mode over lines L1, L2, ... with `keys` (a key script) waiting.
  Session run_with_keys_waiting(int lines, const std::string& keys) {
    Session session;
    run(
        [&](workspace::WorkspacePc& pc, program::ProgramText& text) {
          for (const std::string& name : lines_named(lines)) {
            const auto tokenized = program::tokenize_line(name, 0, program::text::kUnnumbered, {});
            ASSERT_EQ(
                text.insert(std::uint16_t(text.text_end() + 1 - workspace::var::kEndRecordSize), tokenized.record),
                program::ProgramText::Result::kDone);
          }
          Editor editor(pc);
          EditorState& state = editor.state();
          state.reset_for_fresh_start();
          state.set_palette(kColourPalette);
          state.set_mode(Mode::kText);
          state.set_keep_editor_state(true);
          const frontend::KeyScript script = frontend::parse_key_script(keys);
          ASSERT_EQ(script.error, "");
          pc::bda::KeyBuffer buffer(pc.machine().memory());
          for (const frontend::KeyEvent& event : script.events)
            ASSERT_TRUE(buffer.push(std::get<frontend::KeyPress>(event).bios_key_word));
          try {
            editor.enter();
          } catch (const workspace::RunEnded&) {
            session = {editor.redraw_count(), state.current_line()};
            throw;
          }
        },
        "{wait 1000}");  // the run lasts until the Editor has waited for a key a while
    return session;
  }
};

// A held cursor key draws the text area once the buffer runs empty, not once per key.
TEST_F(HeldKeys, DrawTheTextAreaOnceTheKeysAreUsedUp) {
  const Session session = run_with_keys_waiting(40, repeat("{Down}", 12));
  EXPECT_EQ(session.line, 12);
  EXPECT_EQ(session.redraws, 2u);  // the resume's, and one after the last key
}

// The line is stored when the keys are used up, not while they wait: a line number
// typed ahead is stored whole, and a line the text refuses keeps its typing, with the
// refusal's message.
TEST_F(HeldKeys, ALineTypedAheadIsStoredOnceTheKeysAreUsedUp) {
  const Session numbered = run_with_keys_waiting(3, "{Down}20 A");
  EXPECT_EQ(numbered.line, 1);
  EXPECT_EQ(screen_row(2), "00020 A");
  const Session refused = run_with_keys_waiting(3, "{Down}65535 A");
  EXPECT_EQ(refused.line, 1);
  EXPECT_EQ(screen_row(2), "65535 A");
  EXPECT_EQ(screen_row(23).substr(0, 19), "Illegal line number");
}

}  // namespace
}  // namespace torvik::editor::testing
