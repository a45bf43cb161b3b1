// Program lines stored into a ProgramText as the Editor stores them, for the tests that
// start from a program: a leading number makes a line numbered, an empty line is
// empty, anything else is unnumbered; the unnumbered lines are numbered afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/program_text.h"
#include "program/tokenizer.h"

namespace torvik::program::testing {

inline void store_lines(ProgramText& text, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const auto split = split_line_number(line);
    ASSERT_TRUE(split) << line;
    const std::uint8_t flags = split->number ? kNumberedLine : kUnnumberedLine;
    const TokenizedLine tokenized = tokenize_line(split->body, split->number.value_or(0), flags, {});
    ASSERT_TRUE(tokenized.ok()) << tokenized.error;
    ASSERT_EQ(text.insert(text.find_by_index(0xFFFF), tokenized.record), ProgramText::Result::kDone) << line;
  }
  text.number_unnumbered_lines();
}

}  // namespace torvik::program::testing
