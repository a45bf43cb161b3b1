// The tokenized loader fed hostile files: random records, random bytes and damaged copies
// of a real program, and now and then junk read as text, through LOAD and INSERT from a
// scratch drive C. Whatever a file
// holds, the text afterwards is records closed by the end record below TextLimit, every
// line lists, and nothing above TextLimit or among the Workspace's other variables
// changes. A fixed seed and a fixed number of files keep the run short and repeatable.
#include <random>

#include "program/testing/source_files_fixture.h"

namespace torvik::program::testing {
namespace {

using SourceFilesFuzz = SourceFilesFixture;

constexpr int kFiles = 2000;
constexpr std::uint8_t kSentinel = 0xA5;

class HostileFiles {
 public:
  explicit HostileFiles(std::uint32_t seed) : random_(seed) {}

  std::string next(const std::string& real_program) {
    std::string file(1, '\xE4');
    switch (pick(5)) {
      case 0: file += records(); break;
      case 1: file += bytes(pick(3000)); break;
      case 2: file += damaged(real_program.substr(1)); break;
      case 3: file += records() + "\x07\xFF\xFF"; break;
      default: file = "1" + bytes(pick(3000)); break;  // junk read as text
    }
    return file;
  }

 private:
  unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random_); }
  std::uint8_t byte() { return std::uint8_t(pick(256)); }
  std::string bytes(unsigned n) {
    std::string s;
    for (unsigned i = 0; i < n; ++i) s += char(byte());
    return s;
  }
  // Records whose fields are each right or wrong by chance: lengths that run past the
  // end or are too short, the end record's number, stray flags, tokens and references.
  std::string records() {
    static constexpr std::uint8_t kFlags[] = {0x00, 0x80, 0xC0};
    static constexpr std::uint8_t kTokenish[] = {0x80, 0x82, 0x84, 0x86, 0x88, 0x8A, 0xFF, '"', ' ', 'A'};
    std::string s;
    for (unsigned n = pick(40); n > 0; --n) {
      const unsigned body = pick(8) == 0 ? pick(256) : pick(30);
      const unsigned length = pick(10) == 0 ? byte() : body + 5;
      const std::uint16_t number = pick(20) == 0 ? 0xFFFF : std::uint16_t(pick(65536));
      s += char(length);
      s += char(number & 0xFF);
      s += char(number >> 8);
      s += char(pick(10) == 0 ? byte() : kFlags[pick(3)]);
      s += bytes(2);
      for (unsigned i = 0; i < body; ++i) s += char(pick(2) ? kTokenish[pick(std::size(kTokenish))] : byte());
    }
    return s;
  }
  std::string damaged(std::string file) {
    for (unsigned n = 1 + pick(4); n > 0 && !file.empty(); --n) {
      switch (pick(3)) {
        case 0: file[pick(unsigned(file.size()))] = char(byte()); break;
        case 1: file.resize(pick(unsigned(file.size()))); break;
        default: file.insert(pick(unsigned(file.size())), bytes(1 + pick(8))); break;
      }
    }
    return file;
  }

  std::mt19937 random_;
};

TEST_F(SourceFilesFuzz, HostileTokenizedFilesNeverBreakTheText) {
  drive_.write("REAL.BAS",
               "10 FOR I=1 TO 10\r\n20 IF I THEN 30 ELSE 40\r\n\"L\": PRINT \"X\";I\r\n\r\n30 NEXT I ' done\r\n"
               "40 DATA 1,2 : GOSUB \"L\"\r\n");
  ASSERT_EQ(files_.load_program("REAL", false), workspace::message::kNoProblem);
  ASSERT_EQ(files_.save_program("REALTOK"), workspace::message::kNoProblem);
  const std::string real = drive_.read("REALTOK.BAS");
  HostileFiles hostile(20261222);
  std::mt19937 limits(7);
  for (int i = 0; i < kFiles; ++i) {
    const std::string file = hostile.next(real);
    drive_.write("H.BAS", file);
    workspace::WorkspaceData d = data();
    // A TextLimit anywhere from just above an empty program to the whole segment, with
    // the bytes above it marked.
    const std::uint16_t limit = i % 3 == 0 ? 0xFFFF : std::uint16_t(workspace::var::programText + 8 + limits() % 6000);
    d.set(workspace::var::textLimit, limit);
    for (std::uint32_t at = limit; at < 0x10000; ++at) d.set(runtime::ByteField{std::uint16_t(at)}, kSentinel);
    auto untouched = [&] {
      std::string bytes;
      for (std::uint16_t at = workspace::var::targetName; at < workspace::var::messageNumber.offset; ++at)
        bytes += char(d.get(runtime::ByteField{at}));
      for (std::uint16_t at = workspace::var::startVideoMode.offset; at < workspace::var::textEnd.offset; ++at)
        bytes += char(d.get(runtime::ByteField{at}));
      return bytes;
    };
    const std::string before = untouched();
    const bool insert = i % 2 == 1;
    if (insert) {
      text_.new_program();
      files_.insert_program("H", false);
    } else {
      files_.load_program("H", false);
    }
    SCOPED_TRACE("file " + std::to_string(i) + (insert ? " inserted" : " loaded"));
    ASSERT_TRUE(text_.is_well_formed());
    ASSERT_LT(d.get(workspace::var::textEnd), limit);
    for (std::uint16_t p = text_.first(); !text_.is_end(p); p = *text_.next(p))
      ASSERT_LT(list_line(text_.record(p)).text.size(), kListBufferSize);
    for (std::uint32_t at = limit; at < 0x10000; ++at)
      ASSERT_EQ(d.get(runtime::ByteField{std::uint16_t(at)}), kSentinel) << "at " << at;
    ASSERT_EQ(untouched(), before);
  }
}

}  // namespace
}  // namespace torvik::program::testing
