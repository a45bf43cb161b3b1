// The program in memory: one contiguous run of line records in the Workspace data
// segment, closed by the 8-byte end record. Every access goes through the emulated
// PC's memory (a record is an offset in the data segment), and every walk stops at the
// segment's end, whatever the bytes of the records hold.
//
// A record: length (bytes that follow: 5 + body), line number, flags (00h numbered,
// 80h unnumbered, C0h empty), code address, body of at most 250 bytes. TextEnd is the
// offset of the last byte of the end record; it stays below TextLimit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "workspace/pc/workspace_data.h"

namespace torvik::program {

namespace text {
inline constexpr std::uint8_t kNumbered = 0x00;
inline constexpr std::uint8_t kUnnumbered = 0x80;  // the chain flag
inline constexpr std::uint8_t kEmpty = 0xC0;       // unnumbered, empty body
inline constexpr std::uint16_t kEndNumber = 0xFFFF;
inline constexpr std::uint16_t kHeaderSize = 6;  // length, number, flags, code address
inline constexpr std::uint16_t kMaxBody = 250;
inline constexpr std::uint8_t kTokenizedFileMark = 0xE4;
inline constexpr std::array<std::uint8_t, workspace::var::kEndRecordSize> kEndRecord = {0x07, 0xFF, 0xFF, 0x00,
                                                                                        0x00, 0x00, 0x80, 0x12};
// The tokenized file form is written from this byte on: it stands right before the first record.
inline constexpr std::uint16_t tokenizedFileMark = workspace::var::programText - 1;
// Set when an insertion was refused for lack of room: a Workspace variable in the padding
// before the mark.
using workspace::var::textFull;
static_assert(textFull.offset < tokenizedFileMark);
}  // namespace text

// A line is named by its number and its chain: numbered, or unnumbered with an internal number.
struct LineId {
  std::uint16_t number = text::kEndNumber;
  bool unnumbered = false;
  bool operator==(const LineId&) const = default;
};

// TextLimit from the memory size the BIOS reports (kilobytes) and the data segment's paragraph:
// the whole kilobytes above the segment's start, all of the segment from 64 on.
std::uint16_t text_limit(std::uint16_t bios_kilobytes, std::uint16_t data_segment);

// A record built in host memory (the tokenizer's output): empty when the body is too long.
std::vector<std::uint8_t> make_record(LineId line, std::span<const std::uint8_t> body);

class ProgramText {
 public:
  // `paragraphs_above_data`: the memory DOS gave the program from the data segment on,
  // for the free-memory figure; `bell` sounds the console's bell when the text is full.
  ProgramText(workspace::WorkspaceData data, std::uint32_t paragraphs_above_data, std::function<void()> bell);

  enum class Result { kDone, kFull, kBadPosition, kBadRecord };
  struct Found {
    std::uint16_t position;
    bool exists;
  };
  struct Label {
    LineId line;              // number kEndNumber when no line carries the label
    std::size_t parsed = 0;   // how far the parse moves: past the literal, or past its opening quote
  };

  // The end record alone, nothing compiled, the free-memory figure refreshed.
  void new_program();

  std::uint16_t first() const { return workspace::var::programText; }
  std::uint16_t text_end() const { return data_.get(workspace::var::textEnd); }
  // The record after the one at `position`, or none when it would not fit in the segment.
  std::optional<std::uint16_t> next(std::uint16_t position) const;
  bool is_end(std::uint16_t position) const { return number(position) == text::kEndNumber; }

  std::uint8_t length(std::uint16_t position) const { return byte(position); }
  std::uint16_t number(std::uint16_t position) const;
  std::uint8_t flags(std::uint16_t position) const { return byte(std::uint16_t(position + 3)); }
  std::vector<std::uint8_t> body(std::uint16_t position) const;
  std::vector<std::uint8_t> record(std::uint16_t position) const;

  // Whether the bytes from the start are records (each with at least its header) that reach
  // the end record exactly at TextEnd: what a loaded tokenized file must be before use.
  bool is_well_formed() const;

  // Record `index` in text order; a walk past the end record stops at it.
  std::uint16_t find_by_index(std::uint16_t index) const;
  // The first record of that chain numbered at least `line.number`, and whether it is that line.
  Found find_by_number(LineId line) const;
  // The first line whose body begins (after blanks) with the literal at the start of
  // `literal` (from its opening quote to its closing quote; an open literal names no line).
  Label find_label(std::span<const std::uint8_t> literal) const;

  Result insert(std::uint16_t position, std::span<const std::uint8_t> record);
  Result insert_empty_line(std::uint16_t position);
  Result replace(std::uint16_t position, std::span<const std::uint8_t> record);
  Result remove(std::uint16_t position);
  // The records from `from` up to, not including, `to`.
  Result remove_range(std::uint16_t from, std::uint16_t to);
  // Internal numbers 1, 2, 3, ... for the unnumbered lines, in text order.
  void number_unnumbered_lines();

 private:
  std::uint8_t byte(std::uint16_t offset) const { return data_.get(runtime::ByteField{offset}); }
  void set_byte(std::uint16_t offset, std::uint8_t value) { data_.set(runtime::ByteField{offset}, value); }
  // Whether `position` starts a record of the text: the walk from the start meets it.
  bool is_record(std::uint16_t position, bool end_allowed) const;
  // Moves the bytes from `from` up to TextEnd by `delta` (up or down), or refuses when full.
  Result shift_tail(std::uint16_t from, std::int32_t delta);
  void copy_in(std::uint16_t position, std::span<const std::uint8_t> bytes);
  void changed();

  workspace::WorkspaceData data_;
  std::uint32_t paragraphs_above_data_;
  std::function<void()> bell_;
};

// The StoreLine rule: a line that begins, after blanks, with a decimal number is numbered
// (one blank after the digits is dropped); any other line, and one whose number is beyond
// 65535, is unnumbered and keeps its whole text. 65535, the end record's number, is refused
// (the caller shows message 12, "Illegal line number").
struct SplitLine {
  std::optional<std::uint16_t> number;  // none: unnumbered
  std::string_view body;
};
std::optional<SplitLine> split_line_number(std::string_view line);

// LIST, LLIST and RENUM ranges: three (number, chain) entries from the defaults, filled from
// the argument: blanks skipped, "-" or "," moves to the next entry, a number or a label in
// quotes fills the current one. None when the argument is not a range.
struct LineRange {
  std::array<LineId, 3> entries;
  unsigned items = 0;  // numbers, labels and separators seen
};
std::optional<LineRange> parse_line_range(const ProgramText& text, std::string_view argument,
                                          const std::array<LineId, 3>& defaults);

}  // namespace torvik::program
