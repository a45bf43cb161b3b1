// The Editor's entry and its operations over a program, run inside the development
// system's PC.
#include "editor/editor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "compiler/testing/workspace_pc_run.h"
#include "editor/edit_line.h"
#include "program/source_files.h"
#include "runtime/host/runtime_state.h"

namespace torvik::editor {
namespace {

class EditorTest : public compiler::testing::WorkspacePcTest {
 protected:
  // An Editor after a fresh start's state, over lines "10 A=1", "20 A=2", ...
  static void set_up(Editor& editor, int lines) {
    EditorState& state = editor.state();
    state.reset_for_fresh_start();
    state.set_palette(kColourPalette);
    state.set_message_number(workspace::message::kNoProblem);
    count_lines(editor);
    for (int i = 0; i < lines; ++i) {
      if (i > 0) {
        const std::uint16_t end = std::uint16_t(editor.text().text_end() + 1 - workspace::var::kEndRecordSize);
        ASSERT_EQ(editor.text().insert_empty_line(end), program::ProgramText::Result::kDone);
      }
      state.set_last_line(std::int16_t(i));
      state.set_current_line(std::int16_t(i));
      state.edit_line().assign(std::to_string(10 * (i + 1)) + " A=" + std::to_string(i + 1));
      ASSERT_TRUE(store_line(editor));
    }
    state.set_current_line(0);
  }
  std::string row(int r) const { return screen_row(r); }
  // The attribute of a cell of the text page (mode 3, page 0).
  std::uint8_t attribute(int r, int column) const { return machine_->memory().read8(0xB8000 + 2 * (80 * r + column) + 1); }
};

struct RedrawCase {
  const char* name;
  int lines;
  std::int16_t top, view;
  std::vector<std::pair<int, std::string>> rows;  // row, text
};
std::ostream& operator<<(std::ostream& out, const RedrawCase& c) { return out << c.name; }

class RedrawScreen : public EditorTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(RedrawScreen, ShowsTheLinesFromTopLineAndTheEndBar) {
  const RedrawCase& c = GetParam();
  run([&](workspace::WorkspacePc& pc, program::ProgramText&) {
    Editor editor(pc);
    set_up(editor, c.lines);
    editor.state().set_top_line(c.top);
    editor.state().set_view_offset(c.view);
    redraw_screen(editor);
    EXPECT_EQ(editor.redraw_count(), 1u);
  });
  for (const auto& [r, text] : c.rows) EXPECT_EQ(row(r), text) << "row " << r;
}

const std::string kEndBar = "\u2550\u2550\u2550 Bottom of Program \u2550\u2550\u2550";

INSTANTIATE_TEST_SUITE_P(
    Cases, RedrawScreen,
    ::testing::Values(RedrawCase{"from_the_start", 30, 0, 0, {{1, "00010 A=1"}, {21, "00210 A=21"}}},
                      RedrawCase{"end_bar_after_the_last", 30, 15, 0,
                                 {{1, "00160 A=16"}, {15, "00300 A=30"}, {16, kEndBar}, {17, ""}, {21, ""}}},
                      // A top line past the last one is brought back to it.
                      RedrawCase{"top_past_the_end", 3, 7, 0, {{1, "00030 A=3"}, {2, kEndBar}}},
                      RedrawCase{"view_shifted", 3, 0, 40, {{1, ""}, {2, ""}, {4, kEndBar}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct StatusCase {
  const char* name;
  std::int16_t column, view, line;
  bool insert;
  std::string status;
};
std::ostream& operator<<(std::ostream& out, const StatusCase& c) { return out << c.name; }

class ShowStatus : public EditorTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ShowStatus, PositionLineAndTypingMode) {
  const StatusCase& c = GetParam();
  std::uint16_t shape = 0;
  run([&](workspace::WorkspacePc& pc, program::ProgramText&) {
    Editor editor(pc);
    set_up(editor, 1);
    EditorState& state = editor.state();
    state.set_cursor_column(c.column);
    state.set_view_offset(c.view);
    state.set_current_line(c.line);
    state.set_insert_mode(c.insert);
    show_status(editor);
    editor.screen().cursor_on();
    pc.regs().w[pc::AX] = 0x0300;
    pc.regs().w[pc::BX] = 0;
    pc.interrupt(0x10);
    shape = pc.regs().w[pc::CX];
  });
  EXPECT_EQ(row(23).substr(57), c.status);
  const int first = shape >> 8, last = shape & 0xFF;
  EXPECT_EQ(first, c.insert ? 2 : last - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowStatus,
                         ::testing::Values(StatusCase{"start", 0, 0, 0, false, " 1  1 Replace"},
                                           StatusCase{"view_shifted", 40, 40, 0, false, " 81  1 Replace"},
                                           StatusCase{"last_position", 79, 160, 1233, true, " 240  1234 Insert"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MessageCase {
  const char* name;
  std::uint16_t number;
  std::string shown;  // the message area's 57 columns, trailing blanks removed
};
std::ostream& operator<<(std::ostream& out, const MessageCase& c) { return out << c.name; }

class ShowMessage : public EditorTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ShowMessage, TextOfTheNumber) {
  const MessageCase& c = GetParam();
  run([&](workspace::WorkspacePc& pc, program::ProgramText&) {
    Editor editor(pc);
    set_up(editor, 1);
    editor.screen().write(kMessageRow, 0, std::string(80, 'x'), 0x07);
    pc.data().set_counted_string(field::argumentBuffer, "C:\\TOOLS");
    pc.data().set_counted_string(runtime::state::secondStringBuffer, std::string(60, 'E') + "END");
    editor.state().set_message_number(c.number);
    show_message(editor);
  });
  std::string shown = row(23).substr(0, 57);
  shown.erase(shown.find_last_not_of(' ') + 1);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(row(23).substr(57), std::string(23, 'x'));  // the status area is left alone
  EXPECT_EQ(attribute(23, 0), 0x0A);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowMessage,
                         ::testing::Values(MessageCase{"first", 1, "Marked block already exists"},
                                           MessageCase{"resting", 10, "Torvik-PC Ready"},
                                           MessageCase{"truncated", 14, "Line truncated"},
                                           MessageCase{"last", 18, "Filename required"},
                                           MessageCase{"none", 0, ""},
                                           MessageCase{"clear_only", 253, ""},
                                           MessageCase{"argument_buffer", 254, "C:\\TOOLS"},
                                           MessageCase{"record_buffer_cut", 255, std::string(57, 'E')}),
                         [](const auto& info) { return std::string(info.param.name); });

// A block mark shows its columns in 70h, a line mark its lines in the line-mark attribute;
// in Command mode the text cursor's cell shows the marker.
TEST_F(EditorTest, MarksAndTheTextCursorMarker) {
  run([&](workspace::WorkspacePc& pc, program::ProgramText&) {
    Editor editor(pc);
    set_up(editor, 6);
    EditorState& state = editor.state();
    state.set_mark_kind(1);
    state.set_mark_complete(1);
    state.set_mark_start_line(1);
    state.set_mark_end_line(1);
    state.set_block_start_column(43);
    state.set_block_end_column(45);
    state.set_view_offset(40);
    state.set_current_line(4);
    state.set_cursor_column(2);
    redraw_screen(editor);
    state.set_mark_kind(-1);
    state.set_mark_complete(-1);
    state.set_mark_start_line(2);
    state.set_mark_end_line(3);
    state.set_view_offset(0);
    // Only the line mark's rows are drawn again, as ShowLine draws the current line.
    for (std::int16_t line : {2, 3}) {
      state.set_current_line(line);
      load_line(editor);
      show_line(editor);
    }
  });
  EXPECT_EQ(attribute(2, 2), 0x1F);
  EXPECT_EQ(attribute(2, 3), 0x70);   // position 43
  EXPECT_EQ(attribute(2, 5), 0x70);   // position 45
  EXPECT_EQ(attribute(2, 6), 0x1F);
  EXPECT_EQ(attribute(3, 0), 0x70);   // the line mark's first line, whole row
  EXPECT_EQ(attribute(4, 79), 0x70);
  EXPECT_EQ(attribute(5, 2), 0xCF);   // the marker of line 4, column 2
  EXPECT_EQ(attribute(5, 3), 0x1F);
  EXPECT_EQ(attribute(6, 0), 0x1F);
}

TEST_F(EditorTest, RedrawWaitsWhileAKeyWaits) {
  run(
      [&](workspace::WorkspacePc& pc, program::ProgramText&) {
        Editor editor(pc);
        set_up(editor, 3);
        editor.wait_key();
        // The script types the next key once the last is taken, as machine time passes.
        for (int tick = 0; tick < 20 && !editor.key_waiting(); ++tick) pc.halt();
        ASSERT_TRUE(editor.key_waiting());
        redraw(editor);
        EXPECT_TRUE(editor.state().redraw_pending());
        EXPECT_EQ(editor.redraw_count(), 0u);
        editor.wait_key();
        ASSERT_FALSE(editor.key_waiting());
        redraw(editor);
        EXPECT_FALSE(editor.state().redraw_pending());
        EXPECT_EQ(editor.redraw_count(), 1u);
      },
      "ab");
}

TEST_F(EditorTest, ResumeShiftsTheViewForAColumnPast79) {
  std::int16_t column = 0, view = 0;
  run([&](workspace::WorkspacePc& pc, program::ProgramText&) {
    Editor editor(pc);
    set_up(editor, 1);
    editor.state().set_cursor_column(130);
    editor.state().set_keep_editor_state(true);
    editor.enter();  // ends in the key wait: the script has no key
  });
  const EditorState state(pc_.data());
  column = state.cursor_column();
  view = state.view_offset();
  EXPECT_EQ(column, 50);
  EXPECT_EQ(view, 80);
  EXPECT_FALSE(state.keep_editor_state());
}

TEST_F(EditorTest, CompileErrorPutsTheCursorOnTheFailingLine) {
  run([&](workspace::WorkspacePc& pc, program::ProgramText&) {
    Editor editor(pc);
    set_up(editor, 3);
    EditorState& state = editor.state();
    state.set_current_line(2);
    state.edit_line().assign("30 A=3:PRINT A+");
    ASSERT_TRUE(store_line(editor));
    state.set_current_line(0);
    ASSERT_EQ(editor.compile(0), Step::kResume);
    EXPECT_EQ(state.message_number(), 255);
    EXPECT_EQ(state.current_line(), 2);
    EXPECT_GT(state.cursor_column(), 6);
    state.set_keep_editor_state(true);
    editor.enter();
  });
  const EditorState state(pc_.data());
  const std::string text = state.data().counted_string(runtime::state::secondStringBuffer);
  EXPECT_EQ(row(23).substr(0, text.size()), text);
  EXPECT_NE(text.find("Error in Stmt 02"), std::string::npos) << text;
  EXPECT_EQ(row(3), "00030 A=3:PRINT A+");
}

// The listing of a long line can put the failing token past position 239, where the
// cursor cannot go: it stops at 239, the view shifted to its last step.
TEST_F(EditorTest, CompileErrorPastTheLastPositionStopsAt239) {
  run([&](workspace::WorkspacePc& pc, program::ProgramText&) {
    Editor editor(pc);
    set_up(editor, 1);
    std::string line = "10 ";
    for (int i = 0; i < 30; ++i) line += "PRINT 1:";
    editor.state().edit_line().assign(line + "PRINT 1+");
    ASSERT_TRUE(store_line(editor));
    editor.compile(0);
    EXPECT_EQ(editor.state().cursor_column(), 239);
    editor.state().set_keep_editor_state(true);
    editor.enter();
  });
  const EditorState state(pc_.data());
  EXPECT_EQ(state.cursor_column(), 79);
  EXPECT_EQ(state.view_offset(), 160);
}

}  // namespace
}  // namespace torvik::editor
