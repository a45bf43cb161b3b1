// DIR, PATH, KILL, CHDIR, MKDIR and RMDIR through the run-time library's DOS routines,
// and SHELL through the command interpreter. A refusal shows the library's text for the
// DOS error (message 255), as a file error without a file number.
#include <algorithm>
#include <string>

#include "editor/command_handlers.h"
#include "editor/info_window.h"
#include "runtime/runtime_symbols.h"
#include "workspace/pc/command_interpreter.h"

namespace torvik::editor::handler {

namespace {

namespace code = runtime::code;
namespace state = runtime::state;

constexpr std::uint16_t kArgumentMessage = 254;
constexpr std::uint16_t kNotEnoughMemory = 8;  // DOS's error when the interpreter does not fit
constexpr std::uint16_t kRecordBufferMessage = 255;
// DIR's search record (DOS's disk transfer area layout) lies in the second string buffer,
// which nothing else uses while the names are printed.
constexpr std::uint16_t kSearchRecord = state::secondStringBuffer;
constexpr std::uint16_t kFoundName = kSearchRecord + 0x1E;
constexpr std::uint16_t kFoundNameSize = 13;
constexpr std::size_t kNameField = 16;

// The routine on the argument as its name.
Step name_command(Editor& editor, std::uint16_t routine, std::string_view name) {
  workspace::WorkspacePc& pc = editor.pc();
  pc.data().set_counted_string(state::stringAccumulator, name);
  pc.call(routine);
  if (pc.carry()) show_dos_error(editor, pc.regs()[pc::AL]);
  return Step::kSettle;
}

// The name DOS found, as the search record holds it (zero-terminated).
std::string found_name(workspace::WorkspaceData data) {
  std::string name;
  for (std::uint16_t i = 0; i < kFoundNameSize; ++i) {
    const std::uint8_t c = data.get(runtime::ByteField{std::uint16_t(kFoundName + i)});
    if (c == 0) break;
    name += char(c);
  }
  return name;
}

}  // namespace

// DOS's "invalid access code" counts as success for the library, so it is no failure
// here either.
void show_dos_error(Editor& editor, std::uint8_t dos_error) {
  workspace::WorkspacePc& pc = editor.pc();
  pc.set_code_byte(code::currentFileNumber, 0);
  pc.regs()[pc::AL] = dos_error;
  pc.call(code::RecordDosError);
  if (!pc.carry()) return;
  pc.set_code_byte(code::hostedFlag, 1);  // the report composes the text and prints nothing
  pc.call(code::ReportFileError);
  editor.state().set_message_number(kRecordBufferMessage);
}

// Every normal file that matches the argument ("*.*" when it is empty), five names to a
// row of the information window.
Step dir(Editor& editor, std::string_view argument) {
  workspace::WorkspacePc& pc = editor.pc();
  open_info_window(editor);
  pc.data().set_counted_string(state::stringAccumulator, argument.empty() ? "*.*" : argument);
  pc.regs().w[pc::DX] = kSearchRecord;
  pc.regs().w[pc::CX] = 0;  // normal files only
  pc.call(code::FindFirstFile);
  while (!pc.carry()) {
    std::string name = found_name(pc.data());
    name.resize(std::max(name.size(), kNameField), ' ');
    pc.print(name);
    pc.regs().w[pc::DX] = kSearchRecord;
    pc.call(code::FindNextFile);
  }
  close_info_window(editor);
  return Step::kSettle;
}

// The current drive and directory in the message area.
Step path(Editor& editor, std::string_view) {
  workspace::WorkspacePc& pc = editor.pc();
  pc.regs().w[pc::AX] = 0;  // the current drive
  pc.call(code::CurrentDirectory);
  if (pc.carry()) {
    show_dos_error(editor, pc.regs()[pc::AL]);
    return Step::kSettle;
  }
  std::string text = pc.data().counted_string(state::stringAccumulator);
  text.resize(std::min<std::size_t>(text.size(), workspace::var::kNameBytes - 2));
  pc.data().set_name(field::argumentBuffer, text);
  editor.state().set_message_number(kArgumentMessage);
  clear_command_line(editor);
  return Step::kSettle;
}

Step kill(Editor& editor, std::string_view argument) { return name_command(editor, code::KillFile, argument); }
Step chdir(Editor& editor, std::string_view argument) {
  return name_command(editor, code::ChangeDirectory, argument);
}
Step mkdir(Editor& editor, std::string_view argument) { return name_command(editor, code::MakeDirectory, argument); }
Step rmdir(Editor& editor, std::string_view argument) {
  return name_command(editor, code::RemoveDirectory, argument);
}

// The command line loses its blanks on the way to a command, so the interpreter is
// started with its prompt whatever follows the word.
Step shell(Editor& editor, std::string_view) {
  workspace::WorkspacePc& pc = editor.pc();
  // The interpreter starts on a cleared screen, its cursor at the top.
  pc.regs().w[pc::AX] = 0x0600;
  pc.regs()[pc::BH] = 0x07;
  pc.regs().w[pc::CX] = 0;
  pc.regs().w[pc::DX] = 0x184F;
  pc.interrupt(0x10);
  pc.regs()[pc::AH] = 0x02;
  pc.regs()[pc::BH] = 0;
  pc.regs().w[pc::DX] = 0;
  pc.interrupt(0x10);
  const workspace::InterpreterRun run = workspace::run_command_interpreter(pc, "");
  if (run.dos_error == kNotEnoughMemory) {
    pc.data().set_name(field::argumentBuffer, "Out of memory");
    editor.state().set_message_number(kArgumentMessage);
    return Step::kResume;
  }
  if (run.dos_error != 0) show_dos_error(editor, std::uint8_t(run.dos_error));
  clear_command_line(editor);
  return Step::kResume;
}

}  // namespace torvik::editor::handler
