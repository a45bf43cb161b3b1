// EditorState's buffers and the mark moves of the line operations.
#include "editor/editor_state.h"

#include <gtest/gtest.h>

#include <ostream>

#include "editor/mark_moves.h"
#include "platform/memory/memory.h"

namespace torvik::editor {
namespace {

class EditorStateTest : public ::testing::Test {
 protected:
  pc::Memory memory_;
  EditorState state_{workspace::WorkspaceData(memory_, 0x2000)};
};

TEST_F(EditorStateTest, BuffersStayFullLengthAndPadded) {
  LineBuffer line = state_.edit_line();
  line.assign("AB CD");
  EXPECT_EQ(line.text_length(), 5);
  EXPECT_EQ(line.text(0, 7), "AB CD  ");
  line.insert_at(0, 'X');
  EXPECT_EQ(line.text(0, 7), "XAB CD ");
  line.set(255, 'Z');
  line.insert_at(1, 'Y');  // the character at 255 is lost
  EXPECT_EQ(line.at(255), ' ');
  line.delete_at(0);
  EXPECT_EQ(line.text(0, 7), "YAB CD ");
  EXPECT_EQ(line.at(255), ' ');
  EXPECT_EQ(line.text_length(3), 3);
  line.blank_from(1);
  EXPECT_EQ(line.text_length(), 1);
  line.assign(std::string(300, 'Q'));
  EXPECT_EQ(line.text_length(), kLineLength);
  // The command line is a buffer of its own.
  state_.command_line().assign("RUN");
  EXPECT_EQ(state_.edit_line().at(0), 'Q');
  EXPECT_EQ(state_.command_line().text_length(), 3);
}

TEST_F(EditorStateTest, FreshStartClearsAllButTheMessage) {
  state_.set_message_number(13);
  state_.set_current_line(5);
  state_.set_view_offset(40);
  state_.set_mark_kind(-1);
  state_.set_insert_mode(true);
  state_.set_mode(Mode::kText);
  state_.reset_for_fresh_start();
  EXPECT_EQ(state_.message_number(), 13);
  EXPECT_EQ(state_.current_line(), 0);
  EXPECT_EQ(state_.view_offset(), 0);
  EXPECT_EQ(state_.mark_kind(), 0);
  EXPECT_FALSE(state_.insert_mode());
  EXPECT_EQ(state_.mode(), Mode::kCommand);
}

TEST_F(EditorStateTest, PaletteSetsByUse) {
  state_.set_palette(kColourPalette);
  EXPECT_EQ(state_.attribute(Use::kText), 0x1F);
  EXPECT_EQ(state_.attribute(Use::kInfoBackground), 0x06);
  state_.set_palette(kMonochromePalette);
  EXPECT_EQ(state_.attribute(Use::kCommandLine), 0x70);
  EXPECT_EQ(state_.attribute(Use::kTextCursorMarker), 0x09);
}

// The area's fields where the Editor has always kept them.
TEST(EditorAreaLayout, KeepsItsOffsets) {
  struct Pinned {
    const char* name;
    std::uint32_t offset, expected;
  };
  const Pinned pinned[] = {
      {"topLine", field::topLine.offset, 0x4D9}, {"menuSelection", field::menuSelection.offset, 0x4EE},
      {"palette", field::palette, 0x4F0},        {"argumentBuffer", field::argumentBuffer, 0x4FB},
      {"editLine", field::editLine, 0x54D},      {"commandLine", field::commandLine, 0x64D},
      {"found", field::found.offset, 0x74D},     {"end", field::kArea.layout.end(), 0x74E},
  };
  for (const Pinned& p : pinned) EXPECT_EQ(p.offset, p.expected) << p.name;
}

struct MarkCase {
  const char* name;
  std::int8_t kind, complete;
  std::int16_t start, end;
  enum { kInsert, kDelete, kJoin } operation;
  std::int16_t line;
  std::int8_t kind_after;
  std::int16_t start_after, end_after;
};
std::ostream& operator<<(std::ostream& out, const MarkCase& c) { return out << c.name; }

class MarkMoves : public EditorStateTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkMoves, FollowTheLines) {
  const MarkCase& c = GetParam();
  state_.set_mark_kind(c.kind);
  state_.set_mark_complete(c.complete);
  state_.set_mark_start_line(c.start);
  state_.set_mark_end_line(c.end);
  if (c.operation == MarkCase::kInsert) move_mark_for_inserted_line(state_, c.line);
  if (c.operation == MarkCase::kDelete) move_mark_for_deleted_line(state_, c.line);
  if (c.operation == MarkCase::kJoin) move_mark_for_join(state_, c.line);
  EXPECT_EQ(state_.mark_kind(), c.kind_after);
  if (c.kind_after != 0) {
    EXPECT_EQ(state_.mark_start_line(), c.start_after);
    EXPECT_EQ(state_.mark_end_line(), c.end_after);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkMoves,
    ::testing::Values(MarkCase{"insert_above_block", 1, 1, 4, 4, MarkCase::kInsert, 4, 1, 5, 5},
                      MarkCase{"insert_below_block", 1, 1, 4, 4, MarkCase::kInsert, 5, 1, 4, 4},
                      MarkCase{"insert_inside_line_mark", -1, -1, 2, 6, MarkCase::kInsert, 3, -1, 2, 7},
                      MarkCase{"insert_inside_begun_line_mark", -1, 0, 2, 2, MarkCase::kInsert, 3, -1, 2, 2},
                      MarkCase{"delete_block_line", 1, 1, 4, 4, MarkCase::kDelete, 4, 0, 0, 0},
                      MarkCase{"delete_above_block", 1, 0, 4, 4, MarkCase::kDelete, 1, 1, 3, 3},
                      MarkCase{"delete_begun_line_mark", -1, 0, 4, 4, MarkCase::kDelete, 4, 0, 0, 0},
                      MarkCase{"delete_single_marked_line", -1, -1, 4, 4, MarkCase::kDelete, 4, 0, 0, 0},
                      MarkCase{"delete_first_of_line_mark", -1, -1, 4, 6, MarkCase::kDelete, 4, -1, 4, 5},
                      MarkCase{"delete_last_of_line_mark", -1, -1, 4, 6, MarkCase::kDelete, 6, -1, 4, 5},
                      MarkCase{"delete_below_line_mark", -1, -1, 4, 6, MarkCase::kDelete, 7, -1, 4, 6},
                      MarkCase{"join_block_line_up", 1, 1, 5, 5, MarkCase::kJoin, 5, 1, 4, 4},
                      MarkCase{"join_inside_line_mark", -1, -1, 2, 6, MarkCase::kJoin, 4, -1, 2, 5},
                      MarkCase{"join_below_mark", -1, -1, 2, 6, MarkCase::kJoin, 7, -1, 2, 6},
                      MarkCase{"no_mark", 0, 0, 2, 6, MarkCase::kInsert, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvik::editor
