#include "editor/editor.h"

#include <algorithm>

#include "compiler/configured_options.h"
#include "compiler/driver.h"
#include "editor/edit_line.h"
#include "editor/key_dispatch.h"
#include "editor/line_operations.h"
#include "program/source_files.h"
#include "runtime/runtime_symbols.h"

namespace torvik::editor {
namespace code = runtime::code;

namespace {

constexpr std::uint8_t kBiosMonochromeMode = 7;
constexpr std::uint8_t kFrameAttribute = 0x07;
constexpr std::uint16_t kNoErrorColumn = 0xFFFF;

// The memory DOS gave the development system from the data segment on, for the free
// memory figure the program text keeps.
std::uint32_t paragraphs_above_data(workspace::WorkspacePc& pc) {
  const std::uint16_t memory_top = pc.code_word(0x0002);
  return memory_top > pc.data_segment() ? memory_top - pc.data_segment() : 0;
}

}  // namespace

Editor::Editor(workspace::WorkspacePc& pc)
    : pc_(&pc),
      state_(pc.data()),
      text_(pc.data(), paragraphs_above_data(pc), [this] { screen_.bell(); }),
      screen_(pc) {}

EditorExit Editor::enter() {
  Step step = Step::kFreshStart;
  if (state_.keep_editor_state()) {
    state_.set_keep_editor_state(false);
    step = Step::kResume;
  }
  for (;;) {
    switch (step) {
      case Step::kFreshStart:
        fresh_start();
        [[fallthrough]];
      case Step::kResume:
        resume();
        [[fallthrough]];
      case Step::kSettle:
        settle_step();
        [[fallthrough]];
      case Step::kKeyStep:
        step = key_step();
        break;
      case Step::kReadyLoop:
        return EditorExit::kReadyLoop;
      case Step::kQuit:
        return EditorExit::kQuit;
    }
  }
}

std::uint16_t Editor::wait_key() {
  pc_->regs().w[pc::AX] = 0;
  pc_->call(code::BiosKeyService);
  return pc_->regs().w[pc::AX];
}

bool Editor::key_waiting() {
  pc_->regs().w[pc::AX] = 1;
  pc_->call(code::BiosKeyService);
  return pc_->regs().w[pc::AX] != 0;
}

Step Editor::compile(std::uint8_t compile_mode) {
  workspace::WorkspaceData data = pc_->data();
  // The compiler's report names the failing line in currentLine and its column in the
  // listed line in errorColumn; an error without a line leaves the column unset.
  data.set(workspace::var::errorColumn, kNoErrorColumn);
  state_.set_keep_editor_state(true);
  compiler::compile_program(*pc_, text_, compile_mode, compiler::configured_options(*pc_));
  state_.set_keep_editor_state(false);
  if (const std::uint16_t column = data.get(workspace::var::errorColumn); column != kNoErrorColumn) {
    // A long listing can put the error past the last position the cursor may reach.
    state_.set_cursor_column(std::int16_t(std::min<std::uint16_t>(column, kReachable - 1)));
    state_.set_view_offset(0);
  }
  return Step::kResume;
}

void Editor::choose_palette() {
  state_.set_palette(pc_->data().get(workspace::var::startVideoMode) == kBiosMonochromeMode
                         ? kMonochromePalette
                         : colour_palette(pc_->options().colours));
}

void Editor::clear_frame_rows() {
  screen_.clear_to_end(kMenuRow, 0, state_.attribute(Use::kMenuBar));
  screen_.clear_to_end(kCommandRow, 0, state_.attribute(Use::kCommandLine));
  screen_.clear_to_end(kMessageRow, 0, kFrameAttribute);
  screen_.clear_to_end(kFileNameRow, 0, kFrameAttribute);
}

void Editor::fresh_start() {
  state_.reset_for_fresh_start();
  choose_palette();
  // The whole screen in the text attribute, then the frame rows.
  pc::Registers& r = pc_->regs();
  r.w[pc::AX] = 0x0600;
  r.w[pc::BX] = std::uint16_t(state_.attribute(Use::kText) << 8);
  r.w[pc::CX] = 0;
  r.w[pc::DX] = std::uint16_t(kFileNameRow << 8 | (kScreenColumns - 1));
  pc_->interrupt(0x10);
  clear_frame_rows();
}

void Editor::resume() {
  count_lines(*this);
  if (state_.cursor_column() >= std::int16_t(kScreenColumns)) state_.set_position(state_.cursor_column());
  keep_current_line_visible(*this);
  clear_frame_rows();
  redraw_screen(*this);
  screen_.cursor_on();
}

void Editor::settle_step() {
  const std::uint16_t message = state_.message_number();
  if (message == 0 || message == workspace::message::kNoProblem) {
    clear_message_area(*this);
    state_.set_message_number(workspace::message::kNoProblem);
    clear_command_line(*this);
  }
  show_message(*this);
  show_command_line(*this);
}

Step Editor::key_step() {
  show_status(*this);
  // A redraw skipped while keys were waiting is done once they are used up, and only
  // then is the line stored: a line number typed ahead digit by digit is stored whole
  // (a number alone would make the line empty). A line the text refuses keeps its
  // typing and the redraw waits for it. In Command mode EditLine was loaded when the
  // redraw was skipped, so there is nothing to store.
  if (state_.redraw_pending() && !key_waiting() && (state_.mode() != Mode::kText || store_before_leaving(*this)))
    redraw(*this);
  screen_.cursor_on();
  if (state_.mode() == Mode::kText)
    screen_.place_cursor(std::uint8_t(state_.current_line() - state_.top_line() + kFirstTextRow),
                         std::uint8_t(state_.cursor_column()));
  else
    screen_.place_cursor(kCommandRow, std::uint8_t(state_.command_column()));
  const std::uint16_t key = wait_key();
  if (state_.message_number() != 0) {
    state_.set_message_number(0);
    clear_message_area(*this);
  }
  return state_.mode() == Mode::kText ? text_mode_key(*this, key) : command_mode_key(*this, key);
}

EditorExit enter_editor(workspace::WorkspacePc& pc) { return Editor(pc).enter(); }

}  // namespace torvik::editor
