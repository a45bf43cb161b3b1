// Expected code in byte tests, with the calls of run-time routines written by name:
// "B8 05 00 IntegerToFloat BF 00 00 StoreSingle" is the hex bytes as they stand and, for
// each name, CALL rel16 to that routine from wherever the code has got to ("JMP:name" a
// JMP rel16 to it).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "compiler/testing/code_listing.h"
#include "compiler/testing/line_compiler.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler::testing {

// The key is the text of the identifier and the value is the constant of the same identifier, so
// the two can't drift apart, and a name that runtime::code doesn't have fails to compile. The
// macro is undefined again after the table so that it doesn't leak into the tests that include
// this header.
#define TORVIK_ROUTINE(name) \
  { #name, runtime::code::name }
// Only names listed here can be called by name in an expected text, so a test that names another
// routine needs an entry first. The values are the 16-bit addresses that the displacements in
// expected_code() are worked out from. A repeated key would be dropped without an error, as
// std::map keeps one entry for each key.
inline const std::map<std::string, std::uint16_t, std::less<>> kRoutinesByName = {
    TORVIK_ROUTINE(IntegerToFloat),
    TORVIK_ROUTINE(FloatToInteger),
    TORVIK_ROUTINE(PushFloat),
    TORVIK_ROUTINE(PopFloatB),
    TORVIK_ROUTINE(PopFloatA),
    TORVIK_ROUTINE(LoadZero),
    TORVIK_ROUTINE(LoadInlineDouble),
    TORVIK_ROUTINE(LoadSingle),
    TORVIK_ROUTINE(LoadDouble),
    TORVIK_ROUTINE(StoreSingle),
    TORVIK_ROUTINE(StoreDouble),
    TORVIK_ROUTINE(LoadSingleElement),
    TORVIK_ROUTINE(LoadDoubleElement),
    TORVIK_ROUTINE(StoreSingleElement),
    TORVIK_ROUTINE(StoreDoubleElement),
    TORVIK_ROUTINE(FloatAdd),
    TORVIK_ROUTINE(FloatSubtract),
    TORVIK_ROUTINE(FloatMultiply),
    TORVIK_ROUTINE(FloatDivide),
    TORVIK_ROUTINE(FloatModulo),
    TORVIK_ROUTINE(FloatAnd),
    TORVIK_ROUTINE(FloatOr),
    TORVIK_ROUTINE(FloatXor),
    TORVIK_ROUTINE(FloatPower),
    TORVIK_ROUTINE(FloatNegate),
    TORVIK_ROUTINE(FloatLess),
    TORVIK_ROUTINE(FloatEqual),
    TORVIK_ROUTINE(FloatLessEqual),
    TORVIK_ROUTINE(FloatGreater),
    TORVIK_ROUTINE(FloatNotEqual),
    TORVIK_ROUTINE(FloatGreaterEqual),
    TORVIK_ROUTINE(FloatShiftLeft),
    TORVIK_ROUTINE(FloatShiftRight),
    TORVIK_ROUTINE(IntegerShiftLeft),
    TORVIK_ROUTINE(IntegerShiftRight),
    TORVIK_ROUTINE(FloatZeroTest),
    TORVIK_ROUTINE(FloatTruncate),
    TORVIK_ROUTINE(FloatFraction),
    TORVIK_ROUTINE(FloatSign),
    TORVIK_ROUTINE(FloatAbs),
    TORVIK_ROUTINE(FloatSqr),
    TORVIK_ROUTINE(FloatSin),
    TORVIK_ROUTINE(IntegerSign),
    TORVIK_ROUTINE(IntegerAbs),
    TORVIK_ROUTINE(Random),
    TORVIK_ROUTINE(Maybe),
    TORVIK_ROUTINE(IndexStartProduct),
    TORVIK_ROUTINE(IndexSetAndMultiply),
    TORVIK_ROUTINE(IndexMultiply),
    TORVIK_ROUTINE(IndexAdd),
    TORVIK_ROUTINE(IndexSplit),
    TORVIK_ROUTINE(IndexAssign),
    TORVIK_ROUTINE(IndexInsert),
    TORVIK_ROUTINE(IndexDelete),
    TORVIK_ROUTINE(IndexFind),
    TORVIK_ROUTINE(PrintInteger),
    TORVIK_ROUTINE(PrintFloat),
    TORVIK_ROUTINE(ArrayBoundsError),
    TORVIK_ROUTINE(Randomize),
    TORVIK_ROUTINE(RandomizeFromClock),
    TORVIK_ROUTINE(NewLine),
    TORVIK_ROUTINE(AppendCode),
    TORVIK_ROUTINE(AppendData),
    TORVIK_ROUTINE(AppendStringArea),
    TORVIK_ROUTINE(AppendArrayArea),
    TORVIK_ROUTINE(CopyCodeToAccumulator),
    TORVIK_ROUTINE(CopyCodeToSecond),
    TORVIK_ROUTINE(CopyStringAreaToAccumulator),
    TORVIK_ROUTINE(CopyStringAreaToSecond),
    TORVIK_ROUTINE(CopyArrayAreaToAccumulator),
    TORVIK_ROUTINE(CopyArrayAreaToSecond),
    TORVIK_ROUTINE(AppendLeft),
    TORVIK_ROUTINE(AppendRight),
    TORVIK_ROUTINE(AppendMid),
    TORVIK_ROUTINE(AppendRepeated),
    TORVIK_ROUTINE(AppendUpperCase),
    TORVIK_ROUTINE(AppendCommandTail),
    TORVIK_ROUTINE(StoreString),
    TORVIK_ROUTINE(StoreStringElement),
    TORVIK_ROUTINE(StoreFarString),
    TORVIK_ROUTINE(AssignPart),
    TORVIK_ROUTINE(AssignPartElement),
    TORVIK_ROUTINE(StringLess),
    TORVIK_ROUTINE(StringEqual),
    TORVIK_ROUTINE(StringLessEqual),
    TORVIK_ROUTINE(StringGreater),
    TORVIK_ROUTINE(StringNotEqual),
    TORVIK_ROUTINE(StringGreaterEqual),
    TORVIK_ROUTINE(StringLength),
    TORVIK_ROUTINE(StringAscii),
    TORVIK_ROUTINE(InString),
    TORVIK_ROUTINE(CharacterString),
    TORVIK_ROUTINE(StringOfNumber),
    TORVIK_ROUTINE(ValueOfString),
    TORVIK_ROUTINE(PrintAccumulator),
    TORVIK_ROUTINE(InkeyString),
    TORVIK_ROUTINE(CurrentDirectory),
    TORVIK_ROUTINE(PathString),
    TORVIK_ROUTINE(VariableAddressLowData),
    TORVIK_ROUTINE(VariableAddressArray),
    TORVIK_ROUTINE(TimeString),
    TORVIK_ROUTINE(DateString),
    TORVIK_ROUTINE(Timer),
    TORVIK_ROUTINE(FreeSpace),
    TORVIK_ROUTINE(WaitPort),
    TORVIK_ROUTINE(SoundSlot),
    TORVIK_ROUTINE(Beep),
    TORVIK_ROUTINE(Delay),
    TORVIK_ROUTINE(RunCommand),
    TORVIK_ROUTINE(FetchTime),
    TORVIK_ROUTINE(SetTime),
    TORVIK_ROUTINE(FetchDate),
    TORVIK_ROUTINE(SetDate),
    TORVIK_ROUTINE(HexString),
    TORVIK_ROUTINE(ComposeFileErrorMessage),
    TORVIK_ROUTINE(KillStatement),
    TORVIK_ROUTINE(RenameStatement),
    TORVIK_ROUTINE(ChangeDirectoryStatement),
    TORVIK_ROUTINE(MakeDirectoryStatement),
    TORVIK_ROUTINE(RemoveDirectoryStatement),
    TORVIK_ROUTINE(LoadBlock),
    TORVIK_ROUTINE(SaveBlock),
    TORVIK_ROUTINE(PrintCodeCountedString),
    TORVIK_ROUTINE(PrintUsing),
    TORVIK_ROUTINE(PrintZone),
    TORVIK_ROUTINE(IntegerForStep),
    TORVIK_ROUTINE(FloatForStep1Single),
    TORVIK_ROUTINE(FloatForStep1Double),
    TORVIK_ROUTINE(FloatForStepSingle),
    TORVIK_ROUTINE(FloatForStepDouble),
    TORVIK_ROUTINE(SkipDataItem),
    TORVIK_ROUTINE(ReadDataAddress),
    TORVIK_ROUTINE(ReadDataString),
    TORVIK_ROUTINE(ReadDataInteger),
    TORVIK_ROUTINE(ReadDataFloat),
    TORVIK_ROUTINE(RestoreData),
    TORVIK_ROUTINE(RestoreDataSkip),
    TORVIK_ROUTINE(LocateColumnFirst),
    TORVIK_ROUTINE(InputAutoEnter),
    TORVIK_ROUTINE(InputNoNewLine),
    TORVIK_ROUTINE(InputMaxLength),
    TORVIK_ROUTINE(InputFieldsDefault),
    TORVIK_ROUTINE(InputFieldsPrompt),
    TORVIK_ROUTINE(InputFieldString),
    TORVIK_ROUTINE(InputFieldInteger),
    TORVIK_ROUTINE(InputFieldFloat),
    TORVIK_ROUTINE(LineInputVariable),
    TORVIK_ROUTINE(LineInputVariablePrompt),
    TORVIK_ROUTINE(LineInputElement),
    TORVIK_ROUTINE(LineInputElementPrompt),
    TORVIK_ROUTINE(SelectFile),
    TORVIK_ROUTINE(OpenOptions),
    TORVIK_ROUTINE(OpenOutput),
    TORVIK_ROUTINE(OpenInput),
    TORVIK_ROUTINE(OpenRandom),
    TORVIK_ROUTINE(OpenAppend),
    TORVIK_ROUTINE(OpenExtend),
    TORVIK_ROUTINE(SetRecordLength),
    TORVIK_ROUTINE(ReportFileError),
    TORVIK_ROUTINE(CloseFile),
    TORVIK_ROUTINE(CloseAllFiles),
    TORVIK_ROUTINE(RouteOutput),
    TORVIK_ROUTINE(RouteStatement),
    TORVIK_ROUTINE(RestoreRouting),
    TORVIK_ROUTINE(InputFileString),
    TORVIK_ROUTINE(InputFileInteger),
    TORVIK_ROUTINE(InputFileFloat),
    TORVIK_ROUTINE(LineInputFile),
    TORVIK_ROUTINE(EndOfFile),
    TORVIK_ROUTINE(WriteBinaryData),
    TORVIK_ROUTINE(WriteBinaryFloat),
    TORVIK_ROUTINE(WriteBinaryElement),
    TORVIK_ROUTINE(WriteBinaryString),
    TORVIK_ROUTINE(WriteBinaryStringElement),
    TORVIK_ROUTINE(ReadBinaryData),
    TORVIK_ROUTINE(ReadBinaryFloat),
    TORVIK_ROUTINE(ReadBinaryElement),
    TORVIK_ROUTINE(ReadBinaryString),
    TORVIK_ROUTINE(ReadBinaryStringElement),
    TORVIK_ROUTINE(RecordFlush),
    TORVIK_ROUTINE(RecordPosition),
    TORVIK_ROUTINE(RecordPositionStart),
    TORVIK_ROUTINE(FileRecordNumber),
    TORVIK_ROUTINE(FileRecordOffset),
    TORVIK_ROUTINE(FileRecordCount),
    TORVIK_ROUTINE(FileBlockOffset),
};
#undef TORVIK_ROUTINE

// The bytes of `text` for code that starts at `start`, as hex() writes them.
inline std::string expected_code(std::uint16_t start, std::string_view text) {
  // Its size is also the current position: start + bytes.size() is the address of whatever comes
  // next, so each word has to be appended before the following one is looked at.
  Bytes bytes;
  std::istringstream words{std::string(text)};
  // Words are split at any white space, so an expected text may be laid out over several lines or
  // with wider gaps. An empty text gives no bytes and an empty result.
  for (std::string word; words >> word;) {
    // The prefix is cut off for the lookup only; `word` keeps it, so a failure shows the word as
    // the test wrote it.
    const bool jump = word.starts_with("JMP:");
    // Names are looked up before hex is tried, because some begin with two hex digits: bytes_of()
    // would read "Beep" as the byte BE and "Delay" as DE.
    const auto routine = kRoutinesByName.find(jump ? word.substr(4) : word);
    if (routine == kRoutinesByName.end()) {
      const Bytes b = bytes_of(word);
      // EXPECT rather than ASSERT, since ASSERT returns without a value and can't be used in a
      // function that returns a string. After a failure the loop goes on, so later words are still
      // checked, though a word that gave no bytes leaves the displacements after it shifted.
      EXPECT_EQ(b.size(), 1u) << "neither a byte nor a routine: " << word;
      bytes.insert(bytes.end(), b.begin(), b.end());
      continue;
    }
    // A rel16 counts from the end of its own instruction, hence the 3: one opcode byte and two of
    // displacement. With start 7000h, three bytes already written and a routine at 1000h, it is
    // 1000h - 7006h, which the cast wraps to 9FFAh, and the call is E8 FA 9F. Backward targets
    // therefore need no case of their own.
    const auto displacement = std::uint16_t(routine->second - (start + bytes.size() + 3));
    // E9 is JMP rel16 and E8 CALL rel16; the displacement follows with its low byte first, as the
    // 8086 stores words.
    bytes.insert(bytes.end(),
                 {std::uint8_t(jump ? 0xE9 : 0xE8), std::uint8_t(displacement), std::uint8_t(displacement >> 8)});
  }
  // Going back through hex() evens out letter case and spacing, so the result can be compared as a
  // string with what code_of() returns.
  return hex(bytes);
}

// The code `text` adds after `setup`, and the expected `code` for it from where it starts.
struct CodeComparison {
  // Both members come from hex(), in the form EXPECT_CODE takes for its two sides.
  std::string actual;
  std::string expected;
};
// Use this when the code under test follows other code and calls routines: the displacements
// depend on where `text` starts, which is known only once `setup` is compiled. The compiler keeps
// its state, so variables from `setup`, or from earlier calls with the same compiler, are still
// known to `text`. A CompileError from either part escapes to the caller.
inline CodeComparison compare_code(LineCompiler& compiler, std::string_view setup, std::string_view text,
                                   std::string_view code) {
  compiler.compile(setup);
  // Read after `setup` and before `text`, as compiling `text` moves the end of the code on. If 10
  // bytes have been generated so far, the expected code starts at kMainEntry + 10.
  const auto start = std::uint16_t(LineCompiler::kMainEntry + compiler.code().size());
  // The setup passed on is empty because it is already compiled; passing it again would generate
  // its code twice and move `text` away from `start`.
  return {code_of(compiler, "", text), expected_code(start, code)};
}

}  // namespace torvik::compiler::testing
