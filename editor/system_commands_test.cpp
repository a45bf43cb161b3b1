// CONFIG and CSAVE typed on the command line as a user would: the configuration screen's
// questions and answers, each option taking effect in the programs loaded, compiled and
// run afterwards, and CSAVE's refusals. (A written copy is started in app/'s tests.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/testing/temp_folder.h"
#include "runtime/runtime_symbols.h"
#include "workspace/testing/workspace_run.h"

namespace torvik::editor {
namespace {

using workspace::testing::WorkspaceRun;
namespace code = runtime::code;

// The questions in the screen's order; these are answered with a line, the others with
// one key.
constexpr int kFileBuffers = 0, kArrayBase = 1, kFileType = 7, kFirstColour = 12;
bool line_question(std::size_t index) {
  return index == kFileBuffers || index == kArrayBase || index == kFileType || index >= kFirstColour;
}

// CONFIG with these answers in order ("" keeps the value); Ctrl-C after them when fewer
// than all 23 are given and `end` is set.
std::string config(const std::vector<std::string>& answers, bool end = true) {
  std::string keys = "CONFIG{Enter}";
  for (std::size_t i = 0; i < answers.size(); ++i)
    keys += line_question(i) ? answers[i] + "{Enter}" : (answers[i].empty() ? "{Enter}" : answers[i]);
  if (end && answers.size() < 23) keys += "{Ctrl-C}";
  return keys;
}

// The answer at `index`, all before it kept.
std::vector<std::string> answer(std::size_t index, const std::string& text) {
  std::vector<std::string> answers(index + 1);
  answers[index] = text;
  return answers;
}

class SystemCommands : public ::testing::Test {
 protected:
  // The script after the sign-on, with PROG.BAS loaded when it is given.
  WorkspaceRun run(const std::string& keys, const std::string& program = "") {
    std::vector<std::string> args;
    if (!program.empty()) {
      drive_.write("PROG.BAS", program);
      args.push_back("PROG");
    }
    return workspace::testing::run_workspace(" " + keys, args, {.drive_c = drive_.path()});
  }
  static std::string message(const WorkspaceRun& run) {
    std::string text = run.rows[23].substr(0, std::min<std::size_t>(run.rows[23].size(), 57));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // The first row that shows `text`, or -1.
  static int row_with(const WorkspaceRun& run, const std::string& text) {
    for (int row = 0; row < 25; ++row)
      if (run.rows[row].find(text) != std::string::npos) return row;
    return -1;
  }

  pc::dos::TempFolder drive_;
};

TEST_F(SystemCommands, TheScreenAsksEachKindOfQuestion) {
  const WorkspaceRun screen = run(config(std::vector<std::string>(11), false));
  EXPECT_EQ(screen.rows[1], "         CONFIGURE:");
  EXPECT_EQ(screen.rows[3], "Maximum File Buffers Open 0-99  0004  00004 ?");
  EXPECT_EQ(screen.rows[4], "Array base      0000  00000 ?");
  EXPECT_EQ(screen.rows[5], "Default variable type:          I           ?");
  EXPECT_EQ(screen.rows[9], "Optimize expr. as integer       Y           ?");
  EXPECT_EQ(screen.rows[10], "");
  EXPECT_EQ(screen.rows[11], "Default BASIC file type         BAS         ?");
  EXPECT_EQ(screen.rows[14], "LOCATE order is X,Y             Y           ?");
  EXPECT_EQ(screen.rows[15], "LOCATE start is 0,0             Y           ?");
  // The heading with the intensity bit of the information window's attribute toggled.
  EXPECT_EQ(screen.attribute(1, 9), 0x67);
  EXPECT_EQ(screen.attribute(3, 0), 0x6F);
  const WorkspaceRun colours = run(config(std::vector<std::string>(13), false));
  EXPECT_EQ(colours.rows[16], "");
  EXPECT_EQ(colours.rows[17], "Top Menu Line color             004F  00079 ?");
  EXPECT_EQ(colours.rows[18], "Selected Menu Bar backgound     0020  00032 ?");
}

TEST_F(SystemCommands, AnswersOutOfRangeAskAgain) {
  const WorkspaceRun buffers = run("CONFIG{Enter}100{Enter}99{Enter}2{Enter}1{Enter}Qs");
  EXPECT_EQ(buffers.rows[3], "Maximum File Buffers Open 0-99  0004  00004 ? 100");
  EXPECT_EQ(buffers.rows[4], "Maximum File Buffers Open 0-99  0004  00004 ? 99");
  EXPECT_EQ(buffers.rows[5], "Array base      0000  00000 ? 2");
  EXPECT_EQ(buffers.rows[6], "Array base      0000  00000 ? 1");
  EXPECT_EQ(buffers.rows[7], "Default variable type:          I           ? Q");
  EXPECT_EQ(buffers.rows[8], "Default variable type:          I           ? S");
  EXPECT_EQ(buffers.rows[9].substr(0, 17), "Test array bounds");
  const WorkspaceRun file_type = run(config({"", "", "", "", "", "", "", "b.x", "bas"}, false));
  EXPECT_EQ(file_type.rows[11], "Default BASIC file type         BAS         ? b.x");
  EXPECT_EQ(file_type.rows[12], "Default BASIC file type         BAS         ? bas");
}

// What an answer stored shows when CONFIG is opened again: the value after the question.
TEST_F(SystemCommands, AnswersAreKeptAsTheScreenStoresThem) {
  struct Case {
    std::vector<std::string> answers;
    std::size_t shown_index;  // the question whose line shows the value
    int row;
    std::string line;
  };
  const std::vector<Case> cases = {
      {answer(kFileBuffers, "99"), 0, 3, "Maximum File Buffers Open 0-99  0063  00099 ?"},
      {answer(kFileBuffers, "&H0A"), 0, 3, "Maximum File Buffers Open 0-99  000A  00010 ?"},
      {answer(kFileBuffers, "255"), 0, 3, "Maximum File Buffers Open 0-99  0004  00004 ?"},
      {answer(kFileBuffers, "no number"), 0, 3, "Maximum File Buffers Open 0-99  0000  00000 ?"},
      {answer(2, "d"), 2, 5, "Default variable type:          D           ?"},
      {answer(kFileType, "bas"), kFileType, 11, "Default BASIC file type         bas         ?"},
      {answer(kFileType, "B"), kFileType, 11, "Default BASIC file type         B           ?"},
      {answer(kFirstColour, "255"), kFirstColour, 17, "Top Menu Line color             004F  00079 ?"},
      {answer(kFirstColour, "256"), kFirstColour, 17, "Top Menu Line color             0000  00000 ?"},
      // Ctrl-C keeps the answers before it: here the first, not the one it interrupts.
      {{"7", "1{Ctrl-C}"}, 1, 4, "Array base      0000  00000 ?"},
  };
  for (const Case& c : cases) {
    const WorkspaceRun shown = run(config(c.answers) + config(std::vector<std::string>(c.shown_index + 1), false));
    EXPECT_EQ(shown.rows[c.row], c.line) << config(c.answers);
  }
  const WorkspaceRun kept = run(config({"7", "1{Ctrl-C}"}) + config({}, false));
  EXPECT_EQ(kept.rows[3], "Maximum File Buffers Open 0-99  0007  00007 ?");
}

// Programs loaded, compiled and run after an answer: what they do, and what the answer
// kept (the defaults).
TEST_F(SystemCommands, EachOptionTakesEffectAtOnce) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    std::string program;
    std::string keys;
    std::string with_answer;  // a row shows it
    std::string by_default;
  };
  const std::vector<Case> cases = {
      {"Convert to Upper Case", answer(4, "Y"), "10 x%=7: print x%;\"!\"\r\n", "LOAD PROG{Enter}RUN{Enter}", " 7 !",
       "Syntax Error in Stmt 02"},
      {"Convert to Upper Case at the ready prompt", answer(4, "Y"), "", "COMMAND{Enter}print 40+2{Enter}", " 42",
       "Syntax Error in Stmt 1"},
      {"Convert to Upper Case lists keywords", answer(4, "Y"), "", "{Esc}10 print a{Down}", "00010 PRINT A",
       "00010 print a"},
      {"Test array bounds", answer(3, "Y"), "10 DIM A%(10)\r\n20 A%(11)=1\r\n30 PRINT \"DONE\"\r\n", "RUN{Enter}",
       "Array bounds error", "DONE"},
      // Subscript 0 is out of bounds only with array base 1.
      {"Array base",
       {"", "1", "", "Y"},
       "10 DIM A%(3)\r\n20 A%(0)=9: PRINT \"ok!\"\r\n",
       "RUN{Enter}",
       "Array bounds error",
       "ok!"},
      {"Default variable type", answer(2, "S"), "10 A=1.5\r\n20 PRINT A*2;\"!\"\r\n", "RUN{Enter}", " 3 !", " 2 !"},
      {"Optimize expr. as integer", answer(6, "N"), "10 PRINT 7/2;\"!\"\r\n", "RUN{Enter}", " 3.5 !", " 3 !"},
      {"Spaces between keywords", answer(5, "Y"), "10 X=7: PRINTX;\"!\"\r\n", "LOAD PROG{Enter}RUN{Enter}",
       "Syntax Error in Stmt 02", " 7 !"},
      {"Default BASIC file type", answer(kFileType, "TXT"), "10 REM\r\n", "SAVE+ OUT{Enter}DIR{Enter}", "OUT.TXT",
       "OUT.BAS"},
  };
  for (const Case& c : cases) {
    const WorkspaceRun with = run(config(c.answers) + c.keys, c.program);
    EXPECT_GE(row_with(with, c.with_answer), 0) << c.what;
    EXPECT_LT(row_with(with, c.by_default), 0) << c.what;
    const WorkspaceRun without = run(c.keys, c.program);
    EXPECT_GE(row_with(without, c.by_default), 0) << c.what;
  }
}

// LOCATE itself is compiled by PRINT @ so far: its position goes through the library's
// LOCATE entry, whose origin the answer sets in the library copy every program carries.
TEST_F(SystemCommands, LocateStartingAtOneIsCarriedByTheCompiledProgram) {
  const std::string program = "10 PRINT @(1,1);\"X\";\r\n20 PRINT @(3,5);\"Y\";\r\n";
  const WorkspaceRun from_one = run(config(answer(11, "N")) + "RUN{Enter}", program);
  EXPECT_EQ(from_one.rows[0], "X");
  EXPECT_EQ(from_one.rows[2], "    Y");
  const WorkspaceRun from_zero = run("RUN{Enter}", program);
  EXPECT_EQ(from_zero.rows[1], " X");
  EXPECT_EQ(from_zero.rows[3], "     Y");

  // The program written by RUN* holds the run-time's options as they were answered, or
  // the defaults: DEC BX and DEC AX before LOCATE and SCREEN, INC AX in CSRLIN, or NOPs.
  struct Image {
    std::string keys;
    std::vector<std::uint8_t> origin;  // LOCATE's two bytes, SCREEN's two, CSRLIN's one
    std::uint8_t direct_graphics, console_options, file_buffers;
  };
  const std::vector<Image> images = {
      {config({"12", "", "", "", "", "", "", "", "N", "N", "", "N"}), {0x4B, 0x48, 0x4B, 0x48, 0x40}, 0, 0, 12},
      {"", {0x90, 0x90, 0x90, 0x90, 0x90}, 1, 1, 4},
  };
  for (const Image& expected : images) {
    std::filesystem::remove(drive_ / "PROG.COM");
    run(expected.keys + "RUN*{Enter}", program);
    const std::string image = drive_.read("PROG.COM");
    ASSERT_GT(image.size(), std::size_t(code::ScreenFunctionOrigin - 0x100 + 2)) << expected.keys;
    auto byte = [&](std::uint16_t offset) { return std::uint8_t(image[offset - 0x100]); };
    EXPECT_EQ(std::vector<std::uint8_t>({byte(code::LocateOrigin), byte(code::LocateOrigin + 1),
                                         byte(code::ScreenFunctionOrigin), byte(code::ScreenFunctionOrigin + 1),
                                         byte(code::CsrlinOrigin)}),
              expected.origin)
        << expected.keys;
    EXPECT_EQ(byte(code::directGraphics), expected.direct_graphics) << expected.keys;
    EXPECT_EQ(byte(code::consoleOptionsDefault), expected.console_options) << expected.keys;
    EXPECT_EQ(byte(code::fileBufferCount), expected.file_buffers) << expected.keys;
  }
}

TEST_F(SystemCommands, TheColourSetChangesAtOnce) {
  const WorkspaceRun coloured = run(config({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "&H2E"}));
  EXPECT_EQ(coloured.attribute(2, 0), 0x2E);  // the text area
  EXPECT_EQ(coloured.attribute(0, 0), 0x4F);  // the menu bar as it was
  EXPECT_EQ(message(coloured), "Torvik-PC Ready");
}

TEST_F(SystemCommands, CsaveRefusals) {
  EXPECT_EQ(message(run("CSAVE{Enter}")), "Filename required");
  EXPECT_EQ(message(run("CSAVE NOSUCH\\SYS{Enter}")), "Path Error");
  EXPECT_FALSE(std::filesystem::exists(drive_ / "SYS.COM"));
}

}  // namespace
}  // namespace torvik::editor
