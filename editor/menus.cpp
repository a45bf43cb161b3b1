// The menu bar's pull-down menus: OpenMenu draws menu n below its label, moves the
// selection with the arrow keys, and hands the key that ends it to the command line.
#include "editor/menus.h"

#include <array>
#include <optional>
#include <string>

#include "editor/edit_line.h"
#include "editor/key_dispatch.h"

namespace torvik::editor {

namespace {

namespace menu_key {
constexpr std::uint16_t kUp = 0x4800;
constexpr std::uint16_t kDown = 0x5000;
constexpr std::uint16_t kLeft = 0x4B00;
constexpr std::uint16_t kRight = 0x4D00;
}  // namespace menu_key

constexpr char kVerticalLine = char(179);
constexpr char kLowerLeftCorner = char(192);
constexpr char kHorizontalLine = char(196);
constexpr char kLowerRightCorner = char(217);

constexpr std::array<std::string_view, 6> kLoadItems = {"Load   ", "Load*  ", "Insert ", "Insert*", "Name   ", "New    "};
constexpr std::array<std::string_view, 3> kSaveItems = {"Save*  ", "Save   ", "Lsave* "};
constexpr std::array<std::string_view, 5> kRunItems = {"Run      ", "Run*     ", "Run+     ", "Compile  ", "Lcompile "};
constexpr std::array<std::string_view, 2> kQuitItems = {"Command", "Quit   "};
constexpr std::array<std::string_view, 3> kNumberItems = {"Renum  ", "Renum* ", "Unnum  "};
constexpr std::array<std::string_view, 2> kConfigItems = {"Config ", "Csave  "};
constexpr std::array<std::string_view, 2> kListItems = {"Llist  ", "Llist+ "};
constexpr std::array<std::string_view, 1> kMemoryItems = {"Memory "};
constexpr std::array<std::string_view, 6> kDosItems = {"Dir   ", "Path  ", "Kill  ", "Chdir ", "Mkdir ", "Rmdir "};
constexpr std::array<std::string_view, 1> kHelpItems = {"Help "};

const std::array<Menu, kMenuCount> kMenus = {{
    {1, kLoadItems},
    {9, kSaveItems},
    {17, kRunItems},
    {25, kQuitItems},
    {33, kNumberItems},
    {40, kConfigItems},
    {49, kListItems},
    {57, kMemoryItems},
    {66, kDosItems},
    {73, kHelpItems},
}};

std::optional<int> function_key_number(std::uint16_t key) {
  if (key < key::kF1 || key > key::kF10 || (key & 0xFF) != 0) return std::nullopt;
  return ((key - key::kF1) >> 8) + 1;
}

// The character under the text cursor in the marker attribute, whichever the mode: the
// place in the text stays visible while the menu is open.
void mark_text_cursor(Editor& editor) {
  const EditorState& state = editor.state();
  const int row = state.current_line() - state.top_line() + kFirstTextRow;
  if (row < kFirstTextRow || row >= kFirstTextRow + int(kTextRows)) return;
  const char c = char(state.edit_line().at(std::uint16_t(state.position())));
  editor.screen().write(std::uint8_t(row), std::uint8_t(state.cursor_column()), std::string(1, c),
                        state.attribute(Use::kTextCursorMarker));
}

void draw_pull_down(Editor& editor) {
  const EditorState& state = editor.state();
  const Menu& shown = menu(state.menu_number());
  const std::uint8_t column = shown.column;
  const std::int16_t count = std::int16_t(shown.items.size());
  for (std::int16_t r = 1; r <= count; ++r) {
    const std::uint8_t attribute =
        state.attribute(r == state.menu_selection() ? Use::kSelectedItem : Use::kPullDownItem);
    editor.screen().write(std::uint8_t(r), column, kVerticalLine + std::string(shown.items[r - 1]) + kVerticalLine,
                          attribute);
  }
  const std::string frame =
      kLowerLeftCorner + std::string(shown.items.front().size(), kHorizontalLine) + kLowerRightCorner;
  editor.screen().write(std::uint8_t(count + 1), column, frame, state.attribute(Use::kPullDownItem));
}

// The selected item's command word at the start of the command line, the cursor after it.
void show_selected_command(Editor& editor) {
  EditorState& state = editor.state();
  const std::string_view word = item_command(menu(state.menu_number()).items[state.menu_selection() - 1]);
  LineBuffer line = state.command_line();
  for (std::uint16_t i = 0; i < kScreenColumns; ++i) line.set(i, i < word.size() ? std::uint8_t(word[i]) : ' ');
  state.set_command_column(std::int16_t(word.size()));
  show_command_line(editor);
  editor.screen().place_cursor(kCommandRow, std::uint8_t(word.size()));
  editor.screen().cursor_on();
}

}  // namespace

const Menu& menu(int number) { return kMenus[std::size_t(number - 1)]; }

int menu_to_the_right(int number) { return number % kMenuCount + 1; }
int menu_to_the_left(int number) { return (number + kMenuCount - 2) % kMenuCount + 1; }

std::string_view item_command(std::string_view item) {
  const std::size_t blank = item.find(' ');
  return blank == std::string_view::npos ? item : item.substr(0, blank + 1);
}

Step open_menu(Editor& editor, int number) {
  EditorState& state = editor.state();
  for (;;) {
    state.set_menu_number(std::int16_t(number));
    editor.screen().cursor_off();
    load_line(editor);
    mark_text_cursor(editor);
    state.set_menu_selection(1);
    state.set_menu_item_count(std::int16_t(menu(number).items.size()));
    state.set_menu_column(menu(number).column);
    std::uint16_t key = 0;
    for (;;) {
      draw_pull_down(editor);
      show_selected_command(editor);
      key = editor.wait_key();
      const std::int16_t count = state.menu_item_count(), selection = state.menu_selection();
      if (key == menu_key::kUp) {
        state.set_menu_selection(selection == 1 ? count : std::int16_t(selection - 1));
      } else if (key == menu_key::kDown) {
        state.set_menu_selection(selection == count ? 1 : std::int16_t(selection + 1));
      } else {
        break;
      }
    }
    std::optional<int> next = function_key_number(key);
    if (key == menu_key::kRight) next = menu_to_the_right(number);
    if (key == menu_key::kLeft) next = menu_to_the_left(number);
    if (!next) {
      // Esc and Enter keep the mode (a command chosen in Text mode returns to it); any
      // other key is typed into the command line behind the chosen word.
      if (key != key::kEsc && key != key::kEnter) state.set_mode(Mode::kCommand);
      redraw(editor);
      return command_mode_key(editor, key);
    }
    number = *next;
    redraw(editor);
  }
}

}  // namespace torvik::editor
