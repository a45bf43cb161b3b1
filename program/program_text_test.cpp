// The program text store over a data segment in emulated memory.
#include "program/program_text.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik::program {
namespace {

// The segment covers linear 20000h to 2FFFFh, so segment 3000h starts at the first byte after it.
constexpr std::uint16_t kSegment = 0x2000;
constexpr std::uint32_t kParagraphs = 0x8000;  // 512 KB from the data segment on

// What the tests compare of a record; the code address is left out.
struct Line {
  std::uint16_t number;
  std::uint8_t flags;
  std::string body;
  bool operator==(const Line&) const = default;
};

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }
std::vector<std::uint8_t> numbered(std::uint16_t number, std::string_view body) {
  return make_record({number, false}, bytes_of(body));
}
// The number stays 0 until number_unnumbered_lines is called, so tests that look up internal
// numbers call it first.
std::vector<std::uint8_t> unnumbered(std::string_view body) { return make_record({0, true}, bytes_of(body)); }

// Each test gets its own memory with an empty program in it. Members are initialised in the order
// they are declared, so text_ has to come after the data_ it is built from.
class ProgramTextTest : public ::testing::Test {
 protected:
  ProgramTextTest() {
    // The limit must be set before any line is added, because growth that reaches it is refused.
    // The nonzero compile mode lets a test see that new_program clears it.
    data_.set(workspace::var::textLimit, std::uint16_t(0xFFFF));
    data_.set(workspace::var::compileMode, std::uint8_t(3));
    text_.new_program();
  }

  void append(const std::vector<std::uint8_t>& record) {
    // Index FFFFh is more than the segment can hold in records, so the walk stops at the end
    // record and the insertion goes just before it.
    ASSERT_EQ(text_.insert(text_.find_by_index(0xFFFF), record), ProgramText::Result::kDone);
  }
  // The result of next is used without a test, so this is only for text whose records lead to the
  // end record.
  std::vector<Line> lines() const {
    std::vector<Line> result;
    for (std::uint16_t p = text_.first(); !text_.is_end(p); p = *text_.next(p)) {
      const auto body = text_.body(p);
      result.push_back({text_.number(p), text_.flags(p), std::string(body.begin(), body.end())});
    }
    return result;
  }
  // The text is closed by the end record, TextEnd on its last byte, and nothing compiled.
  void expect_closed() const {
    const std::uint16_t end = text_.find_by_index(0xFFFF);
    EXPECT_EQ(text_.record(end), std::vector<std::uint8_t>(text::kEndRecord.begin(), text::kEndRecord.end()));
    // The end record is 8 bytes long, so its last byte is 7 past its start.
    EXPECT_EQ(data_.get(workspace::var::textEnd), end + 7);
    EXPECT_EQ(data_.get(workspace::var::compileMode), 0);
  }

  pc::Memory memory_;
  workspace::WorkspaceData data_{memory_, kSegment};
  int bells_ = 0;
  ProgramText text_{data_, kParagraphs, [this] { ++bells_; }};
};

TEST_F(ProgramTextTest, NewProgramIsTheEndRecordAloneAfterTheMark) {
  EXPECT_EQ(data_.get(runtime::ByteField{text::tokenizedFileMark}), text::kTokenizedFileMark);
  EXPECT_EQ(text_.find_by_index(0), workspace::var::programText);
  expect_closed();
  // Repeats the sum made in changed(): the bytes up to the end of the end record, rounded up to
  // paragraphs, taken from the whole and divided by 64.
  EXPECT_EQ(data_.get(runtime::field::freeKilobytes), (kParagraphs - (workspace::var::programText + 8 + 15) / 16) / 64);
}

// Every case starts from the same three lines, 10 PRINT, 20 X=1 and an unnumbered Y, at indexes 0
// to 2. Index 3 is therefore the end record, used to append and as the far end of a range.
TEST_F(ProgramTextTest, EditsKeepTheTextContiguousAndClearCompileMode) {
  enum class Op { kInsert, kInsertEmpty, kReplace, kRemove, kRemoveRange };
  const struct {
    const char* name;
    Op op;
    std::uint16_t index, to_index;
    std::vector<std::uint8_t> record;
    std::vector<Line> expected;
  } cases[] = {
      {"insert first", Op::kInsert, 0, 0, numbered(5, "A"),
       {{5, 0, "A"}, {10, 0, "PRINT"}, {20, 0, "X=1"}, {0, 0x80, "Y"}}},
      {"insert before end", Op::kInsert, 3, 0, unnumbered("Z"),
       {{10, 0, "PRINT"}, {20, 0, "X=1"}, {0, 0x80, "Y"}, {0, 0x80, "Z"}}},
      {"insert empty", Op::kInsertEmpty, 1, 0, {}, {{10, 0, "PRINT"}, {0, 0xC0, ""}, {20, 0, "X=1"}, {0, 0x80, "Y"}}},
      {"replace larger", Op::kReplace, 1, 0, numbered(20, "X=1234"),
       {{10, 0, "PRINT"}, {20, 0, "X=1234"}, {0, 0x80, "Y"}}},
      {"replace smaller", Op::kReplace, 0, 0, numbered(10, "P"), {{10, 0, "P"}, {20, 0, "X=1"}, {0, 0x80, "Y"}}},
      {"replace same size", Op::kReplace, 2, 0, unnumbered("Q"), {{10, 0, "PRINT"}, {20, 0, "X=1"}, {0, 0x80, "Q"}}},
      {"remove middle", Op::kRemove, 1, 0, {}, {{10, 0, "PRINT"}, {0, 0x80, "Y"}}},
      {"remove last", Op::kRemove, 2, 0, {}, {{10, 0, "PRINT"}, {20, 0, "X=1"}}},
      {"remove range", Op::kRemoveRange, 0, 2, {}, {{0, 0x80, "Y"}}},
      {"remove range to the end", Op::kRemoveRange, 1, 3, {}, {{10, 0, "PRINT"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text_.new_program();
    append(numbered(10, "PRINT"));
    append(numbered(20, "X=1"));
    append(unnumbered("Y"));
    // The appends have just cleared the compile mode, so it is set again to show that the edit
    // under test clears it.
    data_.set(workspace::var::compileMode, std::uint8_t(1));
    const std::uint16_t p = text_.find_by_index(c.index);
    ProgramText::Result result{};
    switch (c.op) {
      case Op::kInsert: result = text_.insert(p, c.record); break;
      case Op::kInsertEmpty: result = text_.insert_empty_line(p); break;
      case Op::kReplace: result = text_.replace(p, c.record); break;
      case Op::kRemove: result = text_.remove(p); break;
      // Both positions are found before the call moves anything; offsets taken earlier would not
      // hold after an edit.
      case Op::kRemoveRange: result = text_.remove_range(p, text_.find_by_index(c.to_index)); break;
    }
    EXPECT_EQ(result, ProgramText::Result::kDone);
    EXPECT_EQ(lines(), c.expected);
    expect_closed();
  }
}

// The calls run in order while the table is being built, all on the same text. That works because
// a refusal changes no record, which the comparison of the lines afterwards confirms.
TEST_F(ProgramTextTest, RefusesPositionsAndRecordsThatAreNotLines) {
  append(numbered(10, "PRINT"));
  const std::uint16_t end = text_.find_by_index(1);
  auto bad_length = numbered(20, "X");
  // The record has 7 bytes, so its true length byte is 6; a 9 would claim 10 bytes.
  bad_length[0] = 9;
  const struct {
    const char* name;
    ProgramText::Result result, expected;
  } cases[] = {
      {"insert inside a record", text_.insert(std::uint16_t(workspace::var::programText + 2), numbered(5, "A")),
       ProgramText::Result::kBadPosition},
      {"insert past the end", text_.insert(std::uint16_t(end + 8), numbered(5, "A")),
       ProgramText::Result::kBadPosition},
      {"replace the end record", text_.replace(end, numbered(5, "A")), ProgramText::Result::kBadPosition},
      {"remove the end record", text_.remove(end), ProgramText::Result::kBadPosition},
      {"range backwards", text_.remove_range(end, workspace::var::programText), ProgramText::Result::kBadPosition},
      {"length byte disagrees", text_.insert(end, bad_length), ProgramText::Result::kBadRecord},
      {"line 65535", text_.insert(end, numbered(0xFFFF, "X")), ProgramText::Result::kBadRecord},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
  EXPECT_EQ(lines(), (std::vector<Line>{{10, 0, "PRINT"}}));
  EXPECT_TRUE(make_record({1, false}, std::vector<std::uint8_t>(251, 'A')).empty());
  // A body of 250 bytes and the 6-byte header make 256, the most a length byte of 255 can
  // describe.
  EXPECT_EQ(make_record({1, false}, std::vector<std::uint8_t>(250, 'A')).size(), 256u);
}

// The record for "AB" has 8 bytes, so it would put TextEnd at end + 8: a limit of end + 8 refuses
// it and end + 9 lets it in. The growing replace adds 2 bytes and meets its limit in the same way.
TEST_F(ProgramTextTest, RefusesWhenFullWithBellAndMessageLeavingTheTextAsItWas) {
  append(numbered(10, "PRINT"));
  // The limits in the table count from this offset; the cases rebuild the same one-line text, so
  // it holds for them.
  const std::uint16_t end = data_.get(workspace::var::textEnd);
  const struct {
    const char* name;
    std::uint16_t limit;
    bool replace;
    std::vector<std::uint8_t> record;
    bool refused;
  } cases[] = {
      {"insert that reaches the limit", std::uint16_t(end + 8), false, numbered(5, "AB"), true},
      {"insert that stays below it", std::uint16_t(end + 9), false, numbered(5, "AB"), false},
      {"growing replace", std::uint16_t(end + 2), true, numbered(10, "PRINT X"), true},
      {"shrinking replace at the limit", std::uint16_t(end + 1), true, numbered(10, "P"), false},
      {"insert that would pass 64 KB", 0xFFFF, false, numbered(5, std::string(250, 'A')), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text_.new_program();
    append(numbered(10, "PRINT"));
    // Each filler record takes 256 bytes. Once TextEnd is at FF00h or above, one more of that size
    // would pass FFFFh.
    if (std::string(c.name).find("64 KB") != std::string::npos)
      while (data_.get(workspace::var::textEnd) < 0xFF00) append(numbered(1, std::string(250, 'F')));
    const std::vector<Line> before = lines();
    // The limit is lowered only after the text is built, or the appends themselves could be
    // refused. It is raised again at the end of the loop for the next case.
    data_.set(workspace::var::textLimit, c.limit);
    data_.set(workspace::var::messageNumber, std::uint16_t(10));
    data_.set(workspace::var::compileMode, std::uint8_t(1));
    bells_ = 0;
    // The replace changes the last line, while the insertion goes in front of the first and so has
    // to move the whole text.
    const auto result = c.replace ? text_.replace(text_.find_by_index(before.size() - 1), c.record)
                                  : text_.insert(text_.find_by_index(0), c.record);
    EXPECT_EQ(result == ProgramText::Result::kFull, c.refused);
    EXPECT_EQ(data_.get(text::textFull), c.refused ? 1 : 0);
    EXPECT_EQ(data_.get(workspace::var::messageNumber), c.refused ? workspace::message::kTextFull : 10);
    EXPECT_EQ(bells_, c.refused ? 1 : 0);
    // A refused edit leaves the compile mode at 1, because the program it belongs to has not
    // changed.
    EXPECT_EQ(data_.get(workspace::var::compileMode), c.refused ? 1 : 0);
    if (c.refused) {
      EXPECT_EQ(lines(), before);
    }
    data_.set(workspace::var::textLimit, std::uint16_t(0xFFFF));
  }
}

// The two chains are mixed in the text, and a search passes over lines of the other one. 25 is
// missing and gives the position of 30 at index 4; 31 and internal number 3 are past their chains
// and give the end record at index 5.
TEST_F(ProgramTextTest, FindsLinesByNumberInTheirChain) {
  // Line 10 typed after line 20 stays where it was typed and cannot be found.
  append(numbered(20, "A"));
  append(unnumbered("B"));
  append(numbered(10, "C"));
  append(unnumbered("D"));
  append(numbered(30, "E"));
  text_.number_unnumbered_lines();
  EXPECT_EQ(lines(), (std::vector<Line>{{20, 0, "A"}, {1, 0x80, "B"}, {10, 0, "C"}, {2, 0x80, "D"}, {30, 0, "E"}}));
  const struct {
    LineId line;
    unsigned index;
    bool exists;
  } cases[] = {
      {{20, false}, 0, true}, {{10, false}, 0, false}, {{25, false}, 4, false}, {{30, false}, 4, true},
      {{31, false}, 5, false}, {{1, true}, 1, true}, {{2, true}, 3, true}, {{3, true}, 5, false},
      {{0, false}, 0, false},
  };
  for (const auto& c : cases) {
    const auto found = text_.find_by_number(c.line);
    // Expected places are indexes, turned into offsets here, so the table does not depend on
    // record sizes.
    EXPECT_EQ(found.position, text_.find_by_index(c.index)) << c.line.number << " " << c.line.unnumbered;
    EXPECT_EQ(found.exists, c.exists) << c.line.number << " " << c.line.unnumbered;
  }
}

TEST_F(ProgramTextTest, InternalNumbersFollowTextOrderAfterEveryChange) {
  append(unnumbered("A"));
  append(numbered(10, "B"));
  append(make_record({0, true}, {}));
  text_.number_unnumbered_lines();
  EXPECT_EQ(lines(), (std::vector<Line>{{1, 0x80, "A"}, {10, 0, "B"}, {2, 0xC0, ""}}));
  ASSERT_EQ(text_.insert(text_.first(), unnumbered("N")), ProgramText::Result::kDone);
  // With N inserted in front, the lines are N, A, 10 B and the empty one, so index 2 is the
  // numbered line.
  ASSERT_EQ(text_.remove(text_.find_by_index(2)), ProgramText::Result::kDone);
  // Until this call N still has number 0 and A its old 1; numbering again starts from 1 and
  // overwrites both.
  text_.number_unnumbered_lines();
  EXPECT_EQ(lines(), (std::vector<Line>{{1, 0x80, "N"}, {2, 0x80, "A"}, {3, 0xC0, ""}}));
}

// A literal that is found moves the parse by its length with both quotes, 6 for "LOOP", and text
// after it is ignored. One that names no line gives the end number and moves the parse by 1. Case
// matters, so "loop" is not found.
TEST_F(ProgramTextTest, FindsLabelsByTheLiteralAtTheStartOfALine) {
  append(numbered(10, "PRINT \"START\""));
  append(unnumbered("  \"LOOP\": X=1"));
  append(numbered(30, "\"LOOP2\" Y"));
  text_.number_unnumbered_lines();
  const struct {
    std::string literal;
    LineId line;
    std::size_t parsed;
  } cases[] = {
      {"\"LOOP\"", {1, true}, 6},
      {"\"LOOP\" rest of the statement", {1, true}, 6},
      {"\"LOOP2\"", {30, false}, 7},
      {"\"START\"", {}, 1},  // not at the start of its line
      {"\"LOO", {}, 1},      // an open literal matches no label
      {"\"loop\"", {}, 1},
  };
  for (const auto& c : cases) {
    const auto label = text_.find_label(bytes_of(c.literal));
    EXPECT_EQ(label.line, c.line) << c.literal;
    EXPECT_EQ(label.parsed, c.parsed) << c.literal;
  }
}

// Hostile bytes (a tokenized file taken as it is): every walk ends at the segment's end
// and nothing is written outside the text area.
TEST_F(ProgramTextTest, WalksOverHostileRecordsEndAtTheSegmentEnd) {
  // A zero fill makes each step a single byte, the slowest walk there is. A fill of 80h gives
  // steps of 129 bytes over lines that all carry the chain flag.
  const struct {
    const char* name;
    std::uint8_t fill;
  } cases[] = {{"zero lengths", 0x00}, {"long lengths, no end record", 0xFF}, {"unnumbered chain", 0x80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint32_t at = workspace::var::programText; at < 0x10000; ++at)
      data_.set(runtime::ByteField{std::uint16_t(at)}, c.fill);
    // TextEnd leaves room for the 7-byte record inserted below: it moves to FFF7h, still under the
    // limit of FFFFh, so the shift is really carried out.
    data_.set(workspace::var::textEnd, std::uint16_t(0xFFF0));
    const std::uint32_t next_segment = pc::linear_address(kSegment + 0x1000, 0);
    // A known byte just after the segment shows whether a write ran over its end.
    memory_.write8(next_segment, 0x5A);
    const std::uint8_t before_text = data_.get(runtime::ByteField{text::tokenizedFileMark});
    // FFFAh, or FFFFh - 5, is the last offset at which a 6-byte header still fits.
    EXPECT_LE(text_.find_by_number({1, false}).position, 0xFFFF - 5);
    EXPECT_LE(text_.find_by_number({1, true}).position, 0xFFFF - 5);
    EXPECT_LE(text_.find_by_index(0xFFFF), 0xFFFF - 5);
    EXPECT_EQ(text_.find_label(bytes_of("\"X\"")).line.number, text::kEndNumber);
    text_.number_unnumbered_lines();
    // The results of the two edits are not checked; what counts is that the bytes on both sides of
    // the text area stay as they were.
    text_.insert(text_.first(), numbered(1, "A"));
    text_.remove(text_.first());
    EXPECT_EQ(memory_.read8(next_segment), 0x5A);
    EXPECT_EQ(data_.get(runtime::ByteField{text::tokenizedFileMark}), before_text);
  }
}

TEST_F(ProgramTextTest, TellsRecordsThatReachTheEndRecordFromHostileBytes) {
  const std::vector<std::uint8_t> end(text::kEndRecord.begin(), text::kEndRecord.end());
  const auto join = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> bytes;
    for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
  };
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int text_end_shift;  // TextEnd from the last byte given
    bool well_formed;
  } cases[] = {
      {"empty program", end, 0, true},
      {"two lines", join({numbered(10, "A"), unnumbered("B"), end}), 0, true},
      {"TextEnd short of the end record", join({numbered(10, "A"), end}), -1, false},
      {"TextEnd past it", join({numbered(10, "A"), end}), 1, false},
      {"zero length", join({{0x00, 0x0A, 0x00, 0x00, 0x00, 0x00}, end}), 0, false},
      {"length past TextEnd", join({{0xFF, 0x0A, 0x00, 0x00, 0x00, 0x00}, end}), 0, false},
      {"end record with another body", join({numbered(10, "A"), {0x07, 0xFF, 0xFF, 0, 0, 0, 0x80, 0x13}}), 0, false},
      {"no end record", join({numbered(10, "A"), numbered(20, "B")}), 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the last case left, so that an old end record cannot complete a text that lacks
    // one.
    for (std::uint32_t at = workspace::var::programText; at < 0x10000; ++at)
      data_.set(runtime::ByteField{std::uint16_t(at)}, std::uint8_t(0));
    for (std::size_t i = 0; i < c.bytes.size(); ++i)
      data_.set(runtime::ByteField{std::uint16_t(workspace::var::programText + i)}, c.bytes[i]);
    data_.set(workspace::var::textEnd,
              std::uint16_t(workspace::var::programText + c.bytes.size() - 1 + c.text_end_shift));
    EXPECT_EQ(text_.is_well_formed(), c.well_formed);
  }
}

// For segment 8FC0h the sum is 36800 / 64 + 1 = 576, which leaves exactly 64 of 640 KB and so the
// whole segment.
TEST(TextLimit, IsTheFreeKilobytesAboveTheDataSegmentStart) {
  const struct {
    std::uint16_t kilobytes, segment, limit;
  } cases[] = {
      {640, 0x1000, 0xFFFF},     // 575 KB free
      {640, 0x8FC0, 0xFFFF},     // exactly 64 KB free
      {640, 0x9000, 63 * 1024},  // kilobyte 577 on
      {640, 0x9FC0, 0},          // the last kilobyte holds the segment's start
      {256, 0x9000, 0},          // the segment lies above the memory
  };
  for (const auto& c : cases) EXPECT_EQ(text_limit(c.kilobytes, c.segment), c.limit) << c.kilobytes << " " << c.segment;
}

// Two kinds of empty result are told apart: no split at all means the line is refused, as for
// 65535, while a split without a number means an unnumbered line. Such a line keeps its leading
// blanks; a numbered one loses them along with its digits.
TEST(SplitLineNumber, StoresLinesByTheirLeadingNumber) {
  const struct {
    std::string_view line;
    bool accepted;
    std::optional<std::uint16_t> number;
    std::string_view body;
  } cases[] = {
      {"10 PRINT X", true, 10, "PRINT X"},
      {"  20PRINT", true, 20, "PRINT"},
      {"30  X=1  ", true, 30, " X=1  "},
      {"40", true, 40, ""},
      {"65534 END", true, 65534, "END"},
      {"  PRINT 10", true, std::nullopt, "  PRINT 10"},
      {"", true, std::nullopt, ""},
      {"   ", true, std::nullopt, "   "},
      {"65535 END", false, {}, {}},
      {"65536 END", true, std::nullopt, "65536 END"},
      {" 99999999999999999999", true, std::nullopt, " 99999999999999999999"},
  };
  for (const auto& c : cases) {
    const auto split = split_line_number(c.line);
    ASSERT_EQ(split.has_value(), c.accepted) << c.line;
    if (!split) continue;
    EXPECT_EQ(split->number, c.number) << c.line;
    EXPECT_EQ(split->body, c.body) << c.line;
  }
}

// Separators count as items, so " 10 - 20 " has 3 and "-20" has 2. A third separator would move
// past the last entry, so "1,2,3,4" is no range. 65535 is accepted here, though it cannot number a
// stored line.
TEST_F(ProgramTextTest, ParsesLineRanges) {
  append(unnumbered("\"TOP\" PRINT"));
  append(numbered(50, "\"END\""));
  // Without this call the label "TOP" would give internal number 0 instead of 1.
  text_.number_unnumbered_lines();
  // The three defaults differ, so an entry that was not filled shows which default it kept.
  const std::array<LineId, 3> defaults = {LineId{0, false}, LineId{65535, false}, LineId{7, true}};
  const struct {
    std::string_view argument;
    std::optional<std::array<LineId, 3>> entries;
    unsigned items;
  } cases[] = {
      {"", defaults, 0},
      {"10", std::array{LineId{10, false}, defaults[1], defaults[2]}, 1},
      {" 10 - 20 ", std::array{LineId{10, false}, LineId{20, false}, defaults[2]}, 3},
      {"-20", std::array{defaults[0], LineId{20, false}, defaults[2]}, 2},
      {"10-", std::array{LineId{10, false}, defaults[1], defaults[2]}, 2},
      {"100,10,5", std::array{LineId{100, false}, LineId{10, false}, LineId{5, false}}, 5},
      {"\"TOP\"-\"END\"", std::array{LineId{1, true}, LineId{50, false}, defaults[2]}, 3},
      {std::string_view("10\0-20", 6), std::array{LineId{10, false}, defaults[1], defaults[2]}, 1},
      {"65535", std::array{LineId{65535, false}, defaults[1], defaults[2]}, 1},
      {"65536", std::nullopt, 0},
      {"1,2,3,4", std::nullopt, 0},
      {"\"NONE\"", std::nullopt, 0},
      {"10 X", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    const auto range = parse_line_range(text_, c.argument, defaults);
    // Must hold before the entries are compared, since an expected refusal has no entries to read.
    ASSERT_EQ(range.has_value(), c.entries.has_value()) << c.argument;
    if (!range) continue;
    EXPECT_EQ(range->entries, *c.entries) << c.argument;
    EXPECT_EQ(range->items, c.items) << c.argument;
  }
}

}  // namespace
}  // namespace torvik::program
