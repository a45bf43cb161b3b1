// Programs on disk: LOAD and INSERT read a text file (listed lines) or a tokenized file
// (the records as they lie in memory, after the E4h mark), SAVE writes either form, LSAVE
// the marked lines as text, NAME sets the program's file name. Every file access is the
// run-time library's, on the Workspace's file number 1.
//
// Each operation returns the Editor's message number and, unless it is kNoProblem, also
// leaves it in messageNumber; for kShowText the text is in the second string buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "program/program_text.h"
#include "program/tokenizer.h"
#include "workspace/pc/workspace_files.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::program {

// SAVE's argument: "*" text with line numbers, "+" text without, anything else tokenized.
enum class SaveForm { kTokenized, kNumberedText, kUnnumberedText };

class SourceFiles {
 public:
  // Lines are tokenized with the configured tokenizer settings (the strip flag comes per
  // call), names get the configured default extension.
  SourceFiles(workspace::WorkspacePc& pc, ProgramText& text);

  // Replaces the program by the file's (the name gets the default extension first).
  std::uint16_t load_program(std::string_view name, bool strip);
  // Puts the file's lines after the current line; into an empty program, or one that is
  // only one empty line (the Editor's empty program), from the top.
  std::uint16_t insert_program(std::string_view name, bool strip);
  // The argument's first character chooses the form; without a name, fileName is used.
  std::uint16_t save_program(std::string_view argument);
  // The lines markStartLine to markEndLine as text with line numbers; fileName stays.
  std::uint16_t save_marked_lines(std::string_view name);
  // fileName := the name with the default extension, without touching the disk.
  std::uint16_t set_file_name(std::string_view name);

  // Whether the last LOAD or INSERT failed because the file could not be opened: the
  // start-up shows that as "Cannot find file".
  bool open_failed() const { return open_failed_; }

 private:
  std::uint16_t read_program(std::string_view name, bool strip, bool replace);
  void read_text(std::uint8_t first_byte, bool strip);
  bool read_tokenized_whole();
  void read_tokenized_records();
  bool store_text_line(std::string_view line, const TokenizerOptions& options);
  bool insert_after_current(std::span<const std::uint8_t> record);
  std::uint16_t write_program(std::string_view name, SaveForm form, std::uint16_t from_index,
                              std::uint16_t to_index, bool sets_file_name);
  bool write_text_lines(std::uint16_t from_index, std::uint16_t to_index, bool numbers);
  void count_lines();
  // The program is one empty line, as the Editor keeps an empty program.
  bool is_only_empty_line() const;
  // A failure with a text of the Workspace's own in the second string buffer.
  std::uint16_t fail_with(std::string_view text);
  std::uint16_t finish(std::uint16_t message);

  workspace::WorkspacePc& pc_;
  ProgramText& text_;
  TokenizerOptions options_;
  workspace::WorkspaceFiles files_;
  // While a file is read: where the next line goes, and what went wrong on the way.
  std::uint16_t insert_at_ = 0;
  std::uint16_t inserted_index_ = 0;
  bool open_failed_ = false;
  std::uint16_t outcome_ = workspace::message::kNoProblem;
  std::string refusal_;
  unsigned refused_lines_ = 0;
  unsigned file_line_ = 0;
};

}  // namespace torvik::program
