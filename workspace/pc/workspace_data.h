// The Workspace data segment in emulated memory: it begins with the RuntimeState record
// (and the first FileControlBlock), because the Workspace calls run-time routines with
// it; the Workspace's own variables follow, and the program text comes last.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/host/runtime_format.h"
#include "runtime/host/runtime_state.h"

namespace torvik::workspace {

namespace var {
using runtime::ByteField;
using runtime::WordField;
inline constexpr std::uint16_t kFirst = runtime::format::kRuntimeStateSize + runtime::format::kFileControlBlockSize;
inline constexpr std::size_t kMaxNameLength = 80;
inline constexpr std::uint16_t kNameBytes = kMaxNameLength + 2;  // count, the characters, zero
inline constexpr std::uint16_t fileName = kFirst;
inline constexpr std::uint16_t targetName = fileName + kNameBytes;
inline constexpr ByteField frontEndMode{targetName + kNameBytes};
inline constexpr ByteField chainOutput{frontEndMode.offset + 1};
inline constexpr ByteField editorActive{chainOutput.offset + 1};
inline constexpr ByteField keepEditorState{editorActive.offset + 1};
inline constexpr WordField messageNumber{keepEditorState.offset + 1};
inline constexpr ByteField compileMode{messageNumber.offset + 2};
inline constexpr ByteField startVideoMode{compileMode.offset + 1};
inline constexpr WordField startCursorShape{startVideoMode.offset + 1};
inline constexpr ByteField editorVideoMode{startCursorShape.offset + 2};
inline constexpr ByteField keyLineFlags{editorVideoMode.offset + 1};  // bit 0: the key line is shown
inline constexpr WordField objectSize{keyLineFlags.offset + 1};
inline constexpr WordField textEnd{objectSize.offset + 2};
inline constexpr WordField textLimit{textEnd.offset + 2};
inline constexpr ByteField savedConsoleOptions{textLimit.offset + 2};
// The Editor's line indices and mark, which the program text and the file commands keep
// up to date: markKind 0 none, 1 block, FFh line; markComplete 0 begun, 1 block, FFh line.
inline constexpr WordField currentLine{savedConsoleOptions.offset + 1};
inline constexpr WordField lastLine{currentLine.offset + 2};
inline constexpr WordField markStartLine{lastLine.offset + 2};
inline constexpr WordField markEndLine{markStartLine.offset + 2};
inline constexpr ByteField markKind{markEndLine.offset + 2};
inline constexpr ByteField markComplete{markKind.offset + 1};
// The column of a compile error in the listed line currentLine, for the Editor's cursor.
inline constexpr WordField errorColumn{markComplete.offset + 1};
// The Editor's own state (editor/editor_state.h lays it out): cursor, view, modes, menu
// fields, palette, the argument buffer, EditLine and CommandLine.
inline constexpr std::uint16_t editorArea = errorColumn.offset + 2;
inline constexpr std::uint16_t kEditorAreaSize = 640;
// Text handed to the console's printers.
inline constexpr std::uint16_t printBuffer = editorArea + kEditorAreaSize;
inline constexpr std::uint16_t kPrintBufferSize = 256;
// ProgramText starts at the next paragraph: an empty program is its 8-byte end record.
inline constexpr std::uint16_t programText = (printBuffer + kPrintBufferSize + 15) & ~15;
inline constexpr std::uint16_t kEndRecordSize = 8;
}  // namespace var

// The Editor's messages by number, as messageNumber holds them after an operation.
namespace message {
inline constexpr std::uint16_t kNoProblem = 10;
inline constexpr std::uint16_t kTextFull = 11;           // "Text buffer FULL! Characters lost"
inline constexpr std::uint16_t kIllegalLineNumber = 12;  // "Illegal line number"
inline constexpr std::uint16_t kCannotFindFile = 13;     // "Cannot find file"
inline constexpr std::uint16_t kFileEmpty = 17;          // "File empty, no effect"
inline constexpr std::uint16_t kFilenameRequired = 18;   // "Filename required"
inline constexpr std::uint16_t kShowText = 0xFF;         // the text in the second string buffer
}  // namespace message

// The Workspace data segment: the RuntimeState view plus the Workspace's variables.
class WorkspaceData : public runtime::RuntimeStateView {
 public:
  using RuntimeStateView::RuntimeStateView;
  // A counted, zero-terminated name (fileName, targetName).
  std::string name(std::uint16_t offset) const { return counted_string(offset); }
  void set_name(std::uint16_t offset, std::string_view text) {
    set_counted_string(offset, text);
    set(runtime::ByteField{std::uint16_t(offset + 1 + text.size())}, std::uint8_t(0));
  }
};

}  // namespace torvik::workspace
