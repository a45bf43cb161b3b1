#include "platform/dos/file_search.h"

#include <gtest/gtest.h>

#include "platform/dos/testing/temp_folder.h"

namespace pc::dos {
namespace {

class FileSearchTest : public ::testing::Test {
 protected:
  FileSearchTest() {
    tmp.write("A.TXT", "1");
    tmp.write("b.txt", "22");
    tmp.write("C.DAT", "333");
    tmp.write("README", "");
    tmp.make_folder("Sub");
    tmp.write("Sub/X.TXT", "x");
  }

  // All names a search finds, in order, or the error of find first.
  std::vector<std::string> find_all(const char* pattern, uint8_t attributes, Error* error = nullptr) {
    std::vector<std::string> names;
    FindRecord record;
    Error e = searches.first(drive, pattern, attributes, record);
    if (error) *error = e;
    while (e == Error::kNone) {
      names.emplace_back(reinterpret_cast<const char*>(&record[find_record::kName]));
      e = searches.next(record);
    }
    return names;
  }

  TempFolder tmp;
  DriveC drive{tmp.path()};
  FileSearches searches;
};

using Names = std::vector<std::string>;

TEST_F(FileSearchTest, WildcardsAndAttributesSelectEntries) {
  EXPECT_EQ(find_all("*.*", 0), (Names{"A.TXT", "B.TXT", "C.DAT", "README"}));
  EXPECT_EQ(find_all("*.*", attr::kDirectory), (Names{"SUB", "A.TXT", "B.TXT", "C.DAT", "README"}));
  EXPECT_EQ(find_all("*.txt", 0), (Names{"A.TXT", "B.TXT"}));
  EXPECT_EQ(find_all("?.DAT", 0), (Names{"C.DAT"}));
  EXPECT_EQ(find_all("*", 0), (Names{"README"}));
  EXPECT_EQ(find_all("b.txt", 0), (Names{"B.TXT"}));
  EXPECT_EQ(find_all("SUB\\*.*", attr::kDirectory), (Names{".", "..", "X.TXT"}));
  EXPECT_EQ(find_all("sub\\*.*", 0), (Names{"X.TXT"}));
  EXPECT_EQ(find_all("NUL", 0), (Names{"NUL"}));
}

TEST_F(FileSearchTest, LongHostNamesAreListedUnderTheirAliases) {
  tmp.write("Long Name.html", "");
  tmp.make_folder("Program Files");
  EXPECT_EQ(find_all("*.HTM", 0), (Names{"LONGNA~1.HTM"}));
  EXPECT_EQ(find_all("LONGNA~1.HTM", 0), (Names{"LONGNA~1.HTM"}));
  EXPECT_EQ(find_all("PROG*", attr::kDirectory), (Names{"PROGRA~1"}));
}

TEST_F(FileSearchTest, FailuresAreDosErrors) {
  Error e;
  find_all("*.XYZ", 0, &e);
  EXPECT_EQ(e, Error::kNoMoreFiles);
  find_all("NOWHERE\\*.*", 0, &e);
  EXPECT_EQ(e, Error::kPathNotFound);
  find_all("*.*", attr::kVolume, &e);
  EXPECT_EQ(e, Error::kNoMoreFiles);
}

TEST_F(FileSearchTest, FoundRecordsCarrySizeAndAttributes) {
  FindRecord record;
  ASSERT_EQ(searches.first(drive, "C.DAT", 0, record), Error::kNone);
  EXPECT_EQ(record[find_record::kAttributes], attr::kArchive);
  EXPECT_EQ(record[find_record::kSize], 3);
  ASSERT_EQ(searches.first(drive, "SUB", attr::kDirectory, record), Error::kNone);
  EXPECT_EQ(record[find_record::kAttributes], attr::kDirectory);
}

TEST_F(FileSearchTest, SearchesRunSideBySide) {
  FindRecord one, two;
  ASSERT_EQ(searches.first(drive, "*.TXT", 0, one), Error::kNone);
  ASSERT_EQ(searches.first(drive, "*.DAT", 0, two), Error::kNone);
  ASSERT_EQ(searches.next(one), Error::kNone);
  EXPECT_STREQ(reinterpret_cast<const char*>(&one[find_record::kName]), "B.TXT");
  EXPECT_EQ(searches.next(two), Error::kNoMoreFiles);
  FindRecord garbage{};
  EXPECT_EQ(searches.next(garbage), Error::kNoMoreFiles);
}

}  // namespace
}  // namespace pc::dos
