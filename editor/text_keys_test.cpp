// Typing in Text mode and what StoreLine makes of the typed lines, by key scripts.
#include <gtest/gtest.h>

#include "editor/testing/editor_keys.h"

namespace torvik::editor::testing {
namespace {

TEST(TextKeys, ReplaceAndInsertTyping) {
  const WorkspaceRun replaced = run_keys({"ABCD"}, "{Esc}XY");
  EXPECT_EQ(replaced.rows[1], "XYCD");
  EXPECT_EQ(status(replaced), (Status{3, 1, "Replace"}));
  const WorkspaceRun inserted = run_keys({"ABCD"}, "{Esc}{Ins}XY");
  EXPECT_EQ(inserted.rows[1], "XYABCD");
  EXPECT_EQ(status(inserted), (Status{3, 1, "Insert"}));
  // Insert is one flag for both modes: set in the command line, it holds in the text.
  const WorkspaceRun shared = run_keys({"ABCD"}, "{Ins}{Esc}X");
  EXPECT_EQ(shared.rows[1], "XABCD");
  // Insert mode: a tall block cursor; replace mode: a thin underline.
  EXPECT_EQ(inserted.bios_cursor_shape >> 8, 2);
  EXPECT_EQ(replaced.bios_cursor_shape >> 8, (replaced.bios_cursor_shape & 0xFF) - 1);
}

TEST(TextKeys, Typing240CharactersWrapsAfterPosition238) {
  const std::string typed(239, 'x');
  // Followed by another line: after the character at 238 the cursor is at its start.
  const WorkspaceRun wrapped = run_keys({"A", "B"}, "{Esc}" + typed + "y");
  EXPECT_EQ(wrapped.rows[1], std::string(80, 'x'));
  EXPECT_EQ(wrapped.rows[2], "y");
  EXPECT_EQ(status(wrapped), (Status{2, 2, "Replace"}));
  // On the last line the cursor stops at 239, where every further character lands.
  const WorkspaceRun stopped = run_keys({"A"}, "{Esc}" + typed + "yz");
  EXPECT_EQ(stopped.rows[1], std::string(79, 'x') + "z");
  EXPECT_EQ(status(stopped), (Status{240, 1, "Replace"}));
}

TEST(TextKeys, StoredFormsOfTypedLines) {
  // Two blanks, 20, two blanks, PRINT X: line 20 whose body keeps the second blank. Two
  // blanks and PRINT X: unnumbered with both blanks. A number beyond 65535: unnumbered.
  const WorkspaceRun run = run_keys({}, "{Esc}  20  PRINT X{Enter}  PRINT X{Enter}123456 PRINT{Up}");
  EXPECT_EQ(run.rows[1], "00020  PRINT X");
  EXPECT_EQ(run.rows[2], "  PRINT X");
  EXPECT_EQ(run.rows[3], "123456 PRINT");
  EXPECT_EQ(run.rows[4], kEndBar);
}

TEST(TextKeys, ARefusedLineKeepsTheCursorUntilRestored) {
  const WorkspaceRun refused = run_keys({"L1", "L2"}, "{Esc}65535 A{Down}");
  EXPECT_EQ(refused.rows[23].substr(0, 19), "Illegal line number");
  EXPECT_EQ(refused.rows[1], "65535 A");
  EXPECT_EQ(status(refused), (Status{8, 1, "Replace"}));
  const WorkspaceRun restored = run_keys({"L1", "L2"}, "{Esc}65535 A{Down}{Alt-T}{Down}");
  EXPECT_EQ(restored.rows[1], "L1");
  EXPECT_EQ(status(restored), (Status{8, 2, "Replace"}));
}

TEST(TextKeys, EscStoresTheLineAndShowsTheTextCursorMarker) {
  const WorkspaceRun stored = run_keys({"L1"}, "{Esc}20 A{Esc}{Esc}");
  EXPECT_EQ(stored.rows[1], "00020 A");
  const WorkspaceRun run = run_keys({"L1"}, "{Esc}20 A{Esc}");
  EXPECT_EQ(run.rows[1], "20 A");  // as typed until the line is drawn again
  EXPECT_EQ(run.attribute(1, 4), 0xCF);  // the text cursor's cell, shown from the command line
  EXPECT_EQ(run.attribute(1, 3), 0x1F);
}

TEST(TextKeys, FunctionKeysStoreTheLineBeforeTheMenuOpens) {
  // Esc closes the menu and comes back to the text, where the line shows as stored.
  const WorkspaceRun run = run_keys({"L1"}, "{Esc}10 B{F1}{Esc}");
  EXPECT_EQ(run.rows[1], "00010 B");
  EXPECT_EQ(run.rows[2], kEndBar);
}

TEST(TextKeys, KeysWithoutAnEffect) {
  // Control characters and keys the table does not name change nothing; Alt-A and Alt-Z
  // without a mark neither.
  const WorkspaceRun run = run_keys({"L1"}, "{Esc}{Right}{Right}{Alt-A}{Alt-Z}{Left}{Ctrl-A}{Ctrl-Z}{Alt-X}{F11}X");
  EXPECT_EQ(run.rows[1], "LX");
  EXPECT_EQ(status(run), (Status{3, 1, "Replace"}));
}

TEST(TextKeys, FindKeysStoreTheLine) {
  const WorkspaceRun run = run_keys({"L1"}, "{Esc}10 B{Alt-R}");
  EXPECT_EQ(run.rows[23].substr(0, 18), "Incomplete command");
  const WorkspaceRun stored = run_keys({"L1"}, "{Esc}10 B{Alt-R}{Alt-T}");
  EXPECT_EQ(stored.rows[1], "00010 B");
}

TEST(TextKeys, AMessageIsClearedByTheNextKey) {
  const WorkspaceRun shown = run_keys({"L1"}, "{Esc}{Alt-F}");
  EXPECT_EQ(shown.rows[23].substr(0, 9), "Not found");
  const WorkspaceRun cleared = run_keys({"L1"}, "{Esc}{Alt-F}{Right}");
  EXPECT_EQ(cleared.rows[23].substr(0, 57), std::string(57, ' '));
}

}  // namespace
}  // namespace torvik::editor::testing
