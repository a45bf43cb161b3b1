// RUN, COMPILE, LCOMPILE, RENUM, UNNUM and LLIST: the whole program compiled, renumbered
// or printed.
#include "compiler/compile_state.h"  // the CompileMode flags: constants only, nothing to link
#include "editor/command_handlers.h"
#include "program/list_command.h"
#include "program/lister_program.h"
#include "program/renumber.h"
#include "program/source_files.h"

namespace torvik::editor::handler {

namespace {

namespace mode = compiler::mode;
namespace rt = runtime::field;

constexpr std::uint8_t kPrinter = 0x80;
constexpr std::uint8_t kScreen = 0;

}  // namespace

// RUN alone runs the program in memory; RUN* writes a .COM program and RUN+ a .CHN chain
// file, named after the name that follows, or after the program's file name.
Step run(Editor& editor, std::string_view argument) {
  workspace::WorkspaceData data = editor.pc().data();
  data.set(rt::textAttribute, editor.state().attribute(Use::kMessage));
  std::uint8_t flags = mode::kRunAfter;
  if (argument.starts_with('*') || argument.starts_with('+')) {
    flags = argument.starts_with('*') ? mode::kToDisk | mode::kComFile : mode::kToDisk;
    const std::string_view output = argument.substr(std::min(argument.find_first_not_of("*+"), argument.size()));
    if (output.empty() && data.name(workspace::var::fileName).empty()) {
      editor.state().set_message_number(workspace::message::kFilenameRequired);
      return Step::kSettle;
    }
    // The output name is the compiler's targetName for this compilation only.
    data.set_name(workspace::var::targetName, output);
  }
  const Step next = editor.compile(flags);
  data.set_name(workspace::var::targetName, "");
  return next;
}

Step compile(Editor& editor, std::string_view) { return editor.compile(0); }

// Every error is listed on the printer.
Step lcompile(Editor& editor, std::string_view) {
  workspace::WorkspaceData data = editor.pc().data();
  data.set(rt::outputDevice, kPrinter);
  const Step next = editor.compile(mode::kListErrors);
  data.set(rt::outputDevice, kScreen);
  return next;
}

Step renum(Editor& editor, std::string_view argument) {
  if (!program::renumber(editor.text(), editor.pc().data(), argument)) {
    editor.state().set_message_number(workspace::message::kIllegalLineNumber);
    show_message(editor);
  }
  redraw_screen(editor);
  return Step::kSettle;
}

Step unnum(Editor& editor, std::string_view) {
  program::unnumber(editor.text(), editor.pc().data());
  redraw_screen(editor);
  return Step::kSettle;
}

// "+" lists without line numbers, "*" marks keywords, then an optional line range; a
// range that cannot be read prints nothing and is "Illegal line number".
Step llist(Editor& editor, std::string_view argument) {
  const bool readable = program::list_program(editor.text(), argument, [](std::string_view) { return false; }) !=
                        program::ListProgramResult::kBadRange;
  if (readable) {
    program::list_command(editor.pc(), editor.text(), argument, true);
  } else {
    editor.state().set_message_number(workspace::message::kIllegalLineNumber);
  }
  redraw_screen(editor);
  return Step::kSettle;
}

}  // namespace torvik::editor::handler
