// BSAVE and BLOAD as tests/runtime/BLOCKS01.ASM uses them (the same image runs in DOSBox
// under ctest): what the screen must show, and the files the program leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/testing/assembled_image.h"
#include "runtime/testing/console_test_image.h"
#include "runtime/testing/image_run.h"

namespace torvik::runtime {
namespace {

std::string host_file(ImageRun& run, const char* name) {
  std::ifstream in(run.machine().config().drive_c / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BlockImage, SavedLoadedAndRefused) {
  ImageRun run{testing::assembled_image("BLOCKS01")};
  ASSERT_TRUE(run.exited()) << run.result().message;
  constexpr const char* kQuestion = "(C)ontinue or (S)top?";
  EXPECT_EQ(run.screen_text(), console_test::screen({
                                   "FD FF FF 0B 01 0A 00 30 31 32 33 34 35 36 37 38 39  17",
                                   " 0 0123456789",  // back in place, the accumulator emptied
                                   "0123456789",     // at CS:Target
                                   "hello",          // by the file's own segment and offset
                                   "File Not Found Error",
                                   kQuestion,
                                   "Disk Error",  // no FDh
                                   kQuestion,
                                   "End of File Error",  // 3 bytes: a short header
                                   kQuestion,
                                   "End of File Error",  // 3 of 5 bytes
                                   kQuestion,
                                   "PAR.......",
                                   "Path Error",  // drive D
                                   kQuestion,
                                   "End of File Error in File #001",  // pending: BSAVE did nothing
                                   kQuestion,
                                   "File Not Found Error",
                                   kQuestion,
                                   "done",
                               }));
  EXPECT_EQ(host_file(run, "DATA.BIN"), std::string("\xFD\xFF\xFF\x0B\x01\x0A\x00", 7) + "0123456789");
  const std::string code = host_file(run, "CODE.BIN");
  ASSERT_EQ(code.size(), 7u + 5u);
  EXPECT_EQ(code.substr(0, 1), "\xFD");
  EXPECT_EQ(std::uint16_t(std::uint8_t(code[1]) | std::uint8_t(code[2]) << 8), run.psp_segment());  // CS
  EXPECT_EQ(code.substr(5), std::string("\x05\x00", 2) + "hello");
  EXPECT_FALSE(std::filesystem::exists(run.machine().config().drive_c / "LATE.BIN"));
}

}  // namespace
}  // namespace torvik::runtime
