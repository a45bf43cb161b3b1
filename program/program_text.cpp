// The program text store: finding, inserting, replacing and deleting line records.
#include "program/program_text.h"

#include <algorithm>

namespace torvik::program {

namespace {
// One past the last offset of the segment; it needs more than 16 bits, so sums compared with it
// are made in 32.
constexpr std::uint32_t kSegmentEnd = 0x10000;
}  // namespace

// A kilobyte is 64 paragraphs, and the added 1 skips the one that holds the segment's start. With
// 640 KB and segment 9000h, below is 576 + 1 = 577, which leaves 63 KB, or 64512. A full 64 KB
// would not fit in 16 bits, hence FFFFh.
std::uint16_t text_limit(std::uint16_t bios_kilobytes, std::uint16_t data_segment) {
  const std::uint32_t below = data_segment / 64u + 1;
  if (bios_kilobytes <= below) return 0;
  const std::uint32_t free = bios_kilobytes - below;
  return free >= 64 ? 0xFFFF : std::uint16_t(free * 1024);
}

std::vector<std::uint8_t> make_record(LineId line, std::span<const std::uint8_t> body) {
  if (body.size() > text::kMaxBody) return {};
  // Only an unnumbered line gets the empty flag; a numbered line without a body stays 00h. The
  // longest body, 250 bytes, makes the length byte 255, its largest value.
  const std::uint8_t flags = !line.unnumbered ? text::kNumbered : body.empty() ? text::kEmpty : text::kUnnumbered;
  std::vector<std::uint8_t> record = {std::uint8_t(body.size() + 5), std::uint8_t(line.number),
                                      std::uint8_t(line.number >> 8), flags, 0, 0};
  record.insert(record.end(), body.begin(), body.end());
  return record;
}

ProgramText::ProgramText(workspace::WorkspaceData data, std::uint32_t paragraphs_above_data, std::function<void()> bell)
    : data_(data), paragraphs_above_data_(paragraphs_above_data), bell_(std::move(bell)) {}

void ProgramText::new_program() {
  set_byte(text::tokenizedFileMark, text::kTokenizedFileMark);
  copy_in(first(), text::kEndRecord);
  // TextEnd must be set before changed(), which works out the free memory from it.
  data_.set(workspace::var::textEnd, std::uint16_t(first() + workspace::var::kEndRecordSize - 1));
  changed();
}

// The step is at least one byte even for a zero length, so a walk moves forward on any bytes. From
// FFF0h, length 9 leads to FFFAh, where a header just fits; length 10 gives none.
std::optional<std::uint16_t> ProgramText::next(std::uint16_t position) const {
  const std::uint32_t following = std::uint32_t(position) + length(position) + 1;
  if (following + text::kHeaderSize > kSegmentEnd) return std::nullopt;
  return std::uint16_t(following);
}

std::uint16_t ProgramText::number(std::uint16_t position) const {
  return std::uint16_t(byte(std::uint16_t(position + 1)) | byte(std::uint16_t(position + 2)) << 8);
}

std::vector<std::uint8_t> ProgramText::body(std::uint16_t position) const {
  std::vector<std::uint8_t> bytes = record(position);
  // A damaged record can be shorter than its header; the smaller count then leaves an empty body.
  bytes.erase(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), text::kHeaderSize));
  return bytes;
}

std::vector<std::uint8_t> ProgramText::record(std::uint16_t position) const {
  const std::uint32_t size = std::min<std::uint32_t>(length(position) + 1u, kSegmentEnd - position);
  std::vector<std::uint8_t> bytes(size);
  for (std::uint32_t i = 0; i < size; ++i) bytes[i] = byte(std::uint16_t(position + i));
  return bytes;
}

// Each length must cover the header and each step must stay within TextEnd. The end record is
// compared in full, since its number alone would not prove the last bytes.
bool ProgramText::is_well_formed() const {
  std::uint16_t position = first();
  while (!is_end(position)) {
    const auto following = next(position);
    if (length(position) < text::kHeaderSize - 1 || !following || *following > text_end()) return false;
    position = *following;
  }
  return record(position) == std::vector<std::uint8_t>(text::kEndRecord.begin(), text::kEndRecord.end()) &&
         position + workspace::var::kEndRecordSize - 1 == text_end();
}

std::uint16_t ProgramText::find_by_index(std::uint16_t index) const {
  std::uint16_t position = first();
  for (; index > 0 && !is_end(position); --index) {
    const auto following = next(position);
    if (!following) break;
    position = *following;
  }
  return position;
}

// The first number not below the wanted one ends the search, even if the line itself comes later:
// with 20, 10, 30 a search for 10 stops at 20 and reports no match. When no number is high enough,
// the position is that of the end record.
ProgramText::Found ProgramText::find_by_number(LineId line) const {
  std::uint16_t position = first();
  while (!is_end(position)) {
    const bool unnumbered = (flags(position) & text::kUnnumbered) != 0;
    if (unnumbered == line.unnumbered && number(position) >= line.number)
      return {position, number(position) == line.number};
    const auto following = next(position);
    if (!following) break;
    position = *following;
  }
  return {position, false};
}

ProgramText::Label ProgramText::find_label(std::span<const std::uint8_t> literal) const {
  if (literal.empty() || literal[0] != '"') return {};
  // An open literal names no line.
  const auto closing = std::find(literal.begin() + 1, literal.end(), '"');
  if (closing == literal.end()) return {{}, 1};
  // Both quotes belong to the compared bytes, so "LOOP" does not match a line that starts with
  // "LOOP2".
  const auto measured = literal.first(std::size_t(closing - literal.begin()) + 1);
  for (std::uint16_t position = first(); !is_end(position);) {
    const std::vector<std::uint8_t> line = body(position);
    const auto start = std::find_if(line.begin(), line.end(), [](std::uint8_t c) { return c != ' '; });
    // The size test comes first so that the comparison cannot read past a short line.
    if (std::size_t(line.end() - start) >= measured.size() && std::equal(measured.begin(), measured.end(), start))
      return {{number(position), (flags(position) & text::kUnnumbered) != 0}, measured.size()};
    const auto following = next(position);
    if (!following) break;
    position = *following;
  }
  return {{}, 1};
}

// The walk steps over a position inside a record and then stops beyond it, which gives false.
bool ProgramText::is_record(std::uint16_t position, bool end_allowed) const {
  for (std::uint16_t walk = first(); walk <= position;) {
    if (is_end(walk)) return end_allowed && walk == position;
    if (walk == position) return true;
    const auto following = next(walk);
    if (!following) return false;
    walk = *following;
  }
  return false;
}

namespace {
// The length byte must agree with the real size, and the end number is refused because walks would
// stop at such a line and hide those after it.
bool well_formed(std::span<const std::uint8_t> record) {
  return record.size() >= text::kHeaderSize && record.size() == record[0] + 1u &&
         (record[1] | record[2] << 8) != text::kEndNumber;
}
}  // namespace

ProgramText::Result ProgramText::shift_tail(std::uint16_t from, std::int32_t delta) {
  const std::uint16_t end = text_end();
  const std::int32_t new_end = std::int32_t(end) + delta;
  // Refusal comes before any byte moves, so the text and compile mode stay as they were. Only
  // growth is tested; shrinking works even at the limit.
  if (delta > 0 && (new_end > 0xFFFF || new_end >= data_.get(workspace::var::textLimit))) {
    data_.set(text::textFull, std::uint8_t(1));
    data_.set(workspace::var::messageNumber, workspace::message::kTextFull);
    if (bell_) bell_();
    return Result::kFull;
  }
  if (delta > 0) {
    // Source and target overlap: moving up starts at the last byte and moving down at the first,
    // so no byte is overwritten before it is read.
    for (std::int32_t at = end; at >= from; --at) set_byte(std::uint16_t(at + delta), byte(std::uint16_t(at)));
  } else {
    for (std::int32_t at = from; at <= end; ++at) set_byte(std::uint16_t(at + delta), byte(std::uint16_t(at)));
  }
  data_.set(workspace::var::textEnd, std::uint16_t(new_end));
  return Result::kDone;
}

void ProgramText::copy_in(std::uint16_t position, std::span<const std::uint8_t> bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) set_byte(std::uint16_t(position + i), bytes[i]);
}

// Runs after a completed edit, when TextEnd is already new. The text size is rounded up to whole
// paragraphs and the free figure down to whole kilobytes.
void ProgramText::changed() {
  data_.set(text::textFull, std::uint8_t(0));
  data_.set(workspace::var::compileMode, std::uint8_t(0));
  const std::uint32_t text_paragraphs = (std::uint32_t(text_end()) + 1 + 15) / 16;
  const std::uint32_t free = paragraphs_above_data_ > text_paragraphs ? paragraphs_above_data_ - text_paragraphs : 0;
  data_.set(runtime::field::freeKilobytes, std::uint16_t(free / 64));
}

ProgramText::Result ProgramText::insert(std::uint16_t position, std::span<const std::uint8_t> record) {
  if (!well_formed(record)) return Result::kBadRecord;
  if (!is_record(position, true)) return Result::kBadPosition;
  // The record at the position moves up too, so the new one lands before it; at the end record
  // this appends.
  if (const Result moved = shift_tail(position, std::int32_t(record.size())); moved != Result::kDone) return moved;
  copy_in(position, record);
  changed();
  return Result::kDone;
}

ProgramText::Result ProgramText::insert_empty_line(std::uint16_t position) {
  return insert(position, make_record({0, true}, {}));
}

ProgramText::Result ProgramText::replace(std::uint16_t position, std::span<const std::uint8_t> record) {
  if (!well_formed(record)) return Result::kBadRecord;
  if (!is_record(position, false)) return Result::kBadPosition;
  const std::uint16_t old_size = length(position) + 1;
  if (record.size() != old_size) {
    // Only the records after this one move. Replacing the body PRINT by P takes the size from 11
    // to 7 bytes, a shift of -4.
    const Result moved = shift_tail(std::uint16_t(position + old_size), std::int32_t(record.size()) - old_size);
    if (moved != Result::kDone) return moved;
  }
  copy_in(position, record);
  changed();
  return Result::kDone;
}

ProgramText::Result ProgramText::remove(std::uint16_t position) {
  const auto following = next(position);
  if (!following || !is_record(position, false)) return Result::kBadPosition;
  return remove_range(position, *following);
}

ProgramText::Result ProgramText::remove_range(std::uint16_t from, std::uint16_t to) {
  if (from > to || !is_record(from, from == to) || !is_record(to, true)) return Result::kBadPosition;
  // The shift is never positive here, so it cannot be refused and its result needs no check. Equal
  // ends are an empty range, allowed at the end record too.
  shift_tail(to, -std::int32_t(to - from));
  changed();
  return Result::kDone;
}

// New unnumbered lines carry the number their record was made with, so this must run after edits
// and before a search by internal number. Empty lines are counted as well, since their flags
// include the chain bit.
void ProgramText::number_unnumbered_lines() {
  std::uint16_t internal = 1;
  for (std::uint16_t position = first(); !is_end(position);) {
    if (flags(position) & text::kUnnumbered) {
      set_byte(std::uint16_t(position + 1), std::uint8_t(internal));
      set_byte(std::uint16_t(position + 2), std::uint8_t(internal >> 8));
      ++internal;
    }
    const auto following = next(position);
    if (!following) break;
    position = *following;
  }
}

}  // namespace torvik::program
