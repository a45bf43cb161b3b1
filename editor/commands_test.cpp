// The command handlers over a scratch drive C, typed on the command line as a user would:
// the screen, the message area and the files they leave.
#include "editor/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/dos/testing/temp_folder.h"
#include "workspace/testing/workspace_run.h"

namespace torvik::editor {
namespace {

using workspace::testing::WorkspaceRun;

constexpr const char* kProgram = "10 PRINT \"HI\"\r\n20 GOTO 10\r\n";

class Commands : public ::testing::Test {
 protected:
  WorkspaceRun run(const std::string& keys, const std::vector<std::string>& args = {}) {
    return workspace::testing::run_workspace(keys, args, {.drive_c = drive_.path(), .printer = drive_ / "PRINTER.OUT"});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(drive_ / name); }

  // The message area's text, trailing blanks removed.
  static std::string message(const WorkspaceRun& run) {
    std::string text = run.rows[23].substr(0, std::min<std::size_t>(run.rows[23].size(), 57));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // The names DIR printed in a row, five fields of 16 columns.
  static std::set<std::string> names_in_row(const WorkspaceRun& run, int row) {
    std::set<std::string> names;
    for (std::size_t field = 0; field < run.rows[row].size(); field += 16) {
      std::string name = run.rows[row].substr(field, 16);
      name.erase(name.find_last_not_of(' ') + 1);
      names.insert(name);
    }
    return names;
  }

  pc::dos::TempFolder drive_;
};

TEST_F(Commands, DirListsNormalFilesMatchingThePattern) {
  for (const char* name : {"A.BAS", "B.BAS", "C.TXT"}) drive_.write(name, "x");
  drive_.make_folder("D.BAS");
  const WorkspaceRun matching = run("   dir  *.bas {Enter}");
  EXPECT_EQ(names_in_row(matching, 1), (std::set<std::string>{"A.BAS", "B.BAS"}));
  EXPECT_EQ(message(matching), "Press any key");
  const WorkspaceRun all = run(" DIR{Enter}");
  EXPECT_EQ(names_in_row(all, 1), (std::set<std::string>{"A.BAS", "B.BAS", "C.TXT"}));
  // The window closes at a key: the text area and the resting message come back.
  const WorkspaceRun closed = run(" DIR{Enter}x");
  EXPECT_EQ(closed.rows[2], "\u2550\u2550\u2550 Bottom of Program \u2550\u2550\u2550");
  EXPECT_EQ(message(closed), "Torvik-PC Ready");
}

TEST_F(Commands, DirPutsFiveNamesToARow) {
  for (const char* name : {"F1.X", "F2.X", "F3.X", "F4.X", "F5.X", "F6.X", "F7.X"}) drive_.write(name, "");
  const WorkspaceRun listed = run(" DIR *.X{Enter}");
  EXPECT_EQ(names_in_row(listed, 1).size(), 5u);
  EXPECT_EQ(names_in_row(listed, 2).size(), 2u);
  EXPECT_EQ(listed.attribute(1, 0), 0x6F);  // the information window's attribute
}

TEST_F(Commands, PathShowsTheDriveAndDirectory) {
  drive_.make_folder("SUB");
  const WorkspaceRun root = run(" path{Enter}");
  EXPECT_EQ(message(root), "C:\\");
  EXPECT_EQ(root.rows[22], "");
  EXPECT_EQ(message(run(" CHDIR SUB{Enter}PATH{Enter}")), "C:\\SUB");
}

TEST_F(Commands, DiskCommandsAndTheirRefusals) {
  drive_.write("OLD.TXT", "x");
  drive_.make_folder("EMPTY");
  const struct {
    const char* keys;
    const char* message;       // after the command
    const char* command_line;  // kept after a failure
  } cases[] = {
      {" KILL OLD.TXT{Enter}", "Torvik-PC Ready", ""},
      {" MKDIR NEWDIR{Enter}", "Torvik-PC Ready", ""},
      {" RMDIR EMPTY{Enter}", "Torvik-PC Ready", ""},
      {" KILL NOSUCH.TXT{Enter}", "File Not Found Error", "KILL NOSUCH.TXT"},
      {" CHDIR NOSUCH{Enter}", "Path Error", "CHDIR NOSUCH"},
      {" RMDIR NOSUCH{Enter}", "Path Error", "RMDIR NOSUCH"},
  };
  for (const auto& c : cases) {
    const WorkspaceRun done = run(c.keys);
    EXPECT_EQ(message(done), c.message) << c.keys;
    EXPECT_EQ(done.rows[22], c.command_line) << c.keys;
  }
  EXPECT_FALSE(exists("OLD.TXT"));
  EXPECT_TRUE(std::filesystem::is_directory(drive_ / "NEWDIR"));
  EXPECT_FALSE(exists("EMPTY"));
}

TEST_F(Commands, LoadSaveNameNewAndInsert) {
  drive_.write("PROG.BAS", kProgram);
  const WorkspaceRun loaded = run(" LOAD PROG{Enter}");
  EXPECT_EQ(loaded.rows[1], "00010 PRINT \"HI\"");
  EXPECT_EQ(loaded.rows[2], "00020 GOTO 10");
  EXPECT_EQ(loaded.rows[24], "PROG.BAS");
  // After a start-up whose file could not be read, the command line is as empty.
  for (const char* start_file : {"NOSUCH", "EMPTY"}) {
    drive_.write("EMPTY.BAS", "");
    EXPECT_EQ(run(" LOAD PROG{Enter}", {start_file}).rows[1], "00010 PRINT \"HI\"") << start_file;
  }

  run(" LOAD PROG{Enter}SAVE* COPY{Enter}");
  EXPECT_EQ(drive_.read("COPY.BAS"), "00010 PRINT \"HI\"\r\n00020 GOTO 10\r\n");
  const WorkspaceRun renamed = run(" LOAD PROG{Enter}NAME OTHER{Enter}");
  EXPECT_EQ(renamed.rows[24], "OTHER.BAS");
  EXPECT_FALSE(exists("OTHER.BAS"));

  const WorkspaceRun fresh = run(" LOAD PROG{Enter}NEW{Enter}");
  EXPECT_EQ(fresh.rows[1], "");
  EXPECT_EQ(fresh.rows[2], "\u2550\u2550\u2550 Bottom of Program \u2550\u2550\u2550");
  EXPECT_EQ(fresh.rows[24], "");

  // LOAD* drops blanks and comments while it tokenizes.
  drive_.write("REMS.BAS", "10 PRINT  1 : REM note\r\n");
  EXPECT_EQ(run(" LOAD* REMS{Enter}").rows[1], "00010 PRINT1:REM");

  // INSERT puts the file's lines after the current line, which stays the current one.
  const WorkspaceRun inserted = run(" LOAD PROG{Enter}INSERT PROG{Enter}");
  EXPECT_EQ(inserted.rows[2], "00010 PRINT \"HI\"");
  EXPECT_EQ(inserted.rows[3], "00020 GOTO 10");
  EXPECT_EQ(inserted.rows[4], "00020 GOTO 10");
  EXPECT_EQ(inserted.rows[23].substr(57), " 1  1 Replace");
  // Into the empty program, its one empty line, the lines come from the top.
  const WorkspaceRun into_empty = run(" INSERT PROG{Enter}");
  EXPECT_EQ(into_empty.rows[1], "00010 PRINT \"HI\"");
  EXPECT_EQ(into_empty.rows[2], "00020 GOTO 10");
  EXPECT_EQ(into_empty.rows[3], "\u2550\u2550\u2550 Bottom of Program \u2550\u2550\u2550");
}

TEST_F(Commands, FileCommandFailuresKeepTheCommand) {
  drive_.write("EMPTY.BAS", "");
  const struct {
    const char* keys;
    const char* message;
  } cases[] = {
      {" LOAD NOSUCH{Enter}", "File Not Found Error"},
      {" LOAD EMPTY{Enter}", "File empty, no effect"},
      {" LSAVE PART{Enter}", "No marked area"},
      {" SAVE{Enter}", "Filename required"},  // no name and no program file name
      {" RUN*{Enter}", "Filename required"},
  };
  for (const auto& c : cases) {
    const WorkspaceRun failed = run(c.keys);
    EXPECT_EQ(message(failed), c.message) << c.keys;
    std::string command = c.keys + 1;
    command.resize(command.size() - std::string_view("{Enter}").size());
    EXPECT_EQ(failed.rows[22], command) << c.keys;
  }
}

TEST_F(Commands, RenumberAndUnnumber) {
  drive_.write("PROG.BAS", kProgram);
  const WorkspaceRun renumbered = run(" LOAD PROG{Enter}RENUM 100{Enter}");
  EXPECT_EQ(renumbered.rows[1], "00100 PRINT \"HI\"");
  EXPECT_EQ(renumbered.rows[2], "00110 GOTO 100");
  const WorkspaceRun refused = run(" LOAD PROG{Enter}RENUM 10,20{Enter}");
  EXPECT_EQ(message(refused), "Illegal line number");
  EXPECT_EQ(refused.rows[1], "00010 PRINT \"HI\"");
  const WorkspaceRun unnumbered = run(" LOAD PROG{Enter}UNNUM{Enter}");
  EXPECT_EQ(unnumbered.rows[1], "00010 PRINT \"HI\"");
  EXPECT_EQ(unnumbered.rows[2], "GOTO 10");
  EXPECT_EQ(message(run(" LOAD PROG{Enter}LLIST X{Enter}")), "Illegal line number");
}

TEST_F(Commands, RunAndCompile) {
  drive_.write("P.BAS", "10 PRINT \"HI\"\r\n");
  drive_.write("BAD.BAS", "10 PRINT \"HI\"\r\n20 X = \r\n");
  // RUN: the program's output stays until a key; then the Editor is back as it was.
  const WorkspaceRun ran = run(" LOAD P{Enter}RUN{Enter}");
  EXPECT_EQ(ran.rows[0], "HI");
  const WorkspaceRun back = run(" LOAD P{Enter}RUN{Enter} ");
  EXPECT_EQ(back.rows[1], "00010 PRINT \"HI\"");
  EXPECT_EQ(message(back), "Torvik-PC Ready");
  // RUN* and RUN+ write files named after the program or after the name given.
  run(" LOAD P{Enter}RUN*{Enter}RUN+ CHAINED{Enter}");
  EXPECT_TRUE(exists("P.COM"));
  EXPECT_TRUE(exists("CHAINED.CHN"));
  EXPECT_FALSE(exists("P.CHN"));
  // COMPILE: the first error in the message area, the cursor on its line and column.
  const WorkspaceRun failed = run(" LOAD BAD{Enter}COMPILE{Enter}");
  EXPECT_EQ(message(failed), "Syntax Error in Stmt 01");
  // The error lies after the line's last character: the cursor stands just past "00020 X = ".
  EXPECT_EQ(failed.rows[23].substr(57), " 11  2 Replace");
}

// A program run from the Editor reaches the PC's command interpreter through SHELL and
// goes on.
TEST_F(Commands, RunReachesTheCommandInterpreterThroughShell) {
  drive_.write("P.BAS", "10 SHELL \"ECHO HI\": PRINT \"AFTER\"\r\n");
  const WorkspaceRun ran = run(" LOAD P{Enter}RUN{Enter}");
  EXPECT_EQ(ran.rows[0], "HI");
  EXPECT_EQ(ran.rows[1], "AFTER");
}

TEST_F(Commands, PrinterCommands) {
  drive_.write("PROG.BAS", kProgram);
  drive_.write("BAD.BAS", "10 PRINT \"HI\"\r\n20 X = \r\n");
  const WorkspaceRun listed = run(" LOAD PROG{Enter}LLIST +-10{Enter}");
  EXPECT_EQ(message(listed), "Torvik-PC Ready");
  EXPECT_EQ(listed.rows[1], "00010 PRINT \"HI\"");  // the screen is drawn again
  EXPECT_EQ(drive_.read("PRINTER.OUT"), " PRINT \"HI\"\r\n");
  std::filesystem::remove(drive_ / "PRINTER.OUT");
  // LCOMPILE lists every error on the printer and comes back to the Editor.
  const WorkspaceRun compiled = run(" LOAD BAD{Enter}LCOMPILE{Enter}");
  EXPECT_EQ(compiled.rows[2], "00020 X =");
  const std::string printed = drive_.read("PRINTER.OUT");
  EXPECT_NE(printed.find("Syntax Error in Stmt 1 ,Line 2"), std::string::npos) << printed;
}

TEST_F(Commands, WindowsAndLeaving) {
  const WorkspaceRun memory = run(" MEMORY{Enter}");
  EXPECT_EQ(memory.rows[6].substr(25), "00006  Text");  // the one empty line
  EXPECT_EQ(memory.rows[12].substr(25), "00000k BIN/String array size");
  EXPECT_EQ(memory.rows[13].substr(30), "k Available");
  EXPECT_EQ(memory.attribute(5, 24), 0x6F);
  EXPECT_EQ(memory.attribute(5, 23), 0x1F);
  const WorkspaceRun help = run(" HELP{Enter}");
  EXPECT_EQ(help.rows[1], "Brief Keyboard Commands Summary:");
  EXPECT_EQ(help.rows[3], "Alt-B   Block mark          Alt-I   Insert line");
  EXPECT_EQ(help.rows[16].substr(0, 9), "Torvik-PC");
  const WorkspaceRun quit = run(" QUIT{Enter}");
  EXPECT_EQ(quit.result.end, pc::Machine::RunEnd::kExited);
  EXPECT_EQ(quit.result.exit_code, 0);
  EXPECT_EQ(quit.bios_cursor_shape, 0x0707);  // not the start-up shape, as SYSTEM leaves it
}

}  // namespace
}  // namespace torvik::editor
