/*
 * Runs list_program over a small program built in emulated memory and compares the lines handed to
 * the callback and the returned result. The fixture tokenizes and inserts each line, and its list
 * helper collects the output and can stop the listing early.
 */
#include "program/lister_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/tokenizer.h"

namespace torvik::program {
namespace {

// The members depend on each other in the order declared: the workspace data refers to the memory,
// and the program text to the data.
class ListProgramTest : public ::testing::Test {
 protected:
  ListProgramTest() {
    data_.set(workspace::var::textLimit, std::uint16_t(0xFFFF));
    text_.new_program();
  }

  // The index 0xFFFF is beyond any line used here, so each record goes in at the end. Lines must
  // be appended in program order.
  void append(std::string_view line, std::uint16_t number, std::uint8_t flags = kNumberedLine) {
    const TokenizedLine tokenized = tokenize_line(line, number, flags, {});
    ASSERT_TRUE(tokenized.ok()) << tokenized.error;
    ASSERT_EQ(text_.insert(text_.find_by_index(0xFFFF), tokenized.record),
              ProgramText::Result::kDone);
  }

  // The callback returns false on the line that reaches `stop_after`, so that line is still in the
  // result. The default is far more than these programs hold.
  std::vector<std::string> list(std::string_view argument, std::size_t stop_after = 1000) {
    std::vector<std::string> printed;
    last_result_ = list_program(text_, argument, [&](std::string_view line) {
      printed.emplace_back(line);
      return printed.size() < stop_after;
    });
    return printed;
  }

  pc::Memory memory_;
  workspace::WorkspaceData data_{memory_, 0x2000};
  ProgramText text_{data_, 0x8000, [] {}};
  ListProgramResult last_result_ = ListProgramResult::kDone;
};

TEST_F(ListProgramTest, NewProgramListsNothing) {
  EXPECT_TRUE(list("").empty());
  EXPECT_EQ(last_result_, ListProgramResult::kDone);
}

TEST_F(ListProgramTest, RangesAndOptions) {
  append("\"TOP\" CLS", 1, kUnnumberedLine);
  append("FOR I=1 TO 2", 10);
  append("PRINT I", 20);
  append("", 2, kEmptyLine);
  append("NEXT", 30);
  // list_program relies on fresh internal numbers for unnumbered lines, and these lines were
  // inserted directly, so the step is done here.
  text_.number_unnumbered_lines();
  const std::string top = "      \"TOP\" CLS", l10 = "00010 FOR I=1 TO 2";
  const struct {
    const char* argument;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {top, l10, "00020   PRINT I", "", "00030 NEXT"}},
      {" -", {top, l10, "00020   PRINT I", "", "00030 NEXT"}},
      {",", {top, l10, "00020   PRINT I", "", "00030 NEXT"}},
      {"20", {"00020 PRINT I", ""}},  // an empty line lies inside any range
      {"20-", {"00020 PRINT I", "", "00030*NEXT"}},
      {"-10", {top, l10}},
      {"10,20", {l10, "00020   PRINT I", ""}},
      {"15", {}},
      {" + 30", {"*NEXT"}},
      {"*+ 10", {" \xFF" "FOR\xFF I=1 \xFFTO\xFF 2"}},
      {"**10", {l10}},
      {"\"TOP\"-10", {top, l10}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list(c.argument), c.lines) << c.argument;
    EXPECT_EQ(last_result_, ListProgramResult::kDone) << c.argument;
  }
}

TEST_F(ListProgramTest, BadRangeAndAbandon) {
  append("PRINT", 10);
  append("END", 20);
  EXPECT_TRUE(list("10 X").empty());
  EXPECT_EQ(last_result_, ListProgramResult::kBadRange);
  // The very first callback returns false, as 1 < 1 fails. One line is printed and the result is
  // kAbandoned although a second line remains.
  EXPECT_EQ(list("", 1).size(), 1u);
  EXPECT_EQ(last_result_, ListProgramResult::kAbandoned);
}

}  // namespace
}  // namespace torvik::program
