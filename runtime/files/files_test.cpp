// Numbered files in a running program: the built-in handler's question, a handler of
// the program's own through the handler word, and the files closed at the program's end.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "runtime/testing/image_run.h"
#include "runtime/testing/test_material.h"

namespace torvik::runtime {
namespace {

using test_material::image_of;
using test_material::main_code;
using test_material::second_piece;

// mov byte [offset], value
void store_byte(MachineCode& code, std::uint16_t offset, std::uint8_t value) {
  code.raw({0xC6, 0x06}).word(offset).raw({value});
}

// OPEN mode, n, name: select, the name in the accumulator, deny none, the mode, report.
void open(MachineCode& code, std::uint16_t mode_routine, std::uint8_t file_number, std::string_view name) {
  code.mov_al(file_number).call(code::SelectFile);
  store_byte(code, state::stringAccumulator, std::uint8_t(name.size()));
  for (std::size_t i = 0; i < name.size(); ++i)
    store_byte(code, std::uint16_t(state::stringAccumulator + 1 + i), std::uint8_t(name[i]));
  code.mov(Word::ax, 0x40).call(mode_routine).call(code::ReportFileError);
}

std::string host_file(ImageRun& run, const char* name) {
  std::ifstream in(run.machine().config().drive_c / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Files, BuiltInHandlerAsksAndContinuesOrEnds) {
  struct {
    const char* keys;
    bool continues;
  } const cases[] = {{"C", true}, {"xc", true}, {"S", false}, {"{F1}s", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    MachineCode program = main_code();
    open(program, code::OpenInput, 2, "MISSING.TXT");
    program.print("AFTER").ret();
    ImageRunOptions options;
    options.keys = c.keys;
    ImageRun run(image_of(program), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.screen_line(0), "File Not Found Error in File #002");
    EXPECT_EQ(run.screen_line(1), "(C)ontinue or (S)top?");
    EXPECT_EQ(run.screen_line(2), c.continues ? "AFTER" : "");
    EXPECT_EQ(run.state().get(field::fileErrorStatus), 0);
  }
}

TEST(Files, TransfersAgainstTheOpenModeAreRefusedWithTheirCodes) {
  struct {
    const char* what;
    std::uint16_t mode_routine;
    std::uint16_t transfer;
    const char* message;
  } const cases[] = {
      {"read from output", code::OpenOutput, code::FileReadByte, "Write Only Error in File #001"},
      {"read from append", code::OpenAppend, code::FileReadByte, "Write Only Error in File #001"},
      {"write to input", code::OpenInput, code::FileWriteByte, "Read Only Error in File #001"},
      {"read past the end", code::OpenInput, code::FileReadByte, "End of File Error in File #001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MachineCode program = main_code();
    open(program, c.mode_routine, 1, "DATA.TXT");
    program.call(c.transfer).call(code::ReportFileError).print("AFTER").ret();
    ImageRunOptions options;
    options.keys = "C";
    options.files = {{"DATA.TXT", {}}};
    ImageRun run(image_of(program), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.screen_line(0), c.message);
    EXPECT_EQ(run.screen_line(2), "AFTER");
  }
}

// A handler that returns without clearing the status: the next OPEN does nothing.
TEST(Files, ProgramsOwnHandlerIsEnteredWithTheStatusSet) {
  MachineCode handler = second_piece();
  handler.print("H").raw({0xA1}).word(state::fileErrorStatus);  // mov ax, [status]
  handler.call(code::PrintInteger).ret();
  MachineCode program = main_code();
  program.raw({0x2E, 0xC7, 0x06}).word(code::fileErrorHandler).word(test_material::kSecondPiece);
  open(program, code::OpenInput, 3, "NONE.TXT");
  open(program, code::OpenOutput, 1, "NEW.TXT");
  program.jmp(code::EndStatement);  // END: no report while its files close
  ImageRun run(image_of(program, handler));
  ASSERT_TRUE(run.exited()) << run.result().message;
  // The second report enters the handler again with the first error.
  EXPECT_EQ(run.screen_line(0), "H 771 H 771");
  EXPECT_EQ(run.state().file_status(1), 0);
  EXPECT_FALSE(std::filesystem::exists(run.machine().config().drive_c / "NEW.TXT"));
}

// The end of the program closes its files: buffers written, Ctrl-Z after text output.
TEST(Files, ProgramEndClosesEveryFile) {
  MachineCode program = main_code();
  open(program, code::OpenOutput, 1, "A.TXT");
  open(program, code::OpenRandom, 4, "B.DAT");
  for (const char c : std::string_view("text")) {
    program.mov_al(1).call(code::SelectFile).mov_al(std::uint8_t(c)).call(code::FileWriteByte);
    program.mov_al(4).call(code::SelectFile).mov_al(std::uint8_t(c)).call(code::FileWriteByte);
  }
  program.ret();
  ImageRun run(image_of(program));
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(host_file(run, "A.TXT"), "text\x1A");
  EXPECT_EQ(host_file(run, "B.DAT"), "text");
  EXPECT_EQ(run.state().file_status(1), 0);
  EXPECT_EQ(run.state().file_status(4), 0);
}

}  // namespace
}  // namespace torvik::runtime
