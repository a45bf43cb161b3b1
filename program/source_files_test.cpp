// LOAD, INSERT, SAVE, LSAVE and NAME over files in a scratch drive C.
#include "program/testing/source_files_fixture.h"

namespace torvik::program::testing {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;
using SourceFiles = SourceFilesFixture;

// Four lines that between them cover a numbered line, an unnumbered one, an empty one and a last
// numbered one. Many tests load this text and then compare the listing with kProgramListing, so
// the two constants must change together.
const std::string kProgram = "10 FOR I=1 TO 3\r\nPRINT I\r\n\r\n20 NEXT\r\n";
// The listing pads line numbers to five digits and shows unnumbered lines bare. The indexes here
// run from 0 to 3, the same counting that lastLine, currentLine and the mark lines use.
const Lines kProgramListing = {"00010 FOR I=1 TO 3", "PRINT I", "", "00020 NEXT"};

TEST_F(SourceFiles, LoadAddsTheDefaultExtensionUnlessTheNameHasOne) {
  // The folder's own name has a dot, so a search for an extension over the whole path would take
  // DIR.X\PROG as already having one. Each file holds a different line number, so the listing
  // tells which file was really opened.
  drive_.make_folder("DIR.X");
  drive_.write("PROG.BAS", "1 REM BAS\r\n");
  drive_.write("PROG.TXT", "2 REM TXT\r\n");
  drive_.write("DIR.X/PROG.BAS", "3 REM DIR\r\n");
  const struct {
    const char* name;
    const char* file_name;
    const char* line;
  } cases[] = {
      {"PROG", "PROG.BAS", "00001 REM BAS"},
      {"prog.txt", "prog.txt", "00002 REM TXT"},
      {"DIR.X\\PROG", "DIR.X\\PROG.BAS", "00003 REM DIR"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(files_.load_program(c.name, false), workspace::message::kNoProblem) << c.name;
    EXPECT_EQ(file_name(), c.file_name);
    EXPECT_EQ(listing(), Lines{c.line});
  }
}

TEST_F(SourceFiles, TextFilesLoadByTheReadingRules) {
  // Each row is one rule of the text reader. The zero-byte row passes its length, 4, because a
  // plain literal would end at the first zero; its two zeros give one line break, not an empty
  // line between A and B. The Ctrl-Z literal is split because \x1AB would be read as a single
  // escape. The TAB row shows a TAB at the line start turning into seven blanks, which puts X in
  // column 8.
  const struct {
    const char* name;
    std::string file;
    Lines expected;
  } cases[] = {
      {"numbered, unnumbered and empty lines", kProgram, kProgramListing},
      {"LF alone", "10 A=1\nB=2\n", {"00010 A=1", "B=2"}},
      {"leading blanks before a number", "   30   X\r\n  Y\r\n", {"00030   X", "  Y"}},
      {"a number beyond 65535 stays text", "70000 X\r\n", {"70000 X"}},
      {"65535 stays text", "65535 X\r\n", {"65535 X"}},
      {"only digits", "12345\r\n", {""}},
      {"zero bytes end lines", std::string("A\0\0B", 4), {"A", "B"}},
      {"Ctrl-Z ends the file",
       "A\r\n\x1A"
       "B\r\n",
       {"A"}},
      {"TAB", "\tX\r\n", {"       X"}},
  };
  for (const auto& c : cases) {
    drive_.write("T.BAS", c.file);
    // The result is not compared here, because the row with 65535 lists as expected and still
    // returns kIllegalLineNumber, which the next test checks.
    files_.load_program("T", false);
    EXPECT_EQ(listing(), c.expected) << c.name;
  }
}

// 65535 is FFFFh, the number that marks the end record (07 FF FF). A line stored under it would
// look like the end of the program, so the loader keeps the digits as part of an unnumbered line,
// goes on with the rest of the file and reports the message at the end.
TEST_F(SourceFiles, LineNumber65535IsKeptAsTextWithMessage12) {
  drive_.write("T.BAS", "10 A\r\n65535 B\r\n20 C\r\n");
  EXPECT_EQ(files_.load_program("T", false), workspace::message::kIllegalLineNumber);
  EXPECT_EQ(listing(), (Lines{"00010 A", "65535 B", "00020 C"}));
  EXPECT_TRUE(text_.find_by_number({20, false}).exists);  // no walk ends at the kept line
}

// A program written on this host: LF alone ends each line, as CR LF does.
TEST_F(SourceFiles, AnLfOnlyFileLoadsLineByLine) {
  std::string file;
  // The numbers run from 10 to 1000. If LF did not end a line, the whole file would arrive as one
  // line and the count below would not be 100.
  for (int i = 1; i <= 100; ++i) file += std::to_string(i * 10) + " A=1 : B=2\n";
  drive_.write("LF.BAS", file);
  EXPECT_EQ(files_.load_program("LF", false), workspace::message::kNoProblem);
  const Lines lines = listing();
  // This has to be an ASSERT: front() and back() on an empty vector are undefined, so the test
  // must stop here if nothing was loaded.
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines.front(), "00010 A=1 : B=2");
  EXPECT_EQ(lines.back(), "01000 A=1 : B=2");
}

TEST_F(SourceFiles, TheStripFlagDropsBlanksAndComments) {
  // Stripping removes blanks outside quotes and the words of a comment, but REM and the apostrophe
  // themselves stay, and so does the blank inside "A B".
  drive_.write("S.BAS", "10 PRINT  1 : REM note\r\nX = \"A B\" ' more\r\n");
  files_.load_program("S", true);
  EXPECT_EQ(listing(), (Lines{"00010 PRINT1:REM", "X=\"A B\"'"}));
}

TEST_F(SourceFiles, AnEmptyFileLeavesTheProgramAsItWas) {
  drive_.write("P.BAS", kProgram);
  files_.load_program("P", false);
  // A file of zero bytes is turned down before anything is replaced, so program and name both
  // survive, for LOAD as for INSERT. The next test shows the contrast: a single Ctrl-Z byte is
  // enough to count as content.
  drive_.write("EMPTY.BAS", "");
  EXPECT_EQ(files_.load_program("EMPTY", false), workspace::message::kFileEmpty);
  EXPECT_EQ(message_number(), workspace::message::kFileEmpty);
  EXPECT_EQ(listing(), kProgramListing);
  EXPECT_EQ(file_name(), "P.BAS");
  EXPECT_EQ(files_.insert_program("EMPTY", false), workspace::message::kFileEmpty);
  EXPECT_EQ(listing(), kProgramListing);
}

TEST_F(SourceFiles, AFileOfOnlyCtrlZLoadsAnEmptyProgram) {
  drive_.write("P.BAS", kProgram);
  files_.load_program("P", false);
  // The file has one byte, so the load goes ahead and empties the old program; the reader then
  // meets the end mark at once and adds no line. It counts as a success, so the name changes too.
  drive_.write("Z.BAS", "\x1A");
  EXPECT_EQ(files_.load_program("Z", false), workspace::message::kNoProblem);
  EXPECT_EQ(listing(), Lines{});
  EXPECT_EQ(file_name(), "Z.BAS");
}

TEST_F(SourceFiles, AMissingFileOrBadNameShowsTheLibrarysText) {
  drive_.write("P.BAS", kProgram);
  files_.load_program("P", false);
  const struct {
    std::string name;
    const char* text;
  } cases[] = {
      {"NONE", "File Not Found Error"},
      {"NODIR\\X", "Path Error"},
      {std::string(81, 'N'), "Bad File Name Error"},
      {"A*B?", "File Not Found Error"},
      {"..\\..\\ETC\\PASSWD", "Path Error"},  // nothing above drive C's folder
      {"A\x01B", "Bad File Name Error"},
  };
  for (const auto& c : cases) {
    // Every row ends with kShowText in messageNumber. Without this reset, the check below would
    // pass on the value left by the row before.
    data().set(workspace::var::messageNumber, workspace::message::kNoProblem);
    EXPECT_EQ(files_.load_program(c.name, false), workspace::message::kShowText) << c.name;
    EXPECT_EQ(message_number(), workspace::message::kShowText);
    EXPECT_EQ(shown_text(), c.text);
    EXPECT_EQ(listing(), kProgramListing);
    EXPECT_EQ(file_name(), "P.BAS");
  }
  // An empty name gets a message of its own instead of the library's text.
  EXPECT_EQ(files_.load_program("", false), workspace::message::kFilenameRequired);
}

TEST_F(SourceFiles, LinesTheTokenizerRefusesAreLeftOutAndReported) {
  // Binary junk: bytes from 80h up outside literals cannot be stored as text.
  drive_.write("J.BAS", "10 A=1\r\n20 B=\x81\x82\r\n30 C=\xC8\r\n40 D=\"\xC8\"\r\n");
  EXPECT_EQ(files_.load_program("J", false), workspace::message::kShowText);
  EXPECT_EQ(listing(), (Lines{"00010 A=1", "00040 D=\"\xC8\""}));
  // rfind with position 0 can match only at the start, so this tests that the text begins with
  // these words.
  EXPECT_EQ(shown_text().rfind("Line 2 left out: ", 0), 0u) << shown_text();
  EXPECT_NE(shown_text().find("(1 more lines left out)"), std::string::npos) << shown_text();
}

TEST_F(SourceFiles, ATextLoadStopsWhenTheTextIsFull) {
  std::string file;
  for (int i = 1; i <= 50; ++i) file += std::to_string(i) + " PRINT \"" + std::string(40, 'x') + "\"\r\n";
  drive_.write("BIG.BAS", file);
  // Each record takes about 51 bytes: 6 of header, 2 for PRINT, a blank and the 42 of the quoted
  // text. Ten of them and the end record would need more than 500 bytes, so the load must stop
  // while the line count still has one digit.
  data().set(workspace::var::textLimit, std::uint16_t(workspace::var::programText + 500));
  EXPECT_EQ(files_.load_program("BIG", false), workspace::message::kTextFull);
  EXPECT_EQ(bells_, 1);
  const Lines loaded = listing();
  ASSERT_FALSE(loaded.empty());
  EXPECT_LT(loaded.size(), 50u);
  // The last line's number equals the number of lines, so what was kept is the unbroken start of
  // the file. The "0000" prefix fits only counts from 1 to 9.
  EXPECT_EQ(loaded.back().substr(0, 6), "0000" + std::to_string(loaded.size()) + " ");
  EXPECT_LT(data().get(workspace::var::textEnd), workspace::var::programText + 500);
}

TEST_F(SourceFiles, SaveStarAndLoadGiveTheSameProgram) {
  drive_.write("P.BAS", kProgram + "  Y = 2 ' note\r\n\"LOOP\": GOTO \"LOOP\"\r\n30 IF A THEN 100 ELSE 200\r\n");
  files_.load_program("P", false);
  // These are the raw records, headers included, so the comparison after the reload also covers
  // flags and the internal numbers of unnumbered lines, which a listing does not show.
  const std::string loaded = records();
  EXPECT_EQ(files_.save_program("*OUT"), workspace::message::kNoProblem);
  EXPECT_EQ(file_name(), "OUT.BAS");
  EXPECT_EQ(drive_.read("OUT.BAS"),
            "00010 FOR I=1 TO 3\r\nPRINT I\r\n\r\n00020 NEXT\r\n  Y = 2 ' note\r\n\"LOOP\": GOTO \"LOOP\"\r\n"
            "00030 IF A THEN 100 ELSE 200\r\n");
  files_.load_program("OUT", false);
  EXPECT_EQ(records(), loaded);
}

TEST_F(SourceFiles, SavePlusWritesNoNumbersSoLinesComeBackUnnumbered) {
  drive_.write("P.BAS", kProgram);
  files_.load_program("P", false);
  // The blank between the form character and the name is skipped: the file is PLAIN.BAS.
  EXPECT_EQ(files_.save_program("+ PLAIN"), workspace::message::kNoProblem);
  EXPECT_EQ(drive_.read("PLAIN.BAS"), "FOR I=1 TO 3\r\nPRINT I\r\n\r\nNEXT\r\n");
  files_.load_program("PLAIN", false);
  EXPECT_EQ(listing(), (Lines{"FOR I=1 TO 3", "PRINT I", "", "NEXT"}));
}

TEST_F(SourceFiles, TokenizedFilesRoundTrip) {
  drive_.write("P.BAS", kProgram);
  files_.load_program("P", false);
  const std::string loaded = records();
  EXPECT_EQ(files_.save_program("TOK"), workspace::message::kNoProblem);
  // The file is the mark E4h, the records byte for byte as in memory, and then only the first
  // three bytes of the end record.
  EXPECT_EQ(drive_.read("TOK.BAS"), "\xE4" + loaded + "\x07\xFF\xFF");
  files_.load_program("TOK", false);
  EXPECT_EQ(records(), loaded);
  // The end record starts right after the lines, and its length byte 07h counts the bytes that
  // follow it, so TextEnd lies 7 past that start.
  EXPECT_EQ(data().get(workspace::var::textEnd), workspace::var::programText + loaded.size() + 7);
  EXPECT_TRUE(text_.is_well_formed());
  EXPECT_EQ(file_name(), "TOK.BAS");
}

TEST_F(SourceFiles, AOneLineTokenizedFileIsTheMarkTheRecordAndThreeBytes) {
  drive_.write("ONE.BAS", "10 PRINT 1\r\n");
  files_.load_program("ONE", false);
  const std::string record = records();  // 6 header bytes, the PRINT token, " 1"
  EXPECT_EQ(record.size(), 6u + 2 + 2);
  files_.save_program("ONE");
  // For this line that makes 1 + 10 + 3 = 14 bytes.
  EXPECT_EQ(drive_.read("ONE.BAS").size(), 1 + record.size() + 3);
  // An empty program's file is the mark and the three bytes alone, and loads back empty.
  text_.new_program();
  files_.save_program("NONE");
  EXPECT_EQ(drive_.read("NONE.BAS"), "\xE4\x07\xFF\xFF");
  // A program is loaded first so that the empty listing below proves that NONE replaced it.
  drive_.write("P.BAS", kProgram);
  files_.load_program("P", false);
  EXPECT_EQ(files_.load_program("NONE", false), workspace::message::kNoProblem);
  EXPECT_EQ(listing(), Lines{});
}

// DOS stores a new file's name in upper case whatever case it was typed in; the
// Editor keeps the name as typed.
TEST_F(SourceFiles, SaveToANewFileMakesAnUpperCaseHostName) {
  drive_.write("P.BAS", kProgram);
  files_.load_program("P", false);
  EXPECT_EQ(files_.save_program("*t2"), workspace::message::kNoProblem);
  EXPECT_EQ(file_name(), "t2.BAS");
  EXPECT_EQ(drive_.read("T2.BAS"), "00010 FOR I=1 TO 3\r\nPRINT I\r\n\r\n00020 NEXT\r\n");
  EXPECT_FALSE(drive_.exists("t2.BAS"));
}

TEST_F(SourceFiles, SaveWithoutANameUsesTheFileName) {
  drive_.write("P.BAS", kProgram);
  files_.load_program("P", false);
  // The file on disk is emptied so that the text read back can only come from the SAVE that
  // follows. After "*" is taken as the form, no name is left and fileName supplies P.BAS.
  drive_.write("P.BAS", "");
  EXPECT_EQ(files_.save_program("*"), workspace::message::kNoProblem);
  EXPECT_EQ(drive_.read("P.BAS"), "00010 FOR I=1 TO 3\r\nPRINT I\r\n\r\n00020 NEXT\r\n");
  // A file that cannot be created: the library's text, and the name stays.
  EXPECT_EQ(files_.save_program("*NODIR\\OUT"), workspace::message::kShowText);
  EXPECT_EQ(shown_text(), "Path Error");
  EXPECT_EQ(file_name(), "P.BAS");
  // With neither an argument nor a stored name, there is nothing to write to.
  data().set_name(workspace::var::fileName, "");
  EXPECT_EQ(files_.save_program(""), workspace::message::kFilenameRequired);
  EXPECT_EQ(message_number(), workspace::message::kFilenameRequired);
}

TEST_F(SourceFiles, InsertPutsTheLinesAfterTheCurrentLine) {
  drive_.write("P.BAS", "1 A\r\n2 B\r\n3 C\r\n");
  drive_.write("I.BAS", "X\r\nY\r\n");
  files_.load_program("P", false);
  files_.save_program("ITOK");  // tokenized: A, B, C
  drive_.write("T.BAS", "T\r\n");
  files_.load_program("T", false);
  files_.save_program("TTOK");  // tokenized: T
  const struct {
    const char* name;
    std::uint16_t current;
    Lines expected;
    std::uint16_t current_after;
  } cases[] = {
      {"I", 0, {"00001 A", "X", "Y", "00002 B", "00003 C"}, 2},
      {"I", 2, {"00001 A", "00002 B", "00003 C", "X", "Y"}, 4},
      {"TTOK", 1, {"00001 A", "00002 B", "T", "00003 C"}, 2},
      {"ITOK", 0, {"00001 A", "00001 A", "00002 B", "00003 C", "00002 B", "00003 C"}, 3},
      {"I", 9, {"00001 A", "00002 B", "00003 C", "X", "Y"}, 4},  // past the last line: at the end
  };
  for (const auto& c : cases) {
    // The reload undoes the insertion of the row before and also brings back the name P.BAS, which
    // the saves above had changed and which the last check of the loop relies on.
    files_.load_program("P", false);
    data().set(workspace::var::currentLine, c.current);
    EXPECT_EQ(files_.insert_program(c.name, false), workspace::message::kNoProblem) << c.name;
    EXPECT_EQ(listing(), c.expected) << c.name;
    EXPECT_EQ(data().get(workspace::var::currentLine), c.current_after) << c.name;
    EXPECT_EQ(data().get(workspace::var::lastLine), c.expected.size() - 1) << c.name;
    EXPECT_EQ(file_name(), "P.BAS");  // INSERT leaves the name
  }
}

// The Editor keeps an empty program as one empty line: INSERT puts the file's lines in its
// place. An empty line with others after it is a line like any other.
TEST_F(SourceFiles, InsertIntoAnEmptyProgramPutsTheLinesAtTheStart) {
  drive_.write("I.BAS", "X\r\nY\r\n");
  drive_.write("A.BAS", "A\r\n");
  files_.load_program("I", false);
  files_.save_program("ITOK");
  // In the first two rows currentLine is 5, past any line, and must not matter because the program
  // is empty or one empty line. In the third the empty line has a line after it, so it stays and X
  // and Y go in behind it.
  const struct {
    const char* before;  // the program's file, or none for an empty text
    std::uint16_t current;
    Lines expected;
  } cases[] = {
      {nullptr, 5, {"X", "Y"}},
      {"\r\n", 5, {"X", "Y"}},
      {"\r\nA\r\n", 0, {"", "X", "Y", "A"}},
  };
  for (const auto& c : cases) {
    // Text and tokenized files are inserted by different readers, so both must treat the empty
    // program alike.
    for (const char* name : {"I", "ITOK"}) {
      text_.new_program();
      if (c.before) {
        drive_.write("BEFORE.BAS", c.before);
        files_.load_program("BEFORE", false);
      }
      data().set(workspace::var::currentLine, c.current);
      EXPECT_EQ(files_.insert_program(name, false), workspace::message::kNoProblem);
      EXPECT_EQ(listing(), c.expected) << name << " into " << (c.before ? c.before : "nothing");
      EXPECT_EQ(data().get(workspace::var::lastLine), c.expected.size() - 1) << name;
    }
  }
}

TEST_F(SourceFiles, LoadEmptiesTheProgramAndTheMark) {
  drive_.write("P.BAS", kProgram);
  // The three variables get nonzero values first, so the zeros checked after the load show that
  // LOAD cleared them.
  data().set(workspace::var::markKind, std::uint8_t(1));
  data().set(workspace::var::markComplete, std::uint8_t(1));
  data().set(workspace::var::compileMode, std::uint8_t(5));
  files_.load_program("P", false);
  EXPECT_EQ(data().get(workspace::var::markKind), 0);
  EXPECT_EQ(data().get(workspace::var::markComplete), 0);
  EXPECT_EQ(data().get(workspace::var::compileMode), 0);
  EXPECT_EQ(data().get(workspace::var::lastLine), 3);
  // Unnumbered lines carry the internal numbers 1, 2, ... in text order.
  EXPECT_TRUE(text_.find_by_number({2, true}).exists);
}

TEST_F(SourceFiles, SaveMarkedLinesWritesThoseLinesNumberedAndKeepsTheName) {
  drive_.write("P.BAS", kProgram);
  files_.load_program("P", false);
  data().set(workspace::var::markStartLine, std::uint16_t(1));
  data().set(workspace::var::markEndLine, std::uint16_t(3));
  EXPECT_EQ(files_.save_marked_lines("PART"), workspace::message::kNoProblem);
  EXPECT_EQ(drive_.read("PART.BAS"), "PRINT I\r\n\r\n00020 NEXT\r\n");
  EXPECT_EQ(file_name(), "P.BAS");
  EXPECT_EQ(files_.save_marked_lines(""), workspace::message::kFilenameRequired);
}

TEST_F(SourceFiles, NameSetsTheFileNameWithoutTouchingTheDisk) {
  EXPECT_EQ(files_.set_file_name("NEWNAME"), workspace::message::kNoProblem);
  EXPECT_EQ(file_name(), "NEWNAME.BAS");
  EXPECT_FALSE(drive_.exists("NEWNAME.BAS"));
  EXPECT_EQ(files_.set_file_name(""), workspace::message::kFilenameRequired);
  // A name that is too long is refused with the library's text, and the name set before stays.
  EXPECT_EQ(files_.set_file_name(std::string(90, 'A')), workspace::message::kShowText);
  EXPECT_EQ(file_name(), "NEWNAME.BAS");
}

// Tokenized files that are not what SAVE writes: refused, with an empty program and the
// old name, so that a SAVE cannot write the empty program over them.
TEST_F(SourceFiles, DamagedTokenizedFilesAreRefused) {
  // The length byte counts the bytes after itself: two for the number, low byte first, one of
  // flags, two more and the X make 6. The s suffix, like the explicit lengths below, keeps the
  // zero bytes in the string.
  const std::string good = "\x06\x0A\x00\x00\x00\x00X"s;  // line 10: X
  // Each row breaks one rule of the format. For example, length 40h claims 64 bytes where 9
  // follow, and length 02h is below the 5 that the rest of a header needs. An end record may stand
  // only at the very end, so one with a line behind it is refused as well.
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"only the mark", "\xE4"},
      {"no end bytes", "\xE4" + good},
      {"a length past the end", "\xE4\x40\x0A\x00\x00\x00\x00X\x07\xFF\xFF"s},
      {"a zero length", "\xE4" + std::string("\x00\x0A\x00\x00\x00\x00", 6) + "\x07\xFF\xFF"},
      {"a length too short", "\xE4" + std::string("\x02\x0A\x00", 3) + "\x07\xFF\xFF"},
      {"an end record early", "\xE4" + std::string("\x07\xFF\xFF\x00\x00\x00\x80\x12", 8) + good + "\x07\xFF\xFF"},
      {"stray flags", "\xE4" + std::string("\x06\x0A\x00\x11\x00\x00X", 7) + "\x07\xFF\xFF"},
  };
  for (const auto& c : cases) {
    drive_.write("P.BAS", kProgram);
    files_.load_program("P", false);
    drive_.write("BAD.BAS", c.file);
    EXPECT_EQ(files_.load_program("BAD", false), workspace::message::kShowText) << c.name;
    EXPECT_EQ(shown_text(), "Damaged Program File Error") << c.name;
    // Unlike a missing file, a damaged one costs the program in memory: it is empty afterwards,
    // yet well formed.
    EXPECT_EQ(listing(), Lines{}) << c.name;
    EXPECT_TRUE(text_.is_well_formed()) << c.name;
    EXPECT_EQ(file_name(), "P.BAS") << c.name;
  }
  // INSERT reads record by record: a record cut short or too short for its header.
  for (const std::string& file : {"\xE4\x09\x0A\x00\x00\x00"s, "\xE4\x03\x0A\x00\x00"s}) {
    drive_.write("P.BAS", kProgram);
    files_.load_program("P", false);
    drive_.write("BAD.BAS", file);
    EXPECT_EQ(files_.insert_program("BAD", false), workspace::message::kShowText);
    EXPECT_EQ(shown_text(), "Damaged Program File Error");
    // The bad record is the first in the file, so nothing has been inserted and the program is
    // unchanged.
    EXPECT_EQ(listing(), kProgramListing);
  }
}

TEST_F(SourceFiles, ATokenizedFileTooLargeForTheMemoryIsRefused) {
  drive_.write("P.BAS", kProgram);
  files_.load_program("P", false);
  files_.save_program("TOK");
  // The size includes the mark, which is not kept in memory; hence the size - 1 in the limits
  // below.
  const std::size_t size = drive_.read("TOK.BAS").size();
  // TextEnd would be the area's start + (size - 1) + 4; it must stay below TextLimit.
  data().set(workspace::var::textLimit, std::uint16_t(workspace::var::programText + size - 1 + 7));
  EXPECT_EQ(files_.load_program("TOK", false), workspace::message::kShowText);
  EXPECT_EQ(shown_text(), "Memory Allocation Error");
  EXPECT_EQ(listing(), Lines{});
  // One byte more than the refused limit is enough. The two loads together pin the exact boundary,
  // so a change in the size check by a single byte fails one of them.
  data().set(workspace::var::textLimit, std::uint16_t(workspace::var::programText + size - 1 + 8));
  EXPECT_EQ(files_.load_program("TOK", false), workspace::message::kNoProblem);
  EXPECT_EQ(listing(), kProgramListing);
}

}  // namespace
}  // namespace torvik::program::testing
