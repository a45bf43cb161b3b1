// LOAD, INSERT, SAVE, LSAVE and NAME over the Workspace's file number 1.
#include "program/source_files.h"

#include <algorithm>

#include "program/configured_tokenizer_options.h"
#include "program/file_name.h"
#include "program/lister.h"
#include "program/text_lines.h"

namespace torvik::program {

using runtime::ByteField;
using runtime::WordField;

namespace {
// The library's file error codes whose texts the Workspace borrows.
constexpr std::uint8_t kBadFileName = 5;
constexpr std::uint8_t kMemoryAllocation = 12;
constexpr std::string_view kDamagedFile = "Damaged Program File Error";
constexpr std::size_t kMaxMessage = 255;
constexpr std::uint8_t kEndTail[] = {0x07, 0xFF, 0xFF};  // what a tokenized file ends with

bool valid_flags(std::uint8_t flags) {
  return flags == text::kNumbered || flags == text::kUnnumbered || flags == text::kEmpty;
}
}  // namespace

SourceFiles::SourceFiles(workspace::WorkspacePc& pc, ProgramText& text)
    : pc_(pc), text_(text), options_(configured_tokenizer_options(pc)), files_(pc) {}

std::uint16_t SourceFiles::load_program(std::string_view name, bool strip) {
  return read_program(name, strip, true);
}

std::uint16_t SourceFiles::insert_program(std::string_view name, bool strip) {
  return read_program(name, strip, false);
}

std::uint16_t SourceFiles::read_program(std::string_view name, bool strip, bool replace) {
  open_failed_ = true;
  if (name.empty()) return finish(workspace::message::kFilenameRequired);
  const auto full = program_file_name(name, pc_.options().extension_with_dot());
  if (!full) return fail_with(files_.message_for(kBadFileName));
  if (!files_.open_for_reading(*full)) return finish(workspace::message::kShowText);
  open_failed_ = false;
  const auto first_byte = files_.read_byte();
  if (!first_byte) {
    files_.close();
    return finish(workspace::message::kFileEmpty);
  }
  workspace::WorkspaceData data = pc_.data();
  if (replace) {
    text_.new_program();
    for (WordField line : {workspace::var::currentLine, workspace::var::lastLine}) data.set(line, std::uint16_t(0));
    for (ByteField mark : {workspace::var::markKind, workspace::var::markComplete}) data.set(mark, std::uint8_t(0));
  }
  outcome_ = workspace::message::kNoProblem;
  refusal_.clear();
  refused_lines_ = 0;
  // The next line goes after the current one (at the end when that is past the last
  // line), or first when the program has none. The Editor's empty program, its one empty
  // line, counts as none: the file's lines take its place.
  const bool only_empty_line = !replace && is_only_empty_line();
  const unsigned after_current =
      text_.is_end(text_.first()) || only_empty_line ? 0 : data.get(workspace::var::currentLine) + 1u;
  insert_at_ = text_.first();
  for (inserted_index_ = 0; inserted_index_ < after_current && !text_.is_end(insert_at_); ++inserted_index_) {
    const auto following = text_.next(insert_at_);
    if (!following) break;
    insert_at_ = *following;
  }
  // A refused tokenized file leaves an empty program and the old name, so that a SAVE
  // cannot write the empty program over the file.
  bool taken = true;
  if (*first_byte != text::kTokenizedFileMark) read_text(*first_byte, strip);
  else if (replace) taken = read_tokenized_whole();
  else read_tokenized_records();
  if (replace && taken) data.set_name(workspace::var::fileName, *full);
  if (only_empty_line && inserted_index_ > 0) text_.remove(insert_at_);  // the empty line, after the file's
  text_.number_unnumbered_lines();
  count_lines();
  const std::string text_before_close = data.counted_string(runtime::state::secondStringBuffer);
  files_.close();  // a file read to its end closes without a write
  if (outcome_ == workspace::message::kShowText)
    data.set_counted_string(runtime::state::secondStringBuffer, text_before_close);
  return finish(outcome_);
}

void SourceFiles::read_text(std::uint8_t first_byte, bool strip) {
  TokenizerOptions options = options_;
  options.strip = strip;
  file_line_ = 1;
  TextLines lines([&](std::string_view line) { return store_text_line(line, options); });
  for (std::optional<std::uint8_t> byte = first_byte; byte && lines.add(*byte); byte = files_.read_byte()) {
  }
  lines.finish();
  if (refused_lines_ > 0 && outcome_ != workspace::message::kTextFull) {
    std::string text = refusal_;
    if (refused_lines_ > 1) text += " (" + std::to_string(refused_lines_ - 1) + " more lines left out)";
    outcome_ = fail_with(text);
  }
}

// A line of a text file is stored as the Editor stores a typed line; one the tokenizer
// refuses is left out and reported once the file is read, one numbered 65535 (the end
// record's number) stays unnumbered with its whole text.
bool SourceFiles::store_text_line(std::string_view line, const TokenizerOptions& options) {
  const unsigned file_line = file_line_++;
  const auto split = split_line_number(line);
  if (!split && outcome_ == workspace::message::kNoProblem) outcome_ = workspace::message::kIllegalLineNumber;
  const bool numbered = split && split->number;
  const TokenizedLine tokenized = tokenize_line(numbered ? split->body : line, numbered ? *split->number : 0,
                                                numbered ? text::kNumbered : text::kUnnumbered, options);
  if (!tokenized.ok()) {
    if (refused_lines_++ == 0) refusal_ = "Line " + std::to_string(file_line) + " left out: " + tokenized.error;
    return true;
  }
  return insert_after_current(tokenized.record);
}

bool SourceFiles::insert_after_current(std::span<const std::uint8_t> record) {
  if (text_.insert(insert_at_, record) != ProgramText::Result::kDone) {
    outcome_ = workspace::message::kTextFull;
    return false;
  }
  pc_.data().set(workspace::var::currentLine, inserted_index_++);
  insert_at_ = std::uint16_t(insert_at_ + record.size());
  return true;
}

// LOAD takes the records in one DOS read straight into the program text area, never past
// TextLimit, closes them with the end record, and keeps them only when they are records
// that reach that end record.
bool SourceFiles::read_tokenized_whole() {
  workspace::WorkspaceData data = pc_.data();
  const std::uint16_t start = text_.first();
  const std::uint16_t limit = data.get(workspace::var::textLimit);
  const std::uint16_t room = limit > start ? std::uint16_t(limit - start) : 0;
  std::optional<std::uint16_t> read;
  if (files_.seek(1)) read = files_.read_block(start, room);
  auto refuse = [&](std::string_view why) {
    text_.new_program();
    outcome_ = fail_with(why);
    return false;
  };
  if (!read) return refuse(files_.error_text());
  if (std::uint32_t(start) + *read + 7 >= limit) return refuse(files_.message_for(kMemoryAllocation));
  const std::uint16_t tail = std::uint16_t(start + *read - std::size(kEndTail));
  bool closed = *read >= std::size(kEndTail);
  for (std::size_t i = 0; closed && i < std::size(kEndTail); ++i)
    closed = data.get(ByteField{std::uint16_t(tail + i)}) == kEndTail[i];
  if (!closed) return refuse(kDamagedFile);
  for (std::size_t i = 0; i < text::kEndRecord.size(); ++i)
    data.set(ByteField{std::uint16_t(tail + i)}, text::kEndRecord[i]);
  data.set(workspace::var::textEnd, std::uint16_t(tail + text::kEndRecord.size() - 1));
  bool valid = text_.is_well_formed();
  for (std::uint16_t p = text_.first(); valid && !text_.is_end(p); p = *text_.next(p)) valid = valid_flags(text_.flags(p));
  if (!valid) return refuse(kDamagedFile);
  // The first record put back in its place: the text store then refreshes the
  // free-memory figure and clears CompileMode, as after any change.
  if (!text_.is_end(start)) text_.replace(start, text_.record(start));
  return true;
}

// INSERT reads record by record up to the end record's number, and inserts each.
void SourceFiles::read_tokenized_records() {
  for (;;) {
    const auto length = files_.read_byte();
    const auto low = files_.read_byte();
    const auto high = files_.read_byte();
    if (!length || !low || !high) return;
    if ((*low | *high << 8) == text::kEndNumber) return;
    std::vector<std::uint8_t> record = {*length, *low, *high};
    while (*length >= text::kHeaderSize - 1 && record.size() < *length + 1u) {
      const auto byte = files_.read_byte();
      if (!byte) break;
      record.push_back(*byte);
    }
    if (record.size() != *length + 1u || record.size() < text::kHeaderSize || !valid_flags(record[3])) {
      outcome_ = fail_with(kDamagedFile);
      return;
    }
    if (!insert_after_current(record)) return;
  }
}

std::uint16_t SourceFiles::save_program(std::string_view argument) {
  SaveForm form = SaveForm::kTokenized;
  if (!argument.empty() && (argument.front() == '*' || argument.front() == '+')) {
    form = argument.front() == '*' ? SaveForm::kNumberedText : SaveForm::kUnnumberedText;
    argument.remove_prefix(1);
  }
  argument.remove_prefix(std::min(argument.find_first_not_of(' '), argument.size()));
  const std::string name = argument.empty() ? pc_.data().name(workspace::var::fileName) : std::string(argument);
  return write_program(name, form, 0, text::kEndNumber, true);
}

std::uint16_t SourceFiles::save_marked_lines(std::string_view name) {
  workspace::WorkspaceData data = pc_.data();
  return write_program(name, SaveForm::kNumberedText, data.get(workspace::var::markStartLine),
                       data.get(workspace::var::markEndLine), false);
}

std::uint16_t SourceFiles::set_file_name(std::string_view name) {
  if (name.empty()) return finish(workspace::message::kFilenameRequired);
  const auto full = program_file_name(name, pc_.options().extension_with_dot());
  if (!full) return fail_with(files_.message_for(kBadFileName));
  pc_.data().set_name(workspace::var::fileName, *full);
  return finish(workspace::message::kNoProblem);
}

std::uint16_t SourceFiles::write_program(std::string_view name, SaveForm form, std::uint16_t from_index,
                                         std::uint16_t to_index, bool sets_file_name) {
  if (name.empty()) return finish(workspace::message::kFilenameRequired);
  const auto full = program_file_name(name, pc_.options().extension_with_dot());
  if (!full) return fail_with(files_.message_for(kBadFileName));
  if (!files_.create(*full)) return finish(workspace::message::kShowText);
  workspace::WorkspaceData data = pc_.data();
  if (sets_file_name) data.set_name(workspace::var::fileName, *full);
  bool written = false;
  if (form == SaveForm::kTokenized) {
    // The mark, every record, and the end record's first three bytes.
    const std::uint16_t end = text_.find_by_index(text::kEndNumber);
    written = files_.write_block(text::tokenizedFileMark, std::uint16_t(end + std::size(kEndTail) - text::tokenizedFileMark));
  } else {
    written = write_text_lines(from_index, to_index, form == SaveForm::kNumberedText);
  }
  if (!written) {
    const std::string failure = data.counted_string(runtime::state::secondStringBuffer);
    files_.close();
    return fail_with(failure);
  }
  return finish(files_.close() ? workspace::message::kNoProblem : workspace::message::kShowText);
}

bool SourceFiles::write_text_lines(std::uint16_t from_index, std::uint16_t to_index, bool numbers) {
  if (from_index > to_index) return true;
  std::uint16_t position = text_.find_by_index(from_index);
  for (unsigned index = from_index; index <= to_index && !text_.is_end(position); ++index) {
    const ListedLine line = list_line(text_.record(position), {.numbers = numbers});
    if (!files_.write_text(line.text + "\r\n")) return false;
    const auto following = text_.next(position);
    if (!following) break;
    position = *following;
  }
  return true;
}

bool SourceFiles::is_only_empty_line() const {
  const std::uint16_t first = text_.first();
  if (text_.is_end(first) || text_.flags(first) != text::kEmpty) return false;
  const auto following = text_.next(first);
  return following && text_.is_end(*following);
}

// lastLine: the index of the last line, 0 when there is none.
void SourceFiles::count_lines() {
  std::uint16_t lines = 0;
  for (std::uint16_t p = text_.first(); !text_.is_end(p); ++lines) {
    const auto following = text_.next(p);
    if (!following) break;
    p = *following;
  }
  pc_.data().set(workspace::var::lastLine, std::uint16_t(lines > 0 ? lines - 1 : 0));
}

std::uint16_t SourceFiles::fail_with(std::string_view text) {
  pc_.data().set_counted_string(runtime::state::secondStringBuffer, text.substr(0, kMaxMessage));
  return finish(workspace::message::kShowText);
}

std::uint16_t SourceFiles::finish(std::uint16_t message) {
  if (message != workspace::message::kNoProblem) pc_.data().set(workspace::var::messageNumber, message);
  return message;
}

}  // namespace torvik::program
