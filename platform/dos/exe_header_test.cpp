#include "platform/dos/exe_header.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/dos/testing/exe_file.h"

namespace pc::dos {
namespace {

std::span<const uint8_t> bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(ExeHeaderTest, FieldsAndRelocationsAreRead) {
  const std::string file = testing::exe_file({.module = std::vector<uint8_t>(40, 0x90),
                                              .relocations = {{1, 4}, {0, 0}},
                                              .min_paragraphs = 3,
                                              .max_paragraphs = 9,
                                              .ss = 2,
                                              .sp = 0x80,
                                              .cs = 1,
                                              .ip = 6});
  const ExeParse parsed = parse_exe(bytes(file));
  ASSERT_EQ(parsed.error, Error::kNone) << parsed.why;
  const ExeProgram& p = parsed.program;
  EXPECT_EQ(p.module.size(), 40u);
  EXPECT_EQ(p.module_paragraphs(), 3u);
  EXPECT_EQ(p.min_paragraphs, 3);
  EXPECT_EQ(p.max_paragraphs, 9);
  EXPECT_EQ(p.ss, 2);
  EXPECT_EQ(p.sp, 0x80);
  EXPECT_EQ(p.cs, 1);
  EXPECT_EQ(p.ip, 6);
  ASSERT_EQ(p.relocations.size(), 2u);
  EXPECT_EQ(p.relocations[0].segment, 1);
  EXPECT_EQ(p.relocations[0].offset, 4);
}

TEST(ExeHeaderTest, HeadersDosWouldNotLoadAreRefused) {
  const std::string good = testing::exe_file({.module = std::vector<uint8_t>(40, 0x90), .relocations = {{0, 2}}});
  auto word = [](std::string s, size_t at, uint16_t v) {
    s[at] = char(v), s[at + 1] = char(v >> 8);
    return s;
  };
  const struct {
    std::string file;
    std::string why;
  } cases[] = {
      {"MZ\x10\x00", "cut short"},
      {word(good, 0x02, 512), "last page"},
      {word(good, 0x08, 1), "smaller than its own fields"},
      {word(good, 0x08, 9), "larger than the image"},
      {good.substr(0, good.size() - 1), "shorter than its header"},
      {word(good, 0x06, 2), "relocation table"},
      {word(good, 0x1C, 39), "relocation lies outside"},
      {word(word(good, 0x02, 0x20), 0x04, 1), "empty"},
      {"PK\x03\x04", "no MZ"},
  };
  for (const auto& c : cases) {
    const ExeParse parsed = parse_exe(bytes(c.file));
    EXPECT_EQ(parsed.error, Error::kInvalidFormat) << c.why;
    EXPECT_NE(parsed.why.find(c.why), std::string::npos) << parsed.why;
  }
  EXPECT_EQ(parse_exe(bytes(good)).error, Error::kNone);
  EXPECT_EQ(parse_exe(bytes(word(good, 0, 'Z' | 'M' << 8))).error, Error::kNone);
}

}  // namespace
}  // namespace pc::dos
