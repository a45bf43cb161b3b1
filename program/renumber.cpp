// RENUM and UNNUM over the records in the data segment.
#include "program/renumber.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "program/keywords.h"

namespace torvik::program {

namespace {

constexpr std::uint16_t kNumberOffset = 1, kFlagsOffset = 3, kCodeAddressOffset = 4;
constexpr std::uint32_t kHighestLineNumber = text::kEndNumber - 1;

struct Record {
  std::uint16_t position;
  std::uint16_t number;
  std::uint8_t flags;
  bool empty() const { return flags == text::kEmpty; }
  bool numbered() const { return (flags & text::kUnnumbered) == 0; }
};

// The records before the end record, in text order.
std::vector<Record> records_of(const ProgramText& text) {
  std::vector<Record> records;
  for (std::uint16_t position = text.first(); !text.is_end(position);) {
    records.push_back({position, text.number(position), text.flags(position)});
    const auto following = text.next(position);
    if (!following) break;
    position = *following;
  }
  return records;
}

// The numbered line a reference names, found as the text store finds it: the first
// numbered record in text order whose number is at least the one asked for, which must
// be that number. Prefix maxima keep the search a binary one however the lines are ordered.
class NumberedLines {
 public:
  explicit NumberedLines(const std::vector<Record>& records) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (!records[i].numbered()) continue;
      highest_so_far_.push_back(std::max(highest_so_far_.empty() ? std::uint16_t(0) : highest_so_far_.back(),
                                         records[i].number));
      index_.push_back(i);
      number_.push_back(records[i].number);
    }
  }
  // The index in the records of the line numbered `number`, if there is one.
  std::optional<std::size_t> find(std::uint16_t number) const {
    const auto at = std::lower_bound(highest_so_far_.begin(), highest_so_far_.end(), number);
    if (at == highest_so_far_.end()) return std::nullopt;
    const std::size_t k = std::size_t(at - highest_so_far_.begin());
    if (number_[k] != number) return std::nullopt;
    return index_[k];
  }

 private:
  std::vector<std::uint16_t> highest_so_far_;
  std::vector<std::size_t> index_;
  std::vector<std::uint16_t> number_;
};

// Calls visit(offset of the reference's number in the data segment, number) for every
// line-number reference of every body, skipping string literals and the text after REM,
// the apostrophe and DATA, which the tokenizer stores byte for byte.
template <typename Visit>
void for_each_reference(const ProgramText& text, const std::vector<Record>& records, Visit visit) {
  for (const Record& record : records) {
    const std::vector<std::uint8_t> body = text.body(record.position);
    for (std::size_t i = 0; i < body.size();) {
      const std::uint8_t b = body[i];
      if (b == '"') {
        const auto closing = std::find(body.begin() + long(i) + 1, body.end(), '"');
        i = closing == body.end() ? body.size() : std::size_t(closing - body.begin()) + 1;
      } else if (b == kLineReferenceByte) {
        if (i + 2 >= body.size()) break;  // cut short by the end of the body
        const std::uint16_t number = std::uint16_t(body[i + 1] | body[i + 2] << 8);
        if (number != text::kEndNumber) visit(std::uint16_t(record.position + text::kHeaderSize + i + 1), number);
        i += 3;
      } else if (b >= 0x80) {
        if (i + 1 >= body.size()) break;
        const Token token = Token(b << 8 | body[i + 1]);
        if (token == tokens::kRem || token == tokens::kApostrophe || token == tokens::kData) break;
        i += 2;
      } else {
        ++i;
      }
    }
  }
}

runtime::WordField code_address(const Record& record) {
  return runtime::WordField{std::uint16_t(record.position + kCodeAddressOffset)};
}

}  // namespace

bool renumber(ProgramText& text, workspace::WorkspaceData data, std::string_view argument) {
  const bool all_lines = argument.starts_with('*');
  if (all_lines) argument.remove_prefix(1);
  const auto range = parse_line_range(text, argument, {LineId{10, false}, LineId{0, false}, LineId{10, false}});
  if (!range) return false;
  const std::uint32_t start = range->entries[0].number;
  const std::uint16_t first = range->entries[1].number;
  const std::uint32_t step = range->entries[2].number;
  if (first > start) return false;

  // Pass 1: the new numbers into the code addresses. The step is applied in full; a step
  // of 0 would give two lines one number. An unnumbered line's internal number says
  // nothing about where it stands, so with "*" the unnumbered lines from the first
  // renumbered line on are numbered, and one before it, which no number in order would
  // fit, fails the command.
  const std::vector<Record> records = records_of(text);
  std::optional<std::uint32_t> last_given;
  for (const Record& record : records) {
    if (record.empty()) continue;
    std::uint32_t number = record.number;
    const bool started = last_given.has_value() || first == 0;
    if (all_lines && !record.numbered() && !started) return false;
    if (record.numbered() ? record.number >= first : all_lines) {
      number = last_given ? *last_given + step : start;
      if (number > kHighestLineNumber || (last_given && step == 0)) return false;
      last_given = number;
    }
    data.set(code_address(record), std::uint16_t(number));
  }
  // Pass 2: the references follow the lines they name, found by their old numbers.
  const NumberedLines lines(records);
  for_each_reference(text, records, [&](std::uint16_t at, std::uint16_t number) {
    if (const auto target = lines.find(number)) data.set(runtime::WordField{at}, data.get(code_address(records[*target])));
  });
  // Pass 3: the new numbers into place.
  for (const Record& record : records) {
    if (record.empty()) continue;
    data.set(runtime::WordField{std::uint16_t(record.position + kNumberOffset)}, data.get(code_address(record)));
    if (all_lines) data.set(runtime::ByteField{std::uint16_t(record.position + kFlagsOffset)}, text::kNumbered);
  }
  data.set(workspace::var::compileMode, std::uint8_t(0));
  return true;
}

void unnumber(ProgramText& text, workspace::WorkspaceData data) {
  const std::vector<Record> records = records_of(text);
  for (const Record& record : records)
    if (!record.empty()) data.set(code_address(record), std::uint16_t(0));
  const NumberedLines lines(records);
  for_each_reference(text, records, [&](std::uint16_t, std::uint16_t number) {
    if (const auto target = lines.find(number)) data.set(code_address(records[*target]), std::uint16_t(1));
  });
  for (const Record& record : records) {
    if (!record.empty() && data.get(code_address(record)) == 0)
      data.set(runtime::ByteField{std::uint16_t(record.position + kFlagsOffset)}, text::kUnnumbered);
  }
  text.number_unnumbered_lines();
  data.set(workspace::var::compileMode, std::uint8_t(0));
}

}  // namespace torvik::program
