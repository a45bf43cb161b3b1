#include "platform/dos/file_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/testing/temp_folder.h"

namespace pc::dos {
namespace {

class FileTableTest : public ::testing::Test {
 protected:
  uint8_t open(uint8_t mode, Error expected = Error::kNone) {
    const int flags = (mode & 7) == open_mode::kRead ? O_RDONLY : O_RDWR;
    int fd = ::open((tmp / "DATA.BIN").c_str(), flags | O_CREAT, 0666);
    uint8_t slot = 0xFF;
    EXPECT_EQ(files.open_host(fd, mode, 0x1000, slot), expected);
    return slot;
  }
  std::string read_all(uint8_t slot) {
    uint32_t pos;
    files.seek(slot, 0, 0, pos);
    std::string out(100, '\0');
    size_t n;
    files.read(slot, std::span(reinterpret_cast<uint8_t*>(out.data()), out.size()), n);
    out.resize(n);
    return out;
  }
  size_t write(uint8_t slot, std::string_view s) {
    size_t n;
    EXPECT_EQ(files.write(slot, std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()), n), Error::kNone);
    return n;
  }

  TempFolder tmp;
  FileTable files;
};

TEST_F(FileTableTest, ReadWriteSeekAndTruncate) {
  const uint8_t f = open(open_mode::kReadWrite);
  EXPECT_EQ(write(f, "hello world"), 11u);
  EXPECT_EQ(read_all(f), "hello world");
  uint32_t pos;
  ASSERT_EQ(files.seek(f, 2, uint32_t(-5), pos), Error::kNone);  // 5 before the end
  EXPECT_EQ(pos, 6u);
  write(f, "DOS");
  EXPECT_EQ(read_all(f), "hello DOSld");
  ASSERT_EQ(files.seek(f, 0, 5, pos), Error::kNone);
  write(f, "");  // a write of nothing cuts the file at the position
  EXPECT_EQ(read_all(f), "hello");
  ASSERT_EQ(files.seek(f, 0, 8, pos), Error::kNone);
  write(f, "");  // ... or extends it with zeros
  EXPECT_EQ(read_all(f), std::string("hello\0\0\0", 8));
  ASSERT_EQ(files.seek(f, 1, uint32_t(-100), pos), Error::kNone);  // before the start: allowed
  EXPECT_EQ(pos, uint32_t(8 - 100));
  size_t n;
  uint8_t byte;
  EXPECT_EQ(files.read(f, std::span(&byte, 1), n), Error::kAccessDenied);
  EXPECT_EQ(files.seek(f, 3, 0, pos), Error::kInvalidFunction);
  EXPECT_FALSE(files.get(f)->info & device_info::kFileNotWritten);
}

// The disk-full limit: writes that grow files stop short where the room ends; writing
// over bytes that are there takes none.
TEST_F(FileTableTest, RoomLimitShortensWritesAsAFullDiskDoes) {
  files.set_room(10);
  const uint8_t f = open(open_mode::kReadWrite);
  EXPECT_EQ(write(f, "123456"), 6u);
  uint32_t pos;
  files.seek(f, 0, 2, pos);
  EXPECT_EQ(write(f, "abcd"), 4u);
  EXPECT_EQ(files.room(), 4u);
  EXPECT_EQ(write(f, "xyz789"), 4u);  // the last two do not fit
  EXPECT_EQ(files.room(), 0u);
  EXPECT_EQ(write(f, "q"), 0u);
  EXPECT_EQ(read_all(f), "12abcdxyz7");
  files.seek(f, 0, 20, pos);
  write(f, "");  // no room to extend the file
  EXPECT_EQ(read_all(f), "12abcdxyz7");
  files.seek(f, 0, 3, pos);
  write(f, "");  // cutting takes no room and gives none back
  EXPECT_EQ(read_all(f), "12a");
  EXPECT_EQ(write(f, "b"), 0u);
}

TEST_F(FileTableTest, AccessModesAreEnforced) {
  const uint8_t r = open(open_mode::kRead);
  size_t n;
  const uint8_t byte = 'x';
  EXPECT_EQ(files.write(r, std::span(&byte, 1), n), Error::kAccessDenied);
  const uint8_t w = open(open_mode::kWrite);
  uint8_t in;
  EXPECT_EQ(files.read(w, std::span(&in, 1), n), Error::kAccessDenied);
}

struct SharingCase {
  uint8_t first, second;
  bool allowed;
};

TEST_F(FileTableTest, SharingModesExcludeOtherOpens) {
  constexpr uint8_t kDenyAll = 0x10, kDenyWrite = 0x20, kDenyRead = 0x30, kDenyNone = 0x40;
  const SharingCase cases[] = {
      {kDenyNone | open_mode::kReadWrite, kDenyNone | open_mode::kReadWrite, true},
      {kDenyAll | open_mode::kRead, kDenyNone | open_mode::kRead, false},
      {kDenyWrite | open_mode::kRead, kDenyNone | open_mode::kRead, true},
      {kDenyWrite | open_mode::kRead, kDenyNone | open_mode::kWrite, false},
      {kDenyRead | open_mode::kWrite, kDenyNone | open_mode::kRead, false},
      {kDenyNone | open_mode::kWrite, kDenyWrite | open_mode::kRead, false},  // the newcomer denies what is held
      {open_mode::kReadWrite, open_mode::kReadWrite, true},                   // compatibility mode
  };
  for (const auto& c : cases) {
    const uint8_t a = open(c.first);
    const uint8_t b = open(c.second, c.allowed ? Error::kNone : Error::kSharingViolation);
    files.release(a);
    if (c.allowed) files.release(b);
  }
}

TEST_F(FileTableTest, LocksKeepOthersOutAndMustBeUndoneExactly) {
  const uint8_t a = open(0x40 | open_mode::kReadWrite);
  write(a, std::string(100, 'a'));
  const uint8_t b = open(0x40 | open_mode::kReadWrite);
  EXPECT_EQ(files.lock(a, 10, 10, 0x1000), Error::kNone);
  EXPECT_EQ(files.lock(b, 15, 10, 0x2000), Error::kLockViolation);
  EXPECT_EQ(files.lock(b, 20, 10, 0x2000), Error::kNone);  // right after: no overlap
  uint32_t pos;
  files.seek(b, 0, 12, pos);
  uint8_t buf[4];
  size_t n;
  EXPECT_EQ(files.read(b, std::span(buf, 4), n), Error::kLockViolation);
  files.seek(a, 0, 12, pos);
  EXPECT_EQ(files.read(a, std::span(buf, 4), n), Error::kNone);  // the owner may
  EXPECT_EQ(files.unlock(a, 10, 5, 0x1000), Error::kLockViolation);
  EXPECT_EQ(files.unlock(a, 10, 10, 0x1000), Error::kNone);
  files.seek(b, 0, 12, pos);
  EXPECT_EQ(files.read(b, std::span(buf, 4), n), Error::kNone);
  files.release(b);  // closing drops b's lock
  EXPECT_EQ(files.lock(a, 20, 10, 0x1000), Error::kNone);
}

TEST_F(FileTableTest, SharedSlotsShareThePositionAndCloseLast) {
  const uint8_t f = open(open_mode::kReadWrite);
  files.add_reference(f);  // as a dup does
  write(f, "abc");
  files.release(f);
  ASSERT_NE(files.get(f), nullptr);
  EXPECT_EQ(files.get(f)->position, 3);
  files.release(f);
  EXPECT_EQ(files.get(f), nullptr);
}

TEST_F(FileTableTest, WritesStopAtTheLargestFileAsOnAFullDisk) {
  const uint8_t f = open(open_mode::kReadWrite);
  uint32_t pos;
  ASSERT_EQ(files.seek(f, 0, 0xFFFFFFF0u, pos), Error::kNone);
  EXPECT_EQ(write(f, std::string(32, 'x')), 15u);  // up to 4 GB - 1 bytes, then "disk full"
  EXPECT_EQ(files.get(f)->position, 0xFFFFFFFF);
  EXPECT_EQ(write(f, "y"), 0u);
  struct stat st {};
  ASSERT_EQ(::fstat(files.get(f)->fd, &st), 0);
  EXPECT_EQ(uint64_t(st.st_size), 0xFFFFFFFFu);  // not a host file of 4 GB or more
  ASSERT_EQ(files.seek(f, 0, 0xFFFFFFFEu, pos), Error::kNone);
  EXPECT_EQ(write(f, "zz"), 1u);
}

TEST(FileTable, RunsOutOfSlots) {
  FileTable files;
  for (size_t i = 0; i < FileTable::kSlots; ++i) ASSERT_TRUE(files.open_device(Device::kNul, 2, 0));
  EXPECT_FALSE(files.open_device(Device::kNul, 2, 0));
  uint8_t slot;
  EXPECT_EQ(files.open_host(::open("/dev/null", O_RDONLY), 0, 0, slot), Error::kTooManyOpenFiles);
}

}  // namespace
}  // namespace pc::dos
