// Start-up of the development system: screen and adapter, console, command line, the
// sign-on box, the function keys; then the Editor (through the ready entry) or the
// one-step compile.
#include <algorithm>
#include <chrono>

#include "program/file_name.h"
#include "program/program_text.h"
#include "program/source_files.h"
#include "runtime/runtime_symbols.h"
#include "workspace/one_step_compile.h"
#include "workspace/pc/error_report_file.h"
#include "workspace/workspace.h"

namespace torvik::workspace {
namespace code = runtime::code;
namespace field = runtime::field;
using runtime::ByteField;

namespace {

constexpr std::uint8_t kIntensityToggle = 0x01;
constexpr std::uint8_t kBiosMonochromeMode = 7;
constexpr std::uint8_t kMonochromeEditorMode = 2;
constexpr std::uint8_t kColourEditorMode = 3;
constexpr auto kSignOnWait = std::chrono::seconds(3);
// What the one-step compile prints when the first command-line word does not load: the
// message, or the text the file commands left in the second string buffer.
std::string failure_text(const WorkspaceData& data, std::uint16_t message_number) {
  switch (message_number) {
    case message::kTextFull: return "Text buffer FULL! Characters lost";
    case message::kIllegalLineNumber:
      return "Illegal line number";
    case message::kFileEmpty: return "File empty, no effect";
    default: return data.counted_string(runtime::state::secondStringBuffer);
  }
}

// A row of a double-line box: the text centred between the sides, or a frame edge.
std::string box_row(std::string_view text, std::size_t shown, std::size_t inner) {
  const std::size_t left = (inner - shown) / 2;
  std::string row(1, '\xBA');
  row.append(left, ' ');
  row.append(text);
  row.append(inner - left - shown, ' ');
  row.push_back('\xBA');
  return row;
}

std::string box_edge(char left, char right, std::size_t inner) {
  std::string row(1, left);
  row.append(inner, '\xCD');
  row.push_back(right);
  return row;
}

}  // namespace

std::string Workspace::load(pc::Machine& machine, const std::vector<std::string>& args, const SavedOptions& saved) {
  return pc_.load(
      machine, args, [this] { start(); }, [this] { function_key_pressed(); }, saved);
}

bool Workspace::is_one_step(const std::vector<std::string>& args) {
  return !parse_command_tail(command_tail_of(args)).target_name.empty();
}

std::string Workspace::command_line_error(const std::vector<std::string>& args) {
  return parse_command_tail(command_tail_of(args)).error;
}

void Workspace::start() {
  try {
    start_up();
    ready_entry_loop();
  } catch (const RunEnded&) {
    // The program has ended, or the run was ended from outside: nothing more to do.
  }
}

void Workspace::start_up() {
  WorkspaceData data = pc_.data();
  pc::Registers& r = pc_.regs();
  // 1. A clean data segment: RuntimeState with its working buffers, and the Workspace's
  // variables.
  for (std::uint16_t offset = 0; offset < var::programText; ++offset) data.set(ByteField{offset}, std::uint8_t(0));
  data.set(var::messageNumber, message::kNoProblem);
  // 2. Start-up output goes through the BIOS: the fast-path option waits until the end.
  data.set(var::savedConsoleOptions, pc_.code_byte(code::consoleOptionsDefault));
  pc_.set_code_byte(code::consoleOptionsDefault, 0);
  // 3. The screen as the user had it.
  r.w[pc::AX] = 0x0300;
  r.w[pc::BX] = 0;
  pc_.interrupt(0x10);
  data.set(var::startCursorShape, r.w[pc::CX]);
  r.w[pc::AX] = 0x0F00;
  pc_.interrupt(0x10);
  const std::uint8_t bios_mode = r.w[pc::AX] & 0x7F;
  data.set(var::startVideoMode, bios_mode);
  data.set(var::editorVideoMode, bios_mode == kBiosMonochromeMode ? kMonochromeEditorMode : kColourEditorMode);
  // 4. Adapter, VideoState, console and printer settings.
  pc_.call(code::DetectAdapter);
  pc_.call(code::InitVideo);
  pc_.call(code::SetConsoleDefaults);
  pc_.call(code::PrinterPageReset);
  // 5. The command line.
  const CommandLine line = parse_command_tail(pc_.command_tail());
  if (!line.error.empty()) {
    pc_.print_line(line.error);
    leave(1);
  }
  data.set_name(var::fileName, line.file_name);
  data.set_name(var::targetName, line.target_name);
  data.set(var::frontEndMode, std::uint8_t(line.front_end_mode));
  data.set(var::chainOutput, std::uint8_t(line.chain_output));
  // "/W": from here on the console writes into the error-report file, if DOS can create it.
  if (line.front_end_mode) open_error_report_file(pc_);
  const bool one_step = !line.target_name.empty();
  // 6. Output to the screen; the room for program text: the rest of the segment, as far
  // as the memory DOS gave the program reaches.
  data.set(field::outputDevice, std::uint8_t(0));
  const std::uint16_t memory_top = pc_.code_word(0x0002);
  const std::uint32_t paragraphs_left = memory_top > pc_.data_segment() ? memory_top - pc_.data_segment() : 0;
  pc_.interrupt(0x12);
  data.set(var::textLimit, program::text_limit(r.w[pc::AX], pc_.data_segment()));
  // 7. The sign-on.
  if (one_step) {
    // In front-end mode the calling program shows no sign-on, and output stays put.
    if (!line.front_end_mode) {
      data.set(field::outputDevice, std::uint8_t(0xEA));
      print_text_sign_on();
    }
  } else {
    r.w[pc::AX] = data.get(var::editorVideoMode);
    pc_.call(code::SetMode);
    show_interactive_sign_on();
  }
  // 8. An empty program: nothing compiled yet, and the free memory above the text.
  data.set(var::objectSize, std::uint16_t(0));
  for (std::uint16_t size_field : {code::lowDataSize, code::floatAreaSize, code::stringAreaSize,
                                   code::arrayAreaParagraphs})
    pc_.set_code_word(size_field, 0);
  program::ProgramText text(data, paragraphs_left, [this] { pc_.print("\a"); });
  text.new_program();
  install_function_keys();
  // 9. The named file.
  if (!line.file_name.empty()) {
    const std::string name = program::add_default_extension(line.file_name, pc_.options().extension_with_dot());
    data.set(var::messageNumber, message::kNoProblem);
    pc_.print_line("Loading " + name);
    program::SourceFiles files(pc_, text);
    std::uint16_t outcome = files.load_program(name, false);
    // One-step: a failed load ends here with its text, a loaded program is compiled.
    if (one_step) {
      if (outcome != message::kNoProblem) {
        pc_.print_line(failure_text(data, outcome));
        leave(1);
      }
      leave(one_step_compile(pc_, text));
    }
    // The Editor shows the message when it starts.
    if (files.open_failed()) data.set(var::messageNumber, message::kCannotFindFile);
  }
  // 10. The console as configured, then the wait that lets the sign-on be read.
  pc_.set_code_byte(code::consoleOptionsDefault, data.get(var::savedConsoleOptions));
  pc_.call(code::SetConsoleDefaults);
  pc_.call(code::PrinterPageReset);
  data.set(var::keepEditorState, std::uint8_t(0));
  sign_on_wait();
  // The ready entry hands the screen to the Editor, which shows the message itself.
  data.set(var::editorActive, std::uint8_t(1));
}

// Until a key is pressed or a few seconds have passed; the keys that wait are dropped,
// so that the key that ends the wait does nothing else.
void Workspace::sign_on_wait() {
  pc::Registers& r = pc_.regs();
  pc::Machine& machine = pc_.machine();
  const std::uint64_t limit =
      machine.now() + std::uint64_t(pc::Machine::kPitHz * std::chrono::seconds(kSignOnWait).count());
  auto key_waiting = [&] {
    r.w[pc::AX] = 1;
    pc_.call(code::BiosKeyService);
    return r.w[pc::AX] != 0;
  };
  while (!key_waiting() && machine.now() < limit) pc_.halt();
  while (key_waiting()) {
    r.w[pc::AX] = 0;
    pc_.call(code::BiosKeyService);
  }
}

void Workspace::print_text_sign_on() {
  constexpr std::size_t kInner = 34;
  const std::string lines[] = {"Torvik-PC  Basic Compiler.", "(16 Bit BINARY+8087 version)",
                               "Torvik-PC developers", "Version 0.5, 22 December 2026"};
  pc_.print_line(box_edge('\xC9', '\xBB', kInner));
  for (const std::string& text : lines) pc_.print_line(box_row(text, text.size(), kInner));
  pc_.print_line(box_edge('\xC8', '\xBC', kInner));
}

// The box at row 3, column 18. In its text, 01h toggles the intensity bit of the
// attribute; each line starts a new row at the box's column.
void Workspace::show_interactive_sign_on() {
  constexpr std::uint8_t kTop = 3, kLeft = 18;
  constexpr std::size_t kInner = 42;
  const std::string lines[] = {"",
                               "\x01Torvik-PC 0.5\x01",
                               "(16 Bit BINARY+8087 version)",
                               "(C) 2026 the Torvik-PC developers",
                               "All rights reserved.",
                               "Released 22 December 2026",
                               ""};
  WorkspaceData data = pc_.data();
  pc::Registers& r = pc_.regs();
  auto row_text = [&](std::uint8_t row, const std::string& text) {
    r.w[pc::AX] = row;
    r.w[pc::BX] = kLeft;
    pc_.call(code::Locate);
    std::string piece;
    for (char c : text) {
      if (c != kIntensityToggle) {
        piece += c;
        continue;
      }
      pc_.print(piece);
      piece.clear();
      data.set(field::textAttribute, std::uint8_t(data.get(field::textAttribute) ^ 0x08));
    }
    pc_.print(piece);
  };
  std::uint8_t row = kTop;
  row_text(row++, box_edge('\xC9', '\xBB', kInner));
  for (const std::string& text : lines) {
    const std::size_t shown = std::count_if(text.begin(), text.end(), [](char c) { return c != kIntensityToggle; });
    row_text(row++, box_row(text, shown, kInner));
  }
  row_text(row++, box_edge('\xC8', '\xBC', kInner));
  r.w[pc::AX] = row + 1;
  r.w[pc::BX] = 0;
  pc_.call(code::Locate);
}

void Workspace::leave(std::uint8_t exit_code) {
  pc_.regs().w[pc::AX] = std::uint16_t(0x4C00 | exit_code);
  pc_.interrupt(0x21);
  throw RunEnded{};  // DOS does not return from function 4Ch
}

void Workspace::restore_start_screen_and_leave() {
  WorkspaceData data = pc_.data();
  pc::Registers& r = pc_.regs();
  r.w[pc::AX] = data.get(var::startVideoMode);
  pc_.interrupt(0x10);
  r.w[pc::AX] = 0x0100;
  r.w[pc::CX] = data.get(var::startCursorShape);
  pc_.interrupt(0x10);
  leave(0);
}

std::pair<std::uint8_t, std::uint8_t> Workspace::cursor() {
  pc::Registers& r = pc_.regs();
  r.w[pc::AX] = 0x0300;
  r.w[pc::BX] = std::uint16_t(pc_.data().get(field::visiblePage) << 8);
  pc_.interrupt(0x10);
  return {std::uint8_t(r.w[pc::DX] >> 8), std::uint8_t(r.w[pc::DX])};
}

void Workspace::set_cursor(std::uint8_t row, std::uint8_t column) {
  pc::Registers& r = pc_.regs();
  r.w[pc::AX] = 0x0200;
  r.w[pc::BX] = std::uint16_t(pc_.data().get(field::visiblePage) << 8);
  r.w[pc::DX] = std::uint16_t(row << 8 | column);
  pc_.interrupt(0x10);
}

}  // namespace torvik::workspace
