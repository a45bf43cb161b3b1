// The Workspace data segment in emulated memory: it begins with the RuntimeState record
// (and the first FileControlBlock), because the Workspace calls run-time routines with
// it; the Workspace's own variables follow, and the program text comes last.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/host/guest_layout.h"
#include "runtime/host/runtime_format.h"
#include "runtime/host/runtime_state.h"

namespace torvik::workspace {

namespace var {
using runtime::ByteField;
using runtime::WordField;
inline constexpr std::size_t kMaxNameLength = 80;
inline constexpr std::uint16_t kNameBytes = kMaxNameLength + 2;  // count, the characters, zero
inline constexpr std::uint16_t kEditorAreaSize = 640;
inline constexpr std::uint16_t kPrintBufferSize = 256;
inline constexpr std::uint16_t kEndRecordSize = 8;

// The variables in memory order; a new one is a line here and its name below.
struct Variables {
  runtime::GuestLayout layout{runtime::format::kRuntimeStateSize + runtime::format::kFileControlBlockSize};
  std::uint16_t fileName = layout.bytes(kNameBytes);
  std::uint16_t targetName = layout.bytes(kNameBytes);
  ByteField frontEndMode = layout.byte();
  ByteField chainOutput = layout.byte();
  ByteField editorActive = layout.byte();
  ByteField keepEditorState = layout.byte();
  WordField messageNumber = layout.word();
  ByteField compileMode = layout.byte();
  ByteField startVideoMode = layout.byte();
  WordField startCursorShape = layout.word();
  ByteField editorVideoMode = layout.byte();
  ByteField keyLineFlags = layout.byte();  // bit 0: the key line is shown
  WordField objectSize = layout.word();
  WordField textEnd = layout.word();
  WordField textLimit = layout.word();
  ByteField savedConsoleOptions = layout.byte();
  // The Editor's line indices and mark, which the program text and the file commands keep
  // up to date: markKind 0 none, 1 block, FFh line; markComplete 0 begun, 1 block, FFh line.
  WordField currentLine = layout.word();
  WordField lastLine = layout.word();
  WordField markStartLine = layout.word();
  WordField markEndLine = layout.word();
  ByteField markKind = layout.byte();
  ByteField markComplete = layout.byte();
  // The column of a compile error in the listed line currentLine, for the Editor's cursor.
  WordField errorColumn = layout.word();
  // The Editor's own state (editor/editor_state.h lays it out): cursor, view, modes, menu
  // fields, palette, the argument buffer, EditLine and CommandLine.
  std::uint16_t editorArea = layout.bytes(kEditorAreaSize);
  // Text handed to the console's printers.
  std::uint16_t printBuffer = layout.bytes(kPrintBufferSize);
  // Set when the program text refused an insertion for lack of room.
  ByteField textFull = layout.byte();
  // ProgramText starts at the next paragraph: an empty program is its 8-byte end record.
  std::uint16_t programText = layout.align_to_paragraph().rest();
};
inline constexpr Variables kVariables{};

inline constexpr auto fileName = kVariables.fileName;
inline constexpr auto targetName = kVariables.targetName;
inline constexpr auto frontEndMode = kVariables.frontEndMode;
inline constexpr auto chainOutput = kVariables.chainOutput;
inline constexpr auto editorActive = kVariables.editorActive;
inline constexpr auto keepEditorState = kVariables.keepEditorState;
inline constexpr auto messageNumber = kVariables.messageNumber;
inline constexpr auto compileMode = kVariables.compileMode;
inline constexpr auto startVideoMode = kVariables.startVideoMode;
inline constexpr auto startCursorShape = kVariables.startCursorShape;
inline constexpr auto editorVideoMode = kVariables.editorVideoMode;
inline constexpr auto keyLineFlags = kVariables.keyLineFlags;
inline constexpr auto objectSize = kVariables.objectSize;
inline constexpr auto textEnd = kVariables.textEnd;
inline constexpr auto textLimit = kVariables.textLimit;
inline constexpr auto savedConsoleOptions = kVariables.savedConsoleOptions;
inline constexpr auto currentLine = kVariables.currentLine;
inline constexpr auto lastLine = kVariables.lastLine;
inline constexpr auto markStartLine = kVariables.markStartLine;
inline constexpr auto markEndLine = kVariables.markEndLine;
inline constexpr auto markKind = kVariables.markKind;
inline constexpr auto markComplete = kVariables.markComplete;
inline constexpr auto errorColumn = kVariables.errorColumn;
inline constexpr auto editorArea = kVariables.editorArea;
inline constexpr auto printBuffer = kVariables.printBuffer;
inline constexpr auto textFull = kVariables.textFull;
inline constexpr auto programText = kVariables.programText;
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
