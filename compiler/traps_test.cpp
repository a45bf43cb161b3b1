// TRON and its forms, TROFF, and the handler forms of ON: their bytes, and programs run
// with keys typed at them.
#include "compiler/traps.h"

#include <gtest/gtest.h>

#include "compiler/testing/statement_test_program.h"

namespace torvik::compiler {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace code = runtime::code;

constexpr std::uint16_t kMain = 0x6137;  // MainEntry without DATA and literals

std::uint8_t lo(std::uint16_t value) { return std::uint8_t(value); }
std::uint8_t hi(std::uint16_t value) { return std::uint8_t(value >> 8); }

Bytes call_at(std::uint16_t at, std::uint16_t target) {
  const std::uint16_t displacement = std::uint16_t(target - (at + 3));
  return {0xE8, lo(displacement), hi(displacement)};
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// MOV DX,line; CALL routine at `at`.
Bytes trace_at(std::uint16_t at, std::uint16_t line, std::uint16_t routine) {
  return join({{0xBA, lo(line), hi(line)}, call_at(at + 3, routine)});
}

TEST(Traps, TraceCallsAndHandlerVectorsCompileToTheirInstructions) {
  struct {
    std::vector<std::string> program;
    Bytes code;
  } const cases[] = {
      // TRON: its own call, then one at the start of every following line.
      {{"10 TRON", "20 END"},
       join({trace_at(kMain, 10, code::BreakCheckPrinting), trace_at(kMain + 6, 20, code::BreakCheckPrinting),
             call_at(kMain + 12, code::EndStatement)})},
      {{"10 TRONB", "20 END"},
       join({trace_at(kMain, 10, code::BreakCheck), trace_at(kMain + 6, 20, code::BreakCheck),
             call_at(kMain + 12, code::EndStatement)})},
      {{"10 TRON S", "20 END"},
       join({trace_at(kMain, 10, code::BreakCheckStepping), trace_at(kMain + 6, 20, code::BreakCheckStepping),
             call_at(kMain + 12, code::EndStatement)})},
      // TRONX checks once; the next line has no call.
      {{"10 TRONX", "20 END"}, join({trace_at(kMain, 10, code::BreakCheck), call_at(kMain + 6, code::EndStatement)})},
      // TROFF's own line still starts with the call; the line after it not.
      {{"10 TRON", "20 TROFF", "30 END"},
       join({trace_at(kMain, 10, code::BreakCheckPrinting), trace_at(kMain + 6, 20, code::BreakCheckPrinting),
             call_at(kMain + 12, code::TraceOff), call_at(kMain + 15, code::EndStatement)})},
      // MOV AX,displacement to line 20 from the MOV's end; CALL LineAddress; MOV CS:[vector],AX.
      {{"10 ON ERROR GOSUB 20", "20 RETURN"},
       join({{0xB8, 7, 0},
             call_at(kMain + 3, code::LineAddress),
             {0x2E, 0xA3, lo(code::fileErrorHandler), hi(code::fileErrorHandler), 0xC3}})},
      {{"10 ON ERROR RETURN"},
       {0xB8, lo(code::BuiltinFileErrorHandler), hi(code::BuiltinFileErrorHandler), 0x2E, 0xA3,
        lo(code::fileErrorHandler), hi(code::fileErrorHandler)}},
      {{"10 ON COM ERROR GOSUB 20", "20 RETURN"},
       join({{0xB8, 7, 0},
             call_at(kMain + 3, code::LineAddress),
             {0x2E, 0xA3, lo(code::comErrorHandler), hi(code::comErrorHandler), 0xC3}})},
      {{"10 INKEY$(1)"}, {0xB8, 1, 0, 0x2E, 0xA3, lo(code::keyDispatchSwitch), hi(code::keyDispatchSwitch)}},
      // BX = key number, AX = 0: the trap removed.
      {{"10 ON INKEY$(3) RETURN"}, join({{0xB8, 3, 0, 0x93, 0xB8, 0, 0}, call_at(kMain + 7, code::SetKeyHandler)})},
      // The trap piece after the statement: registers kept around CALL line 20, key 0.
      {{"10 ON INKEY$(2) GOSUB 20", "20 RETURN"},
       join({{0xB8, 2, 0, 0x93, 0xB8, lo(kMain + 12), hi(kMain + 12)},
             call_at(kMain + 7, code::SetKeyHandler),
             {0xEB, 18,   0x53, 0x51, 0x52, 0x56, 0x57, 0x55, 0xE8, 9,   0,
              0x5D, 0x5F, 0x5E, 0x5A, 0x59, 0x5B, 0xB0, 0x00, 0xC3, 0xC3}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.front());
    const testing::CompiledProgram compiled = testing::compile(c.program);
    ASSERT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
    EXPECT_EQ(compiled.code(), c.code);
  }
}

// The program compiled and run with `keys` typed at it; its screen, or "no end" when it
// did not end.
std::string run_with_keys(const std::vector<std::string>& lines, const std::string& keys) {
  const testing::CompiledProgram compiled = testing::compile(lines);
  EXPECT_EQ(compiled.outcome, CompileOutcome::kDone) << compiled.screen();
  runtime::ImageRunOptions options;
  options.keys = keys;
  runtime::ImageRun run(compiled.image(), options);
  if (!run.exited()) return "no end";
  std::string screen = run.screen_text();
  while (!screen.empty() && screen.back() == '\n') screen.pop_back();
  return screen;
}

TEST(Traps, TracingBreakAndTrapsRun) {
  struct {
    const char* what;
    std::vector<std::string> program;
    std::string keys;
    std::string screen;
  } const cases[] = {
      {"TRON prints each line until TROFF",
       {"10 TRON", "20 PRINT \"A\"", "30 TROFF", "40 PRINT \"B\""},
       "",
       " 00010 00020A\n 00030B"},
      {"tracing follows the text, not the run",
       {"10 GOSUB 100", "20 PRINT \"X\"", "30 END", "100 TRON", "110 RETURN"},
       "",
       " 00100 00110X"},
      {"Ctrl-C under TRON B is Break in the line", {"10 TRONB", "20 GOTO 20"}, "{Ctrl-C}", "\nBreak in 00020"},
      {"Ctrl-S waits; the key after it decides", {"10 TRONB", "20 GOTO 20"}, "{Ctrl-S}x{Ctrl-C}", "\nBreak in 00020"},
      {"Ctrl-S holds the program until a key",
       {"10 TRONB", "20 I% = I% + 1: IF I% < 5000 THEN 20", "30 PRINT I%"},
       "{Ctrl-S}",
       "no end"},
      {"the key after Ctrl-S lets it go on",
       {"10 TRONB", "20 I% = I% + 1: IF I% < 5000 THEN 20", "30 PRINT I%"},
       "{Ctrl-S}x",
       " 5000"},
      {"Ctrl-C while stepping", {"10 TRONS", "20 PRINT 1"}, "{Ctrl-C}", "\nBreak in 00010"},
      {"a plain key is dropped", {"10 TRONB", "20 GOTO 20"}, "ab{Ctrl-C}", "\nBreak in 00020"},
      {"TRON S waits for a key at every line", {"10 TRONS", "20 PRINT 1", "30 PRINT 2"}, "abc", " 1\n 2"},
      {"TRON S with a key too few", {"10 TRONS", "20 PRINT 1", "30 PRINT 2"}, "ab", "no end"},
      // The counting loop polls until Ctrl-Z arrives; then each line waits for a key (a,
      // b), and the second Ctrl-Z ends the stepping.
      {"Ctrl-Z switches stepping on and off",
       {"10 TRONB", "20 I% = I% + 1: IF I% < 5000 THEN 20", "30 PRINT I%"},
       "{Ctrl-Z}ab{Ctrl-Z}",
       " 5000"},
      {"stepping from Ctrl-Z waits",
       {"10 TRONB", "20 I% = I% + 1: IF I% < 5000 THEN 20", "30 PRINT I%"},
       "{Ctrl-Z}ab",
       "no end"},
      {"Ctrl-Z starts stepping under TRON B", {"10 TRONB", "20 GOTO 20"}, "{Ctrl-Z}{Ctrl-C}", "\nBreak in 00020"},
      {"without TRON, Ctrl-C does not break",
       {"10 A$ = INKEY$: IF A$ <> \"Q\" THEN 10", "20 PRINT \"end\""},
       "{Ctrl-C}Q",
       "end"},
      // RUN 1 with file 1 not open fails through the file-error handler.
      {"ON ERROR GOSUB takes the file error",
       {"10 ON ERROR GOSUB 100", "20 RUN 1", "100 PRINT \"handled\": END"},
       "",
       "handled"},
      {"ON ERROR RETURN puts the message back",
       {"10 ON ERROR GOSUB 100", "15 ON ERROR RETURN", "20 RUN 1", "100 PRINT \"handled\"", "110 RETURN"},
       "c",
       "Disk Error in File #001\n(C)ontinue or (S)top?"},
      {"a key trap runs its line and the read goes on",
       {"10 INKEY$(1): ON INKEY$(1) GOSUB 100", "20 A$ = INKEY$: IF A$ <> \"X\" THEN 20", "30 PRINT \"done\"", "40 END",
        "100 PRINT \"trap\"", "110 RETURN"},
       "{F1}{F1}X",
       "trap\ntrap\ndone"},
      {"a key trap under TRON B",
       {"10 INKEY$(1): ON INKEY$(1) GOSUB 100: TRONB", "20 GOTO 20", "100 PRINT \"trap\": STOP"},
       "{F1}",
       "trap\n\nBreak in 00100"},
      {"INKEY$ is empty after a trap",
       {"10 INKEY$(1): ON INKEY$(1) GOSUB 100", "20 A$ = INKEY$: IF A$ = \"\" THEN 20", "30 PRINT ASC(A$)", "40 END",
        "100 RETURN"},
       "{F1}x",
       " 120"},
      {"INKEY$ gives 0 and the scan code without a trap",
       {"10 A$ = INKEY$: IF A$ = \"\" THEN 10", "20 PRINT LEN(A$); ASC(A$)"},
       "{F1}",
       " 2  0"},
      {"ON INKEY$ RETURN removes the trap",
       {"10 INKEY$(1): ON INKEY$(1) GOSUB 100: ON INKEY$(1) RETURN", "20 A$ = INKEY$: IF A$ <> \"X\" THEN 20",
        "30 PRINT \"done\"", "40 END", "100 PRINT \"trap\"", "110 RETURN"},
       "{F1}X",
       "done"},
      {"traps stay off until INKEY$(n)",
       {"10 ON INKEY$(1) GOSUB 100", "20 A$ = INKEY$: IF A$ <> \"X\" THEN 20", "30 PRINT \"done\"", "40 END",
        "100 PRINT \"trap\"", "110 RETURN"},
       "{F1}X",
       "done"},
      // The trap returns the key 0 to the wait, which ignores it.
      {"a trap while the error prompt waits",
       {"10 INKEY$(1): ON INKEY$(1) GOSUB 100", "20 RUN 1", "100 PRINT \"trap\"", "110 RETURN"},
       "{F1}c",
       "Disk Error in File #001\n(C)ontinue or (S)top?\ntrap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run_with_keys(c.program, c.keys), c.screen);
  }
}

TEST(Traps, ErrorsOfTrapStatements) {
  struct {
    const char* line;
    CompileError error;
  } const cases[] = {
      {"10 TRON Q", {Message::kSyntax}},
      {"10 TRONBX", {Message::kExpected, ':'}},
      {"10 ON ERROR GOTO 10", {Message::kSyntax}},
      {"10 ON ERROR", {Message::kSyntax}},
      {"10 ON ERROR GOSUB 99", {Message::kLineNumber}},
      {"10 ON COM GOSUB 10", {Message::kSyntax}},
      {"10 ON INKEY$(1) GOTO 10", {Message::kSyntax}},
      {"10 ON INKEY$ GOSUB 10", {Message::kExpected, '('}},
      {"10 ON INKEY$(1) GOSUB", {Message::kSyntax}},
      {"10 ON INKEY$(1) GOSUB 99", {Message::kLineNumber}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const testing::CompiledProgram compiled = testing::compile({c.line}, mode::kListErrors);
    EXPECT_EQ(compiled.outcome, CompileOutcome::kErrors);
    EXPECT_NE(compiled.screen().find(message_text(c.error)), std::string::npos) << compiled.screen();
  }
}

}  // namespace
}  // namespace torvik::compiler
