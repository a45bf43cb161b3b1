#include "compiler/system_statements.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"
#include "compiler/testing/statement_test_program.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;
using testing::LineCompiler;

// A word as the byte tests write it: low byte first.
std::string word(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X %02X", value & 0xFF, value >> 8);
  return text;
}
std::string usr_slot(int digit, int byte = 0) { return word(std::uint16_t(code::UsrSlots + 6 * digit + byte)); }

// The inline code of the memory, port and machine-code forms (A% is at 05B4h).
TEST(SystemStatements, CompileToTheirInlineCode) {
  const std::pair<std::string, std::string> cases[] = {
      {"POKE 5,A%", "B8 05 00 93 A1 B4 05 1E 8E 1E 84 03 88 07 1F"},
      {"POKE WORD 5,A%", "B8 05 00 93 A1 B4 05 1E 8E 1E 84 03 89 07 1F"},
      {"POKE 1,2,&HB800", "B8 01 00 50 B8 02 00 93 B8 00 B8 5E 1E 8E D8 88 1C 1F"},
      {"POKE WORD 1,2,3", "B8 01 00 50 B8 02 00 93 B8 03 00 5E 1E 8E D8 89 1C 1F"},
      {"A%=PEEK(A%)", "A1 B4 05 96 1E 8E 1E 84 03 33 C0 8A 04 1F A3 B4 05"},
      {"A%=PEEK WORD(7)", "B8 07 00 96 1E 8E 1E 84 03 33 C0 8B 04 1F A3 B4 05"},
      {"A%=PEEKWORD(7,0)", "B8 07 00 93 B8 00 00 1E 8E D8 33 C0 8B 07 1F A3 B4 05"},
      {"A%=PEEK(7,A%)", "B8 07 00 93 A1 B4 05 1E 8E D8 33 C0 8A 07 1F A3 B4 05"},
      {"OUT 888,1", "B8 78 03 93 B8 01 00 8B D3 EE"},
      {"A%=INP(&H3DA)", "B8 DA 03 92 EC 2A E4 A3 B4 05"},
      {"WAIT 888,1", "B8 78 03 93 B8 01 00 53 50 B8 00 00 59 5B WaitPort"},
      {"WAIT 888,A%,3", "B8 78 03 93 A1 B4 05 53 50 B8 03 00 59 5B WaitPort"},
      {"DEF SEG", "8C 1E 84 03"},
      {"DEF SEG = &HB800", "B8 00 B8 A3 84 03"},
      {"DEF SEG A%", "A1 B4 05 A3 84 03"},
      {"CALL A%", "A1 B4 05 FF D0"},
      {"CALL 0,A%", "B8 00 00 A3 4D 02 A1 B4 05 A3 4F 02 FF 1E 4D 02"},
      {"CALL \"DIR\"", "BE 00 F0 AppendCode RunCommand"},
      {"MACHLG 205,33", "CD 21"},
      {"MACHLG &HB8,300,A%,-1", "B8 2C 01 B4 05 FF FF"},
      {"DIM B!(3):MACHLG 1,B!,2", "01 02"},
      {"DEF USR3 = 0",
       "B8 00 00 2D " + usr_slot(3, 3) + " 2E A3 " + usr_slot(3, 1) + " 2E C6 06 " + usr_slot(3) + " E9"},
      {"DEF USR9 A%, &H1234", "A1 B4 05 50 B8 34 12 2E A3 " + usr_slot(9, 3) + " 58 2E A3 " + usr_slot(9, 1) +
                                  " 2E C6 06 " + usr_slot(9) + " 9A"},
      {"A%=USR3(5)",
       "B8 05 00 E8 " + word(std::uint16_t(code::UsrSlots + 18 - (LineCompiler::kMainEntry + 12))) + " A3 B4 05"},
      {"USR 2(A%)", "A1 B4 05 E8 " + word(std::uint16_t(code::UsrSlots + 12 - (LineCompiler::kMainEntry + 12)))},
  };
  for (const auto& [text, expected] : cases) {
    LineCompiler compiler;
    const auto [actual, expected_bytes] = testing::compare_code(compiler, "A%=0", text, expected);
    EXPECT_CODE(actual, expected_bytes) << text;
  }
}

// MEM and the value functions: a segment register, a RuntimeState word, a run-time routine.
TEST(SystemFunctions, CompileToTheirValues) {
  const std::pair<std::string, std::string> cases[] = {
      {"A%=MEM C", "8C C8 A3 B4 05"},
      {"A%=MEM S", "8C D0 A3 B4 05"},
      {"A%=MEM E", "8C C0 A3 B4 05"},
      {"A%=MEM D", "8C D8 A3 B4 05"},
      {"A%=MEM I", "A1 EC 02 A3 B4 05"},
      {"A%=MEM BCD", "A1 E4 02 A3 B4 05"},
      {"A%=MEM STR", "A1 E6 02 A3 B4 05"},
      {"A%=MEM", "A1 F0 02 A3 B4 05"},
      {"DIM B%(2):A%=MEM ARR B%", "8C D8 A3 B4 05"},
      {"DIM B!(2),C#(40):A%=MEM ARR C#", "A1 E8 02 40 A3 B4 05"},
      {"A%=MEM C+1", "8C C8 40 A3 B4 05"},
      {"A%=VARSEG", "A1 EA 02 A3 B4 05"},
      {"A%=VARSEG(A%)", "B8 B4 05 VariableAddressLowData A1 EA 02 A3 B4 05"},
      {"DIM C!(1):A%=VARSEG(C!(1))", "B8 01 00 B1 02 D3 E0 BA 00 00 VariableAddressArray A1 EA 02 A3 B4 05"},
      {"A%=CARDTYPE", "A1 35 03 A3 B4 05"},
      {"A%=FRE(-2)", "B8 FE FF FreeSpace FloatToInteger A3 B4 05"},
      {"A%=TIMER", "Timer FloatToInteger A3 B4 05"},
      {"A!=TIMER", "Timer BF 00 00 StoreSingle"},
      {"DIM C#(40):A%=MEM ARR C#", "A1 E8 02 A3 B4 05"},
      {"A!=FRE(0)+A%", "B8 00 00 FreeSpace PushFloat A1 B4 05 IntegerToFloat FloatAdd BF 00 00 StoreSingle"},
  };
  for (const auto& [text, expected] : cases) {
    LineCompiler compiler;
    const auto [actual, expected_bytes] = testing::compare_code(compiler, "A%=0:A!=0", text, expected);
    EXPECT_CODE(actual, expected_bytes) << text;
  }
}

// SHELL, FILES and the clock setters call the run-time with the accumulator or the
// clock fields filled.
TEST(SystemStatements, DosStatementsFillWhatTheRunTimeReads) {
  const std::string hour = word(std::uint16_t(code::clockCx + 1)), minute = word(code::clockCx),
                    second = word(std::uint16_t(code::clockDx + 1)), day = word(code::clockDx);
  const std::pair<std::string, std::string> cases[] = {
      {"SHELL", "RunCommand"},
      {"SHELL \"DIR\"", "BE 00 F0 AppendCode RunCommand"},
      {"SHELL A$+\"X\"", "BE 00 00 AppendStringArea BE 00 F0 AppendCode RunCommand"},
      {"FILES", "BE " + word(code::dirCommand) + " AppendCode RunCommand"},
      {"FILES A$", "BE " + word(code::dirCommand) + " AppendCode BE 00 00 AppendStringArea RunCommand"},
      {"TIME$ = 9, 7, 3",
       "FetchTime B8 09 00 2E A2 " + hour + " B8 07 00 2E A2 " + minute + " B8 03 00 2E A2 " + second + " SetTime"},
      {"TIME$ = , A%", "FetchTime A1 B4 05 2E A2 " + minute + " SetTime"},
      {"DATE$ = 3, 5, 2026",
       "FetchDate B8 03 00 2E A2 " + second + " B8 05 00 2E A2 " + day + " B8 EA 07 2E A3 " + minute + " SetDate"},
      {"DATE$ = , , 1999", "FetchDate B8 CF 07 2E A3 " + minute + " SetDate"},
  };
  for (const auto& [text, expected] : cases) {
    LineCompiler compiler;
    const auto [actual, expected_bytes] = testing::compare_code(compiler, "A%=0:A$=A$", text, expected);
    EXPECT_CODE(actual, expected_bytes) << text;
  }
}

TEST(SystemStatements, ErrorsReportTheirMessages) {
  const std::pair<std::string, std::string> cases[] = {
      {"TIME$ = 1, 2, 3, 4", "Syntax"}, {"DATE$ 1, 2", "'=' Expected"}, {"POKE 1", "',' Expected"},
      {"OUT 1", "',' Expected"},        {"A%=PEEK 5", "'(' Expected"},  {"A%=PEEK WORDS(5)", "'(' Expected"},
      {"A%=MEM ARR Q!", "Variable"},    {"A%=USR(5)", "Syntax"},        {"DEF USRX = 5", "Syntax"},
      {"MACHLG \"A\"", "Syntax"},       {"A%=FRE", "'(' Expected"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

// A command processor for the tests: prints its command tail between < and >.
std::vector<std::uint8_t> tail_printer() {
  return {
      0xB2, '<',  0xB4, 0x02, 0xCD, 0x21,  // MOV DL,'<'; MOV AH,2; INT 21h
      0x8A, 0x0E, 0x80, 0x00,              // MOV CL,[0080h]
      0x32, 0xED,                          // XOR CH,CH
      0xBA, 0x81, 0x00,                    // MOV DX,0081h
      0xBB, 0x01, 0x00,                    // MOV BX,1
      0xB4, 0x40, 0xCD, 0x21,              // MOV AH,40h; INT 21h
      0xB2, '>',  0xB4, 0x02, 0xCD, 0x21,  // MOV DL,'>'; MOV AH,2; INT 21h
      0xB8, 0x00, 0x4C, 0xCD, 0x21,        // MOV AX,4C00h; INT 21h
  };
}

// Runs the program with tail_printer() as C:\COMMAND.COM (or with no such file): a first
// line points COMSPEC (the environment's first string) at drive C, wherever the PC's own
// command interpreter lives.
std::string run_with_command_processor(std::vector<std::string> lines, bool processor_present = true) {
  lines.insert(lines.begin(), "1 DEF SEG = PEEK WORD(&H2C, MEM C): POKE 8, ASC(\"C\"): DEF SEG");
  const testing::CompiledProgram compiled = testing::compile(lines);
  EXPECT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  runtime::ImageRunOptions options;
  if (processor_present) options.files.push_back({"COMMAND.COM", tail_printer()});
  runtime::ImageRun run(compiled.image(), options);
  EXPECT_TRUE(run.exited()) << run.result().message;
  return run.screen_line(0) + "|" + run.screen_line(1) + "|" + run.screen_line(2);
}

// SHELL runs COMSPEC's program with "/C command" (an empty tail for SHELL alone), FILES
// with "/C DIR pattern", and the program goes on after each.
TEST(SystemStatements, ShellRunsTheCommandProcessorAndGoesOn) {
  EXPECT_EQ(run_with_command_processor({"10 SHELL \"ECHO FROM SHELL\": PRINT \"AFTER\""}),
            "</C ECHO FROM SHELL>AFTER||");
  EXPECT_EQ(run_with_command_processor({"10 SHELL: FILES: FILES \"*.BAS\": PRINT LEN(A$)"}),
            "<></C DIR ></C DIR *.BAS> 0||");
  // A command longer than a DOS command tail holds is cut to 123 characters.
  EXPECT_EQ(run_with_command_processor({"10 A$ = STRING$(200, \"X\"): SHELL A$: PRINT", "20 PRINT \"AFTER\""}),
            "</C " + std::string(76, 'X') + "|" + std::string(47, 'X') + ">|AFTER");
}

// SHELL alone gives the PC's command interpreter's prompt; EXIT returns to the program.
TEST(SystemStatements, ShellAloneGivesAPromptUntilExit) {
  const testing::CompiledProgram compiled = testing::compile({"10 SHELL: PRINT \"BACK\""});
  ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  runtime::ImageRunOptions options;
  options.keys = "ECHO TYPED{Enter}EXIT{Enter}";
  runtime::ImageRun run(compiled.image(), options);
  ASSERT_TRUE(run.exited()) << run.result().message;
  const std::string screen = run.screen_text();
  EXPECT_NE(screen.find("C:\\>ECHO TYPED\nTYPED\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("C:\\>EXIT\nBACK"), std::string::npos) << screen;
}

// Without COMSPEC in the environment (here renamed by the program itself) or without the
// file it names, SHELL does nothing and the program goes on.
TEST(SystemStatements, ShellWithoutACommandProcessorGoesOn) {
  EXPECT_EQ(run_with_command_processor(
                {"10 E% = PEEK WORD(&H2C, MEM C): POKE 0, 88, E%: SHELL \"ECHO X\": PRINT \"ON\"; PEEK(0, E%)"}),
            "ON 88||");
  EXPECT_EQ(run_with_command_processor({"10 SHELL \"ECHO X\": PRINT \"ON\""}, false), "ON||");
}

// Setting the clock moves our PC's clock: TIME$, TIMER and DATE$ read it back.
TEST(SystemStatements, ClockSettersAndReadersAgree) {
  EXPECT_EQ(
      testing::compile_and_run({"10 TIME$ = 9, 7, 3: DATE$ = 3, 5, 2026: PRINT TIME$; FIX(TIMER); DATE$",
                                "20 TIME$ = 23, 59: PRINT LEFT$(TIME$, 5)", "30 TIME$ = 25: PRINT LEFT$(TIME$, 5)"}),
      "09:07:03 32823 03/05/26\n23:59\n23:59");
}

// Programs that write over the interrupt table, every port or call into nowhere take only
// our PC down (the run ends or runs out of time), never the host.
TEST(SystemStatements, HostileProgramsLeaveTheHostRunning) {
  const std::pair<std::string, bool> cases[] = {
      // text, whether the program still reaches its end
      {"10 DEF SEG = 0: FOR I% = 0 TO 1023: POKE I%, 255: NEXT: PRINT \"X\"", false},
      {"10 FOR P% = 0 TO 1023: X% = INP(P%): NEXT: PRINT \"X\"", true},
      {"10 FOR P% = 0 TO 1023: OUT P%, 0: NEXT: PRINT \"X\"", true},
      {"10 FOR I% = 0 TO 255: POKE WORD I% * 4, I%, 0: NEXT: CALL 0, &HF000: PRINT \"X\"", false},
  };
  for (const auto& [text, reaches_end] : cases) {
    const testing::CompiledProgram compiled = testing::compile({text});
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    runtime::ImageRunOptions options;
    options.limit = std::chrono::milliseconds(1000);
    runtime::ImageRun run(compiled.image(), options);
    EXPECT_EQ(run.exited() && run.screen_line(0) == "X", reaches_end) << text;
  }
}

}  // namespace
}  // namespace torvik::compiler
