// The Workspace's file number 1 through the library's file routines, in the emulated PC
// with a scratch folder as drive C.
#include "workspace/pc/workspace_files.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/testing/temp_folder.h"
#include "runtime/runtime_symbols.h"

namespace torvik::workspace {
namespace {

namespace code = runtime::code;
namespace field = runtime::field;

// Each test gets its own drive, machine and loaded development system. The program's start and key
// handler are empty functions, because the tests call library routines directly instead of
// entering the program.
class WorkspaceFilesTest : public ::testing::Test {
 protected:
  // load returns an empty string on success. A fatal ASSERT cannot be used in a constructor, so a
  // failed load is only recorded here.
  WorkspaceFilesTest() { EXPECT_EQ(pc_.load(machine_, {}, [] {}, [] {}), ""); }

  // Text of the file read byte by byte until the reader stops.
  std::string read_all() {
    // read_byte gives nullopt for the end of the file and for a failed read alike, so a test that
    // cares which one ended the loop looks at error_text() afterwards.
    std::string text;
    while (const auto byte = files_.read_byte()) text += char(*byte);
    return text;
  }
  void put_data(std::uint16_t offset, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
      pc_.data().set(runtime::ByteField{std::uint16_t(offset + i)}, std::uint8_t(bytes[i]));
  }
  std::string data_bytes(std::uint16_t offset, std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
      bytes += char(pc_.data().get(runtime::ByteField{std::uint16_t(offset + i)}));
    return bytes;
  }
  // After any call the Workspace is ready for the next: no code pending, file 1 closed
  // unless it was left open on purpose.
  void expect_no_error_left() {
    // Only the low byte is the error code; it is the same byte WorkspaceFiles::run tests before it
    // calls the report entry.
    EXPECT_EQ(std::uint8_t(pc_.data().get(field::fileErrorStatus)), 0);
  }

  // The member order matters: machine_ takes the folder's path while it is constructed, and files_
  // keeps a reference to pc_. Destruction runs backwards, so the folder outlives the machine that
  // uses it.
  pc::dos::TempFolder drive_;
  pc::Machine machine_{{.virtual_time = true, .drive_c = drive_.path()}};
  WorkspacePc pc_;
  WorkspaceFiles files_{pc_};
};

// A text longer than several 128-byte blocks, with every byte value but Ctrl-Z's role.
std::string sample_text(std::size_t size) {
  std::string text;
  // The values run from 0 to 250 and start over, so the pattern does not line up with 128-byte
  // blocks: position 128 holds 128, position 256 holds 5. A block lost or written twice therefore
  // shows. Position 26 holds 1Ah, Ctrl-Z, which must not end the text.
  for (std::size_t i = 0; i < size; ++i) text += char(i % 251);
  return text;
}

TEST_F(WorkspaceFilesTest, TextWrittenThroughTheBufferIsTheFileExactlyAndReadsBack) {
  // The sizes cover an empty file, a single byte, both sides of one full 128-byte block, and
  // several blocks.
  for (const std::size_t size : {0u, 1u, 127u, 128u, 129u, 300u, 1000u}) {
    SCOPED_TRACE(size);
    const std::string text = sample_text(size);
    ASSERT_TRUE(files_.create("OUT.TXT")) << files_.error_text();
    // Two calls make the second one start in a partly filled buffer: for 300 bytes the first
    // writes 100, and the next 200 cross the block boundary. For sizes 0 and 1 the first piece is
    // empty and no library routine runs.
    ASSERT_TRUE(files_.write_text(text.substr(0, size / 3)));
    ASSERT_TRUE(files_.write_text(text.substr(size / 3)));
    ASSERT_TRUE(files_.close()) << files_.error_text();
    EXPECT_EQ(drive_.read("OUT.TXT"), text);  // no end-of-file byte

    ASSERT_TRUE(files_.open_for_reading("out.txt")) << files_.error_text();
    EXPECT_EQ(read_all(), text);
    // The end of the file is reported like a failure: it composes a text, but leaves no code
    // pending.
    EXPECT_EQ(files_.error_text(), "End of File Error");
    expect_no_error_left();
    EXPECT_FALSE(files_.read_byte());  // stays at the end
    ASSERT_TRUE(files_.close());
    EXPECT_EQ(pc_.data().file_status(1), 0);
  }
}

TEST_F(WorkspaceFilesTest, CreateEmptiesAnExistingFile) {
  // The old content is much longer than the new, so a create that only overwrote the start would
  // leave 497 of the old bytes behind.
  drive_.write("OLD.BAS", std::string(500, 'x'));
  ASSERT_TRUE(files_.create("OLD.BAS"));
  ASSERT_TRUE(files_.write_text("new"));
  ASSERT_TRUE(files_.close());
  EXPECT_EQ(drive_.read("OLD.BAS"), "new");
}

TEST_F(WorkspaceFilesTest, FailuresComposeTheirTextAndLeaveNothingPending) {
  drive_.make_folder("DIR");
  drive_.write("DIR/IN.BAS", "10 PRINT\r\n");
  struct Case {
    std::string name;
    std::string text;
  };
  // The first three names are refused by the file routines. The last has 300 characters, more than
  // the 254 that open accepts, so open composes the text through message_for without running a
  // file routine.
  const Case cases[] = {
      {"MISSING.BAS", "File Not Found Error"},
      {"NODIR\\PROG.BAS", "Path Error"},
      {"DIR", "Denied Access Error"},
      {std::string(300, 'A'), "Bad File Name Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 20));
    EXPECT_FALSE(files_.open_for_reading(c.name));
    EXPECT_EQ(files_.error_text(), c.text);
    expect_no_error_left();
    EXPECT_EQ(pc_.code_byte(code::hostedFlag), 0);  // the handler resets it
    EXPECT_EQ(pc_.data().file_status(1), 0);
  }
  // The next call works as if nothing had happened.
  ASSERT_TRUE(files_.open_for_reading("dir\\in.bas")) << files_.error_text();
  EXPECT_EQ(read_all(), "10 PRINT\r\n");
  EXPECT_TRUE(files_.close());
}

TEST_F(WorkspaceFilesTest, WrongUseOfFileOneIsRefusedWithItsCode) {
  drive_.write("IN.BAS", "abc");
  EXPECT_FALSE(files_.read_byte());
  EXPECT_EQ(files_.error_text(), "File Not Open Error");
  // CLOSE reports by itself, so run finds no code left to report; the call still returns false and
  // the text is there.
  EXPECT_FALSE(files_.close());
  EXPECT_EQ(files_.error_text(), "File Not Open Error");

  ASSERT_TRUE(files_.open_for_reading("IN.BAS"));
  // A refused second open must not disturb the first: the reads below still begin at the file's
  // first byte.
  EXPECT_FALSE(files_.open_for_reading("IN.BAS"));
  EXPECT_EQ(files_.error_text(), "File Already Open Error");
  EXPECT_FALSE(files_.write_text("x"));
  EXPECT_EQ(files_.error_text(), "Read Only Error");
  EXPECT_EQ(read_all(), "abc");  // still open, where it was
  EXPECT_TRUE(files_.close());
  EXPECT_EQ(drive_.read("IN.BAS"), "abc");
  expect_no_error_left();
}

TEST_F(WorkspaceFilesTest, BlockReadAfterTheFirstByteTakesTheRestInOneRead) {
  const std::string body = sample_text(700);
  drive_.write("PROG.BAS", "\xE4" + body);
  const std::uint16_t area = var::programText;
  ASSERT_TRUE(files_.open_for_reading("PROG.BAS"));
  EXPECT_EQ(files_.read_byte(), 0xE4);
  // read_byte fills a whole buffer, so the position DOS keeps may be far beyond 1. The seek sets
  // it to the second byte and drops the buffered rest before the block read goes to DOS directly.
  ASSERT_TRUE(files_.seek(1));
  // Asks for all the room up to the segment's end, 10000h - 860h = F7A0h bytes; the count returned
  // is what the file still had, 700.
  const auto count = files_.read_block(area, std::uint16_t(0x10000 - area));
  ASSERT_TRUE(count);
  EXPECT_EQ(*count, body.size());
  EXPECT_EQ(data_bytes(area, body.size()), body);
  EXPECT_EQ(files_.read_block(area, 100), 0);  // at the end: nothing, and no error
  // The leading byte takes file position 0, so position 699 is body index 698 and two bytes
  // remain.
  ASSERT_TRUE(files_.seek(699));
  EXPECT_EQ(read_all(), body.substr(698));  // the buffered reader goes on from there

  // A read that would run past the data segment's end stops at it.
  const std::uint32_t next_segment = pc::linear_address(std::uint16_t(pc_.data_segment() + 0x1000), 0);
  // A marker in the first byte after the 64 KB data segment shows whether the next read spills
  // over.
  machine_.memory().write8(next_segment, 0x5A);
  ASSERT_TRUE(files_.seek(0));
  // From FF00h only 100h bytes are left in the segment, so 1000h is cut to 100h. The file has 701
  // bytes, so the short count comes from that limit and not from the end of the file.
  EXPECT_EQ(files_.read_block(0xFF00, 0x1000), 0x100);
  EXPECT_EQ(machine_.memory().read8(next_segment), 0x5A);
  EXPECT_TRUE(files_.close());
}

TEST_F(WorkspaceFilesTest, BlockWriteIsTheFileAsInMemory) {
  const std::string bytes = "\xE4" + sample_text(400) + "\x07\xFF\xFF";
  // The leading byte goes just below the program text, so one write takes it and the text
  // together.
  put_data(var::programText - 1, bytes);
  ASSERT_TRUE(files_.create("TOK.BAS"));
  ASSERT_TRUE(files_.write_block(var::programText - 1, std::uint16_t(bytes.size())));
  ASSERT_TRUE(files_.close());
  EXPECT_EQ(drive_.read("TOK.BAS"), bytes);
}

TEST_F(WorkspaceFilesTest, ErrorTextsByCode) {
  struct Case {
    std::uint8_t code;
    const char* text;
  };
  // Codes without a text of their own, here 9, 19 and 255, give "Error Error". message_for puts
  // the code alone in AX, so the file number in the high byte is 0 and none is named.
  const Case cases[] = {{0, "No Error"},         {1, "End of File Error"},
                        {9, "Error Error"},      {10, "Disk Error"},
                        {13, "Denied Access Error"}, {18, "Locking not Supported Error"},
                        {19, "Error Error"},     {255, "Error Error"}};
  for (const Case& c : cases) EXPECT_EQ(files_.message_for(c.code), c.text) << int(c.code);
}

// A running program's messages name the file; the Workspace's never do.
TEST_F(WorkspaceFilesTest, RunningProgramsMessagesNameTheFileNumber) {
  struct Case {
    std::uint16_t status;
    const char* text;
  };
  // The low byte is the error code and the high byte the file number: 0103h is code 3 in file 1,
  // 6301h is code 1 in file 99. 199 still prints as it is, but C8h (200) prints as -56 and FFh as
  // -01. File number 0 adds no file part.
  const Case cases[] = {{0x0103, "File Not Found Error in File #001"},
                        {0x0203, "File Not Found Error in File #002"},
                        {0x012C, "Error Error in File #001"},
                        {0x6301, "End of File Error in File #099"},
                        {0xC704, "File Not Open Error in File #199"},
                        {0xC806, "Bad File Number Error in File #-56"},
                        {0xFF01, "End of File Error in File #-01"},
                        {0x0007, "Write Only Error"}};
  for (const bool hosted : {false, true}) {
    for (const Case& c : cases) {
      // Set before every call, so no case depends on what the routine did to the flag in the one
      // before.
      pc_.set_code_byte(code::hostedFlag, hosted);
      pc_.regs().w[pc::AX] = c.status;
      pc_.call(code::ComposeFileErrorMessage);
      const std::string text = pc_.data().counted_string(runtime::state::secondStringBuffer);
      const std::string expected = c.text;
      // Hosted, the text ends before " in File". Where that part is absent, find gives npos and
      // substr keeps the whole text.
      EXPECT_EQ(text, hosted ? expected.substr(0, expected.find(" in File")) : expected) << std::hex << c.status;
    }
  }
}

}  // namespace
}  // namespace torvik::workspace
