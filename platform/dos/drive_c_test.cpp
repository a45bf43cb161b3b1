#include "platform/dos/drive_c.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dos/testing/temp_folder.h"

namespace pc::dos {
namespace {

// Drive C is the folder "c" inside a scratch folder; "outside" lies next to it.
class DriveCTest : public ::testing::Test {
 protected:
  std::filesystem::path make_tree() {
    tmp.make_folder("c/Sub/Deeper");
    tmp.make_folder("outside");
    tmp.write("outside/secret.txt", "secret");
    tmp.write("c/HELLO.TXT", "hello");
    tmp.write("c/lower.txt", "lower");
    tmp.write("c/Sub/inner.dat", "inner");
    tmp.write("c/longfilename.txt", "long");
    tmp.link("c/ESCAPE", tmp / "outside");
    tmp.link("c/LEAK.TXT", tmp / "outside/secret.txt");
    tmp.link("c/UPLINK", "..");
    tmp.link("c/DANGLE.TXT", tmp / "outside/new.txt");
    tmp.link("c/GOOD.TXT", "HELLO.TXT");
    tmp.link("c/SUBLINK", "Sub");
    return tmp / "c";
  }

  std::string read_through_dos(const std::string& dos_path) {
    int fd;
    if (drive.open(drive.locate(dos_path), DriveC::Access::kRead, fd) != Error::kNone) return "<error>";
    char buf[64];
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    return std::string(buf, n > 0 ? size_t(n) : 0);
  }

  TempFolder tmp;
  DriveC drive{make_tree()};
};

struct PathCase {
  const char* path;
  Error error;
  const char* content;  // what reading it gives, or nullptr when it is not a file to read
};

TEST_F(DriveCTest, HostilePathsStayInsideTheFolder) {
  const PathCase cases[] = {
      {"..\\..\\outside\\secret.txt", Error::kPathNotFound, nullptr},
      {"..\\..\\etc\\passwd", Error::kPathNotFound, nullptr},
      {"C:\\..\\..\\HELLO.TXT", Error::kNone, "hello"},  // ".." above the root stays at the root
      {"C:/../../lower.txt", Error::kNone, "lower"},
      {"/etc/passwd", Error::kPathNotFound, nullptr},   // an absolute host path is just \ETC\PASSWD
      {"\\outside\\secret.txt", Error::kPathNotFound, nullptr},
      {"SUB\\..\\..\\..\\HELLO.TXT", Error::kNone, "hello"},
      {"ESCAPE\\secret.txt", Error::kPathNotFound, nullptr},  // a linked folder outside
      {"UPLINK\\outside\\secret.txt", Error::kPathNotFound, nullptr},
      {"LEAK.TXT", Error::kAccessDenied, nullptr},  // a linked file outside
      {"DANGLE.TXT", Error::kAccessDenied, nullptr},
      {"GOOD.TXT", Error::kNone, "hello"},          // a link to a file inside is fine
      {"SUBLINK\\INNER.DAT", Error::kNone, "inner"},
      {"D:\\HELLO.TXT", Error::kInvalidDrive, nullptr},
      {"c:hello.txt", Error::kNone, "hello"},
      {"sub/Inner.Dat", Error::kNone, "inner"},
      {"SUB\\\\INNER.DAT", Error::kPathNotFound, nullptr},
      {"A|B.TXT", Error::kPathNotFound, nullptr},
      {"..TXT", Error::kPathNotFound, nullptr},
      {"", Error::kPathNotFound, nullptr},
  };
  for (const auto& c : cases) {
    const DriveC::Location loc = drive.locate(c.path);
    EXPECT_EQ(loc.error, c.error) << c.path;
    if (c.content) {
      EXPECT_EQ(read_through_dos(c.path), c.content) << c.path;
    }
  }
}

TEST_F(DriveCTest, NamesAreMatchedWithoutRegardToCase) {
  auto loc = drive.locate("Hello.Txt");
  ASSERT_TRUE(loc.exists());
  EXPECT_EQ(*loc.host_name, "HELLO.TXT");
  EXPECT_EQ(loc.dos_path(), "C:\\HELLO.TXT");
  loc = drive.locate("LOWER.TXT");
  ASSERT_TRUE(loc.exists());
  EXPECT_EQ(*loc.host_name, "lower.txt");
  loc = drive.locate("sub\\deeper");
  ASSERT_TRUE(loc.exists());
  EXPECT_EQ(loc.dos_path(), "C:\\SUB\\DEEPER");
}

// Host names that are not 8.3 names are seen under aliases; typed in full, DOS cuts them
// to 8.3 names that are not the alias, but they still find their file.
TEST_F(DriveCTest, LongHostNamesAreReachedByTheirAliases) {
  tmp.write("c/MANYLINES.BAS", "many");
  tmp.make_folder("c/Long Folder");
  tmp.write("c/Long Folder/deep file.text", "deep");
  tmp.write("c/REPORTFILE.TXT", "upper");
  tmp.write("c/reportfile.txt", "lower");
  tmp.make_folder("c/Programmes");
  tmp.write("c/Programmes/IN.TXT", "in");
  const PathCase cases[] = {
      {"MANYLI~1.BAS", Error::kNone, "many"},
      {"manyli~1.bas", Error::kNone, "many"},
      {"MANYLINES.BAS", Error::kNone, "many"},  // typed in full
      {"ManyLines.Bas", Error::kNone, "many"},
      {"MANYLINE.BAS", Error::kNone, nullptr},  // an 8.3 name of its own: not there
      {"MANYLINESX.BAS", Error::kNone, nullptr},
      {"LONGFO~1\\DEEPFI~1.TEX", Error::kNone, "deep"},
      {"longfilename.txt", Error::kNone, "long"},
      {"reportfile.txt", Error::kNone, "lower"},  // the exact spelling first
      {"REPORTFILE.TXT", Error::kNone, "upper"},
      {"ReportFile.txt", Error::kNone, nullptr},  // two to choose from: neither
  };
  for (const auto& c : cases) {
    const DriveC::Location loc = drive.locate(c.path);
    EXPECT_EQ(loc.error, c.error) << c.path;
    EXPECT_EQ(loc.exists(), c.content != nullptr) << c.path;
    if (c.content) EXPECT_EQ(read_through_dos(c.path), c.content) << c.path;
  }
  std::vector<std::string> names;
  for (const auto& e : drive.list(drive.locate("LONGFO~1\\"))) names.push_back(e.name.upper());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "DEEPFI~1.TEX"}));
  // A long name typed in full stands for its alias from there on.
  EXPECT_EQ(drive.locate("manylines.bas").dos_path(), "C:\\MANYLI~1.BAS");
  EXPECT_EQ(drive.change_directory("longfo~1"), Error::kNone);
  EXPECT_EQ(drive.current_directory(), "LONGFO~1");
  EXPECT_EQ(read_through_dos("DEEPFI~1.TEX"), "deep");
  EXPECT_EQ(drive.change_directory("\\Programmes"), Error::kNone);
  EXPECT_EQ(drive.current_directory(), "PROGRA~1");
  EXPECT_EQ(read_through_dos("IN.TXT"), "in");
  EXPECT_EQ(drive.change_directory("\\LONGFO~1"), Error::kNone);
  // A renamed entry gets the new name on the host, in upper case as always.
  EXPECT_EQ(drive.rename(drive.locate("DEEPFI~1.TEX"), drive.locate("\\SHORT.TXT")), Error::kNone);
  EXPECT_EQ(tmp.read("c/SHORT.TXT"), "deep");
  EXPECT_FALSE(tmp.exists("c/Long Folder/deep file.text"));
  EXPECT_EQ(drive.remove(drive.locate("\\MANYLI~1.BAS")), Error::kNone);
  EXPECT_FALSE(tmp.exists("c/MANYLINES.BAS"));
}

TEST_F(DriveCTest, DeviceNamesMeanDevicesInAnyFolder) {
  EXPECT_EQ(drive.locate("NUL").device, Device::kNul);
  EXPECT_EQ(drive.locate("sub\\con.txt").device, Device::kCon);
  EXPECT_EQ(drive.locate("C:\\PRN").device, Device::kPrn);
  EXPECT_EQ(drive.locate("NOWHERE\\NUL").error, Error::kPathNotFound);
}

// New names reach the host in upper case, as DOS stores them; existing entries keep
// the host's spelling.
TEST_F(DriveCTest, NewNamesAreUpperCaseOnTheHost) {
  int fd;
  ASSERT_EQ(drive.create(drive.locate("NewFile.Txt"), 0, false, fd), Error::kNone);
  ::close(fd);
  EXPECT_TRUE(tmp.exists("c/NEWFILE.TXT"));
  EXPECT_FALSE(tmp.exists("c/NewFile.Txt"));
  ASSERT_EQ(drive.create(drive.locate("sub\\verylongname.text"), 0, true, fd), Error::kNone);
  ::close(fd);
  EXPECT_TRUE(tmp.exists("c/Sub/VERYLONG.TEX"));
  EXPECT_EQ(drive.create(drive.locate("newfile.txt"), 0, true, fd), Error::kFileExists);

  // Truncating an existing file keeps its host name.
  ASSERT_EQ(drive.create(drive.locate("LOWER.TXT"), 0, false, fd), Error::kNone);
  ::close(fd);
  EXPECT_EQ(tmp.read("c/lower.txt"), "");
  EXPECT_FALSE(tmp.exists("c/LOWER.TXT"));

  EXPECT_EQ(drive.make_directory(drive.locate("sub\\NewDir")), Error::kNone);
  EXPECT_TRUE(tmp.exists("c/Sub/NEWDIR"));
  EXPECT_FALSE(tmp.exists("c/Sub/NewDir"));
  EXPECT_EQ(drive.rename(drive.locate("hello.txt"), drive.locate("sub\\newdir\\Moved.txt")), Error::kNone);
  EXPECT_EQ(tmp.read("c/Sub/NEWDIR/MOVED.TXT"), "hello");
  EXPECT_FALSE(tmp.exists("c/Sub/NEWDIR/Moved.txt"));
}

TEST_F(DriveCTest, NothingIsCreatedThroughLinksThatLeadOutside) {
  int fd;
  EXPECT_NE(drive.create(drive.locate("DANGLE.TXT"), 0, false, fd), Error::kNone);
  EXPECT_NE(drive.create(drive.locate("LEAK.TXT"), 0, false, fd), Error::kNone);
  EXPECT_NE(drive.create(drive.locate("ESCAPE\\NEW.TXT"), 0, false, fd), Error::kNone);
  EXPECT_NE(drive.make_directory(drive.locate("ESCAPE\\NEWDIR")), Error::kNone);
  EXPECT_NE(drive.remove(drive.locate("LEAK.TXT")), Error::kNone);
  EXPECT_NE(drive.rename(drive.locate("HELLO.TXT"), drive.locate("ESCAPE\\STOLEN.TXT")), Error::kNone);
  EXPECT_FALSE(tmp.exists("outside/new.txt"));
  EXPECT_FALSE(tmp.exists("outside/NEW.TXT"));
  EXPECT_FALSE(tmp.exists("outside/NEWDIR"));
  EXPECT_FALSE(tmp.exists("outside/STOLEN.TXT"));
  EXPECT_EQ(tmp.read("outside/secret.txt"), "secret");
}

TEST_F(DriveCTest, CurrentDirectoryAppliesToRelativePaths) {
  EXPECT_EQ(drive.change_directory("sub\\deeper"), Error::kNone);
  EXPECT_EQ(drive.current_directory(), "SUB\\DEEPER");
  EXPECT_EQ(read_through_dos("..\\inner.dat"), "inner");
  EXPECT_EQ(drive.change_directory("\\NOWHERE"), Error::kPathNotFound);
  EXPECT_EQ(drive.change_directory("..\\INNER.DAT"), Error::kPathNotFound);
  EXPECT_EQ(drive.change_directory("ESCAPE"), Error::kPathNotFound);
  EXPECT_EQ(drive.current_directory(), "SUB\\DEEPER");
  EXPECT_EQ(drive.change_directory("..\\..\\..\\.."), Error::kNone);
  EXPECT_EQ(drive.current_directory(), "");
}

TEST_F(DriveCTest, FilesAndFoldersAreRenamedRemovedAndMade) {
  EXPECT_EQ(drive.rename(drive.locate("lower.txt"), drive.locate("SUB\\MOVED.TXT")), Error::kNone);
  EXPECT_EQ(tmp.read("c/Sub/MOVED.TXT"), "lower");
  EXPECT_EQ(drive.rename(drive.locate("HELLO.TXT"), drive.locate("SUB\\MOVED.TXT")), Error::kAccessDenied);
  EXPECT_EQ(drive.rename(drive.locate("MISSING.TXT"), drive.locate("X.TXT")), Error::kFileNotFound);
  EXPECT_EQ(drive.rename(drive.locate("HELLO.TXT"), drive.locate("D:\\X.TXT")), Error::kPathNotFound);

  EXPECT_EQ(drive.make_directory(drive.locate("NewDir")), Error::kNone);
  EXPECT_EQ(drive.make_directory(drive.locate("NEWDIR")), Error::kAccessDenied);
  EXPECT_EQ(drive.remove_directory(drive.locate("SUB")), Error::kAccessDenied);  // not empty
  EXPECT_EQ(drive.remove_directory(drive.locate("newdir")), Error::kNone);
  EXPECT_FALSE(tmp.exists("c/NEWDIR"));

  EXPECT_EQ(drive.set_attributes(drive.locate("HELLO.TXT"), attr::kReadOnly), Error::kNone);
  FileInfo info;
  ASSERT_EQ(drive.get_info(drive.locate("HELLO.TXT"), info), Error::kNone);
  EXPECT_EQ(info.attributes, attr::kReadOnly | attr::kArchive);
  EXPECT_EQ(info.size, 5u);
  int fd;
  EXPECT_EQ(drive.open(drive.locate("HELLO.TXT"), DriveC::Access::kWrite, fd), Error::kAccessDenied);
  EXPECT_EQ(drive.remove(drive.locate("HELLO.TXT")), Error::kAccessDenied);
  EXPECT_EQ(drive.set_attributes(drive.locate("HELLO.TXT"), 0), Error::kNone);
  EXPECT_EQ(drive.remove(drive.locate("HELLO.TXT")), Error::kNone);
  EXPECT_EQ(drive.remove(drive.locate("HELLO.TXT")), Error::kFileNotFound);
  EXPECT_EQ(drive.remove(drive.locate("SUB")), Error::kAccessDenied);
}

TEST_F(DriveCTest, ListingsShowOnlyWhatDosMaySee) {
  std::vector<std::string> names;
  for (const auto& e : drive.list(drive.locate("C:\\"))) names.push_back(e.name.upper());
  EXPECT_EQ(names, (std::vector<std::string>{"SUB", "SUBLINK", "GOOD.TXT", "HELLO.TXT", "LONGFI~1.TXT", "LOWER.TXT"}));
  names.clear();
  for (const auto& e : drive.list(drive.locate("SUB\\"))) names.push_back(e.name.upper());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "DEEPER", "INNER.DAT"}));
}

TEST_F(DriveCTest, HostPathsBecomeTheDosPathsOfTheirEntries) {
  using Kind = DriveC::HostPath::Kind;
  tmp.make_folder("c/.git");
  const struct {
    const char* host;  // inside the scratch folder
    Kind kind;
    const char* dos;
  } cases[] = {
      {"c/Sub/inner.dat", Kind::kInside, "SUB\\INNER.DAT"},
      {"c/longfilename.txt", Kind::kInside, "LONGFI~1.TXT"},
      {"c/Sub/NewFile", Kind::kInside, "SUB\\NewFile"},  // not there yet: as spelled, for DOS to cut
      {"c/Sub/../HELLO.TXT", Kind::kInside, "HELLO.TXT"},
      {"c/SUBLINK/inner.dat", Kind::kInside, "SUB\\INNER.DAT"},
      {"c/", Kind::kInside, ""},
      {"c", Kind::kInside, ""},
      {"c/Sub", Kind::kInside, "SUB"},
      {"c/Sub/new file", Kind::kNotDosName, ""},
      {"c/.git/config", Kind::kHidden, ""},
      {"c/nowhere/x.bas", Kind::kNoFolder, ""},
      {"outside/secret.txt", Kind::kOutside, ""},
      {"c/ESCAPE/secret.txt", Kind::kOutside, ""},
      {"c/../outside", Kind::kOutside, ""},
  };
  for (const auto& c : cases) {
    const DriveC::HostPath path = drive.from_host(tmp / c.host);
    EXPECT_EQ(path.kind, c.kind) << c.host;
    EXPECT_EQ(path.dos, c.dos) << c.host;
  }
}

TEST(DriveC, MissingFolderFailsEveryPath) {
  DriveC drive("/nonexistent/torvik/drive");
  EXPECT_FALSE(drive.usable());
  EXPECT_EQ(drive.locate("HELLO.TXT").error, Error::kPathNotFound);
}

TEST(DriveC, DosTimesRoundTrip) {
  uint16_t t, d;
  const std::time_t now = unpack_dos_time(uint16_t(13 << 11 | 45 << 5 | 10), uint16_t(44 << 9 | 7 << 5 | 21));
  pack_dos_time(now, t, d);
  EXPECT_EQ(t, uint16_t(13 << 11 | 45 << 5 | 10));
  EXPECT_EQ(d, uint16_t(44 << 9 | 7 << 5 | 21));
  pack_dos_time(0, t, d);  // 1970 is before DOS's epoch
  EXPECT_EQ(d, uint16_t(1 << 5 | 1));
}

}  // namespace
}  // namespace pc::dos
