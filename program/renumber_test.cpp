// RENUM and UNNUM on tokenized programs, checked through their listings.
#include "program/renumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/lister.h"
#include "program/testing/program_lines.h"

namespace torvik::program {
namespace {

// Each test stores a small tokenized program in a workspace segment, runs renumber or unnumber on
// it, and compares the listing, the record flags or the raw record bytes with what it expects. The
// listing shows numbers and references as a user sees them, while the flags and bytes catch
// changes a listing hides. Loops over several programs call new_program before each load, which
// does not do so itself.
constexpr std::uint16_t kSegment = 0x2000;

class RenumberTest : public ::testing::Test {
 protected:
  RenumberTest() {
    data_.set(workspace::var::textLimit, std::uint16_t(0xFFFF));
    text_.new_program();
  }

  // Lines as the Editor stores them: a leading number makes a numbered line, "" an empty one.
  void load(const std::vector<std::string>& lines) {
    // A fatal failure returns only from the function it occurs in; the macro makes load return as
    // well, before the mode below is set.
    ASSERT_NO_FATAL_FAILURE(testing::store_lines(text_, lines));
    // Starts out non-zero so that a 0 after the command proves that the command cleared it.
    data_.set(workspace::var::compileMode, std::uint8_t(1));
  }
  std::vector<std::string> listing() const {
    std::vector<std::string> lines;
    for (std::uint16_t p = text_.first(); !text_.is_end(p); p = *text_.next(p)) lines.push_back(list_line(text_.record(p)).text);
    return lines;
  }
  std::vector<std::uint8_t> flags() const {
    std::vector<std::uint8_t> result;
    for (std::uint16_t p = text_.first(); !text_.is_end(p); p = *text_.next(p)) result.push_back(text_.flags(p));
    return result;
  }
  // Every byte of the text but the code addresses, which both commands use as scratch.
  std::vector<std::uint8_t> bytes_without_code_addresses() const {
    std::vector<std::uint8_t> result;
    for (std::uint16_t p = text_.first(); !text_.is_end(p); p = *text_.next(p)) {
      std::vector<std::uint8_t> record = text_.record(p);
      // Pass 1 of renumber may already have filled this word when it fails: "65530" writes 65530
      // for the first line and gives up at 65540 for the second.
      record[4] = record[5] = 0;
      result.insert(result.end(), record.begin(), record.end());
    }
    return result;
  }

  // The order of these three matters: members are initialised as declared, and data_ is built on
  // memory_, text_ on data_.
  pc::Memory memory_;
  workspace::WorkspaceData data_{memory_, kSegment};
  ProgramText text_{data_, 0x8000, [] {}};
};

TEST_F(RenumberTest, RenumberGivesNewNumbersAndRewritesTheReferences) {
  const struct {
    const char* name;
    std::vector<std::string> program;
    const char* argument;
    std::vector<std::string> expected;
  } cases[] = {
      {"defaults", {"5 GOSUB 7", "7 PRINT", "9 GOTO 5"}, "", {"00010 GOSUB 20", "00020 PRINT", "00030 GOTO 10"}},
      {"from a first line on, a missing target left alone",
       {"10 GOTO 50", "50 PRINT", "60 GOTO 70"},
       "100,50,10",
       {"00010 GOTO 100", "00100 PRINT", "00110 GOTO 70"}},
      {"dashes as separators", {"1 PRINT", "2 PRINT", "3 GOTO 2"}, "500-2-5", {"00001 PRINT", "00500 PRINT", "00505 GOTO 500"}},
      {"new only", {"1 PRINT", "2 GOTO 1"}, "1000", {"01000 PRINT", "01010 GOTO 1000"}},
      {"a step beyond 128 applied in full", {"1 PRINT", "2 GOTO 1"}, "100,,1000", {"00100 PRINT", "01100 GOTO 100"}},
      {"every reference of ON GOTO, THEN and ELSE",
       {"10 ON X GOTO 10,20,30", "20 IF X THEN 30 ELSE 10", "30 RETURN 20"},
       "",
       {"00010 ON X GOTO 10,20,30", "00020 IF X THEN 30 ELSE 10", "00030 RETURN 20"}},
      {"unnumbered lines stay as they are",
       {"10 GOTO 30", "PRINT", "30 END"},
       "100",
       {"00100 GOTO 110", "PRINT", "00110 END"}},
      {"labels are no references", {"7 \"A\" PRINT", "8 GOTO \"A\""}, "", {"00010 \"A\" PRINT", "00020 GOTO \"A\""}},
      {"a label as the first line", {"1 PRINT", "2 \"B\" PRINT", "3 GOTO 2"}, "50,\"B\",1",
       {"00001 PRINT", "00050 \"B\" PRINT", "00051 GOTO 50"}},
      {"up to 65534", {"1 PRINT", "2 GOTO 1"}, "65524", {"65524 PRINT", "65534 GOTO 65524"}},
      {"all lines", {"PRINT", "20 GOTO 20", "GOTO 20"}, "*", {"00010 PRINT", "00020 GOTO 20", "00030 GOTO 20"}},
      {"all lines from a first one",
       {"5 PRINT", "10 PRINT", "PRINT", "20 GOTO 20"},
       "*100,10",
       {"00005 PRINT", "00100 PRINT", "00110 PRINT", "00120 GOTO 120"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text_.new_program();
    load(c.program);
    ASSERT_TRUE(renumber(text_, data_, c.argument));
    EXPECT_EQ(listing(), c.expected);
    EXPECT_EQ(data_.get(workspace::var::compileMode), 0);
  }
}

TEST_F(RenumberTest, AllLinesVariantLeavesEveryNonEmptyLineNumbered) {
  // The first line defaults to 0, so the leading unnumbered line is accepted and gets 10. Empty
  // records are skipped without using up a number, which makes the others 20 and 30, and GOTO 5
  // follows its line to 30.
  load({"PRINT", "", "GOTO 5", "5 END", ""});
  ASSERT_TRUE(renumber(text_, data_, "*"));
  EXPECT_EQ(flags(), (std::vector<std::uint8_t>{0x00, 0xC0, 0x00, 0x00, 0xC0}));
  EXPECT_EQ(listing(), (std::vector<std::string>{"00010 PRINT", "", "00020 GOTO 30", "00030 END", ""}));
  // An unnumbered line before the first renumbered line has no number in order to take.
  text_.new_program();
  load({"PRINT", "10 GOTO 10"});
  // Here the first line is 10, so pass 1 meets PRINT before it has given out any number and fails
  // ahead of the passes that write numbers, references and flags.
  EXPECT_FALSE(renumber(text_, data_, "*100,10"));
  EXPECT_EQ(listing(), (std::vector<std::string>{"PRINT", "00010 GOTO 10"}));
}

// Malformed arguments and a first line above the new number are refused before pass 1; the other
// failures happen inside it, where only code addresses have been written.
TEST_F(RenumberTest, FailuresChangeNoLineNumber) {
  const struct {
    const char* name;
    const char* argument;
  } cases[] = {
      {"first above new", "10,20"},
      {"past 65534", "65530"},
      {"a step of 0", "10,0,0"},
      {"four entries", "10,0,10,5"},
      {"not a number", "1X"},
      {"a number above 65535", "70000"},
      {"a label no line has", "10,\"NONE\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text_.new_program();
    load({"10 GOTO 30", "20 PRINT", "30 GOTO 10"});
    const auto before = bytes_without_code_addresses();
    EXPECT_FALSE(renumber(text_, data_, c.argument));
    EXPECT_EQ(bytes_without_code_addresses(), before);
  }
}

TEST_F(RenumberTest, AStepOfZeroNumbersASingleLine) {
  load({"10 PRINT", "20 GOTO 20"});
  ASSERT_TRUE(renumber(text_, data_, "70,20,0"));
  EXPECT_EQ(listing(), (std::vector<std::string>{"00010 PRINT", "00070 GOTO 70"}));
}

TEST_F(RenumberTest, ReferencesInsideLiteralsAndCommentTextAreNeverRewritten) {
  // 0xFF and two bytes naming line 266 (010Ah) in places the tokenizer stores byte for byte.
  const std::string hidden = "\xFF\x0A\x01";
  // The last literal has no closing quote, so the scan for references must treat it as running to
  // the end of the body.
  load({"266 PRINT \"" + hidden + "\": GOTO 266", "267 REM " + hidden, "268 ' " + hidden, "269 DATA " + hidden,
        "270 PRINT \"" + hidden});
  std::vector<std::uint8_t> before = bytes_without_code_addresses();
  ASSERT_TRUE(renumber(text_, data_, "1000,266,1"));
  const std::vector<std::uint8_t> after = bytes_without_code_addresses();
  // Only the five line numbers and the one real reference changed.
  std::size_t changed = 0;
  // Offsets in both copies line up because renumber overwrites words in place and keeps every
  // record's size.
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  EXPECT_EQ(changed, 5 * 2 + 2);
  EXPECT_EQ(listing()[0].substr(0, 6), "01000 ");
  EXPECT_TRUE(listing()[0].ends_with("GOTO 1000"));
  // The line number and the reference lost their 0Ah when 266 became 1000; the five left are those
  // in the hidden strings.
  EXPECT_EQ(std::count(after.begin(), after.end(), 0x0A), 5);
}

TEST_F(RenumberTest, UnnumberKeepsOnlyTheNumbersThatJumpsNeed) {
  const struct {
    const char* name;
    std::vector<std::string> program;
    std::vector<std::string> expected;
    std::vector<std::uint8_t> flags;
  } cases[] = {
      {"one target", {"10 GOTO 30", "20 PRINT", "30 END"}, {"GOTO 30", "PRINT", "00030 END"}, {0x80, 0x80, 0x00}},
      {"labels are no references", {"10 \"L\" PRINT", "20 GOSUB \"L\""}, {"\"L\" PRINT", "GOSUB \"L\""}, {0x80, 0x80}},
      {"a missing target, empty lines and a target named twice",
       {"10 ON X GOTO 20,99", "", "20 IF X THEN 20", "30 REM GOTO 10"},
       {"ON X GOTO 20,99", "", "00020 IF X THEN 20", "REM GOTO 10"},
       {0x80, 0xC0, 0x00, 0x80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text_.new_program();
    load(c.program);
    unnumber(text_, data_);
    EXPECT_EQ(listing(), c.expected);
    // 0xC0 shows that the empty line was passed over and not turned into an unnumbered one.
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(data_.get(workspace::var::compileMode), 0);
  }
}

TEST_F(RenumberTest, UnnumberRefreshesTheInternalNumbers) {
  load({"PRINT", "10 PRINT", "20 GOTO 20"});
  unnumber(text_, data_);
  std::vector<std::uint16_t> numbers;
  for (std::uint16_t p = text_.first(); !text_.is_end(p); p = *text_.next(p)) numbers.push_back(text_.number(p));
  EXPECT_EQ(numbers, (std::vector<std::uint16_t>{1, 2, 20}));
}

}  // namespace
}  // namespace torvik::program
