// LoadLine and StoreLine over the program text, run inside the development system's PC.
#include "editor/edit_line.h"

#include <gtest/gtest.h>

#include <ostream>

#include "compiler/testing/workspace_pc_run.h"
#include "editor/editor.h"
#include "program/lister.h"
#include "program/source_files.h"

namespace torvik::editor {
namespace {

using compiler::testing::WorkspacePcTest;

struct StoreCase {
  const char* name;
  std::string typed;    // EditLine's text
  bool stored;
  std::uint8_t flags;   // of the stored record
  std::uint16_t number;
  std::string listed;   // LoadLine's text afterwards
  std::uint16_t message;
};
std::ostream& operator<<(std::ostream& out, const StoreCase& c) { return out << c.name; }

class StoreLine : public WorkspacePcTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreLine, NumberedAndUnnumberedForms) {
  const StoreCase& c = GetParam();
  run([&](workspace::WorkspacePc& pc, program::ProgramText&) {
    Editor editor(pc);
    count_lines(editor);  // an empty program gets its one line
    EditorState& state = editor.state();
    state.set_palette(kColourPalette);
    state.set_message_number(0);
    state.edit_line().assign("10 OLD");
    ASSERT_TRUE(store_line(editor));
    state.edit_line().assign(c.typed);
    EXPECT_EQ(store_line(editor), c.stored);
    const std::uint16_t record = editor.text().find_by_index(0);
    EXPECT_EQ(editor.text().flags(record), c.flags);
    EXPECT_EQ(editor.text().number(record), c.number);
    state.edit_line().assign("junk");
    load_line(editor);
    EXPECT_EQ(state.edit_line().text(0, state.edit_line().text_length()), c.listed);
    EXPECT_EQ(state.message_number(), c.message);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreLine,
    ::testing::Values(
        // The first blank after the number goes, the second stays.
        StoreCase{"number_between_blanks", "  20  PRINT X", true, program::text::kNumbered, 20, "00020  PRINT X", 0},
        StoreCase{"leading_blanks_unnumbered", "  PRINT X", true, program::text::kUnnumbered, 0, "  PRINT X", 0},
        StoreCase{"six_digits_unnumbered", "123456 A=1", true, program::text::kUnnumbered, 0, "123456 A=1", 0},
        StoreCase{"largest_number", "65534 A=1", true, program::text::kNumbered, 65534, "65534 A=1", 0},
        StoreCase{"blank_line_is_empty", "   ", true, program::text::kEmpty, 0, "", 0},
        // 65535 is the end record's number: refused, the old line stays.
        StoreCase{"end_number_refused", "65535 A=1", false, program::text::kNumbered, 10, "00010 OLD",
                  workspace::message::kIllegalLineNumber},
        StoreCase{"refused_byte_keeps_old_line", "20 A\xB0", false, program::text::kNumbered, 10, "00010 OLD", 255}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkspacePcTest, StoreLineThatDoesNotFitKeepsTheOldRecord) {
  run([&](workspace::WorkspacePc& pc, program::ProgramText&) {
    Editor editor(pc);
    count_lines(editor);
    EditorState& state = editor.state();
    state.set_palette(kColourPalette);
    state.edit_line().assign("10 A");
    ASSERT_TRUE(store_line(editor));
    pc.data().set(workspace::var::textLimit, std::uint16_t(pc.data().get(workspace::var::textEnd) + 4));
    state.edit_line().assign("10 A=12345678");
    EXPECT_FALSE(store_line(editor));
    EXPECT_EQ(state.message_number(), workspace::message::kTextFull);
    load_line(editor);
    EXPECT_EQ(state.edit_line().text(0, 8), "00010 A ");
  });
  EXPECT_EQ(screen_row(23).substr(0, 33), "Text buffer FULL! Characters lost");
}

TEST_F(WorkspacePcTest, LoadLinePastTheLastLineIsBlank) {
  run([&](workspace::WorkspacePc& pc, program::ProgramText&) {
    Editor editor(pc);
    count_lines(editor);
    EXPECT_EQ(editor.state().last_line(), 0);
    editor.state().set_current_line(1);
    editor.state().edit_line().assign("junk");
    load_line(editor);
    EXPECT_EQ(editor.state().edit_line().text_length(), 0);
  });
}

}  // namespace
}  // namespace torvik::editor
