/*
 * Checks the decoder on whole inputs, comparing both the reports returned and the bytes left
 * behind, and then on a report that arrives over two calls.
 */
#include "frontend/terminal/mouse_reports.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

// The third case holds two buttons at once: right gives 2, middle makes it 6, and releasing right
// leaves 4.
TEST(MouseReports, PressesDragsAndReleasesBecomeCellsAndButtons) {
  struct Case {
    std::string bytes;
    std::vector<MouseReport> reports;
    std::string left;  // what stays for the keys' decoder
  } cases[] = {
      {"\x1b[<0;10;5M", {{10, 5, 1}}, ""},
      {"\x1b[<0;10;5M\x1b[<32;11;6M\x1b[<0;11;6m", {{10, 5, 1}, {11, 6, 1}, {11, 6, 0}}, ""},
      {"\x1b[<2;1;1M\x1b[<1;2;2M\x1b[<2;2;2m", {{1, 1, 2}, {2, 2, 6}, {2, 2, 4}}, ""},
      {"a\x1b[<0;3;4Mb\x1b[A", {{3, 4, 1}}, "ab\x1b[A"},
      {"\x1b[<16;3;4M\x1b[<0;3;4m", {{3, 4, 1}, {3, 4, 0}}, ""},  // Ctrl held: the button counts
      {"\x1b[<35;7;8M", {{7, 8, 0}}, ""},                         // a motion without buttons
      {"\x1b[<64;3;4M\x1b[<65;3;4M", {}, ""},                     // the wheel
      {"\x1b[<0;3M\x1b[<0;;4M\x1b[<0;1;2;3M", {}, ""},            // malformed
      {"\x1b[<0;99999999;0M", {{9999, 1, 1}}, ""},                // out of range
      {"\x1b[<0;3;4", {}, "\x1b[<0;3;4"},                         // still arriving
      {"\x1b[<0;3x", {}, "\x1b[<0;3x"},                           // no report
  };
  for (const Case& c : cases) {
    // A new decoder for each case, or buttons still held in one would show in the next.
    MouseReportDecoder decoder;
    std::string bytes = c.bytes;
    // On a failure substr(1) would throw for an empty string, so a case needs at least one byte.
    EXPECT_EQ(decoder.take_reports(bytes), c.reports) << c.bytes.substr(1);
    EXPECT_EQ(bytes, c.left) << c.bytes.substr(1);
  }
}

TEST(MouseReports, AReportCutInTwoIsTakenWhenItsEndArrives) {
  MouseReportDecoder decoder;
  std::string bytes = "x\x1b[<0;12";
  EXPECT_TRUE(decoder.take_reports(bytes).empty());
  bytes += ";13M";
  EXPECT_EQ(decoder.take_reports(bytes), (std::vector<MouseReport>{{12, 13, 1}}));
  EXPECT_EQ(bytes, "x");
}

}  // namespace
}  // namespace frontend
