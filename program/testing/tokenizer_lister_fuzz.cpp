// A fuzz run of the tokenizer and the lister together. Random lines (random bytes, and
// keywords, numbers, quotes and blanks run together) go through tokenize_line, list_line
// and tokenize_line again: the second record must equal the first, or the first call
// must refuse the line with a message and no record. Random record bytes go through the
// lister, which must stay inside the list buffer.
//
// tokenizer_lister_fuzz [--seconds N] [--seed S]: runs for N seconds (default 3) from
// seed S (default 1), prints what it tried, and exits with 1 and the failing input.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "program/keywords.h"
#include "program/lister.h"
#include "program/tokenizer.h"

namespace torvik::program {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string hex(std::string_view bytes) {
  std::string text;
  char digits[4];
  for (unsigned char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02X ", c);
    text += digits;
  }
  return text;
}

class LineMaker {
 public:
  explicit LineMaker(std::uint32_t seed) : random_(seed) {
    for (std::size_t group = 0; group < kKeywordGroupBytes.size(); ++group)
      for (const Keyword& keyword : keyword_group(group)) pieces_.emplace_back(keyword.text);
    for (const char* piece : {" ", "  ", ":", ",", "\"", "?", "'", "0", "7", "65535", "70000", "A", "x", "_",
                              "$", "(", ")", "-", "=", "\t", "\x1A", "\xFF", "\x80", "\xE4"})
      pieces_.emplace_back(piece);
  }

  std::string line() {
    std::string text;
    const std::size_t count = std::uniform_int_distribution<std::size_t>(0, 40)(random_);
    const bool bytes_only = chance(4);
    for (std::size_t i = 0; i < count; ++i) {
      if (bytes_only || chance(8)) {
        text += char(std::uniform_int_distribution<int>(1, 255)(random_));
      } else {
        std::string piece = pieces_[std::uniform_int_distribution<std::size_t>(0, pieces_.size() - 1)(random_)];
        if (chance(4)) for (char& c : piece) c = char(std::tolower(static_cast<unsigned char>(c)));
        text += piece;
      }
    }
    if (chance(16)) text.insert(std::uniform_int_distribution<std::size_t>(0, text.size())(random_), 1, '\0');
    return text;
  }

  TokenizerOptions options() {
    return {.case_mask = std::uint8_t(chance(2) ? 0x5F : 0x7F), .separate_keywords = chance(2)};
  }

  Bytes record() {
    Bytes bytes(std::uniform_int_distribution<std::size_t>(0, 300)(random_));
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(std::uniform_int_distribution<int>(0, 255)(random_));
    return bytes;
  }

  std::size_t position(std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size + 3)(random_); }
  bool chance(unsigned one_in) { return std::uniform_int_distribution<unsigned>(1, one_in)(random_) == 1; }

 private:
  std::mt19937 random_;
  std::vector<std::string> pieces_;
};

bool fail(const std::string& what, std::string_view input) {
  std::printf("FAILED: %s\ninput: %s\n", what.c_str(), hex(input).c_str());
  return false;
}

// One line through the tokenizer, the lister and the tokenizer again; counts the lines stored.
bool round_trip(std::string_view text, const TokenizerOptions& options, unsigned long& stored) {
  const TokenizedLine first = tokenize_line(text, 10, kNumberedLine, options);
  if (!first.ok()) return first.record.empty() || fail("a refused line left a record", text);
  ++stored;
  if (first.record.size() > kRecordHeaderSize + kMaxBodySize || first.record[0] != first.record.size() - 1)
    return fail("the record's length is wrong or over the limit", text);
  const ListedLine listed = list_line(first.record, {.numbers = false});
  if (listed.cut) return fail("a stored line lists cut", text);
  const TokenizedLine again = tokenize_line(listed.text, 10, kNumberedLine, options);
  if (!again.ok()) return fail("the listed text [" + listed.text + "] is refused: " + again.error, text);
  if (again.record != first.record) return fail("the listed text [" + listed.text + "] gives another record", text);
  return true;
}

// Any bytes as a record: the lister stays within the record and the list buffer.
bool list_hostile(LineMaker& maker) {
  const Bytes record = maker.record();
  const std::string_view input(reinterpret_cast<const char*>(record.data()), record.size());
  const ListMarking marking = maker.chance(2) ? ListMarking::kKeywords : ListMarking::kPlain;
  const ListedLine line = list_line(record, {.marking = marking, .mark_position = maker.position(record.size())});
  if (line.text.size() >= kListBufferSize) return fail("a listed line overran the list buffer", input);
  if (line.mark_offset && *line.mark_offset >= line.text.size()) return fail("the mark lies past the text", input);
  int level = 1;
  if (list_program_line(record, level).size() >= kListBufferSize + 16)
    return fail("a LIST line overran its room", input);
  return true;
}

int run(int seconds, std::uint32_t seed) {
  LineMaker maker(seed);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  unsigned long lines = 0, stored = 0, records = 0;
  while (std::chrono::steady_clock::now() < end) {
    for (int i = 0; i < 256; ++i, ++lines, ++records) {
      if (!round_trip(maker.line(), maker.options(), stored)) return 1;
      if (!list_hostile(maker)) return 1;
    }
  }
  std::printf("%lu lines through tokenizer and lister (%lu stored), %lu hostile records listed, seed %u\n", lines,
              stored, records, unsigned(seed));
  return 0;
}

}  // namespace
}  // namespace torvik::program

int main(int argc, char** argv) {
  unsigned long seconds = 3, seed = 1;
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    char* end = nullptr;
    const unsigned long value = i + 1 < argc ? std::strtoul(argv[i + 1], &end, 10) : 0;
    const bool known = option == "--seconds" || option == "--seed";
    if (!known || end == nullptr || *end != '\0' || (option == "--seconds" && value > 3600)) {
      std::fprintf(stderr, "usage: %s [--seconds N (at most 3600)] [--seed S]\n", argv[0]);
      return 2;
    }
    (option == "--seconds" ? seconds : seed) = value;
  }
  return torvik::program::run(int(seconds), std::uint32_t(seed));
}
