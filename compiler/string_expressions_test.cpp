// String expressions, comparisons, stores and the string statements: their bytes, their
// errors, and what compiled programs do with them.
#include "compiler/string_expressions.h"

#include <gtest/gtest.h>

#include "compiler/testing/expected_code.h"
#include "compiler/testing/line_compiler.h"
#include "compiler/testing/statement_test_program.h"

namespace torvik::compiler {
namespace {

using testing::compare_code;
using testing::compile_and_run;
using testing::LineCompiler;

struct BytesCase {
  std::string setup;
  std::string text;
  std::string code;  // expected_code's form
};

// With A$ at 0000h and B$ at 0100h of the StringArea, A% at 05B4h.
TEST(StringCode, StatementsCompileToAppendsAndAStoreWithTheSlotLength) {
  const BytesCase cases[] = {
      {"A$=A$:B$=B$", "A$=B$", "BE 00 01 AppendStringArea BF 00 00 B1 FF StoreString"},
      {"A$=A$:B$=B$", "LET A$=A$+B$", "BE 00 00 AppendStringArea BE 00 01 AppendStringArea BF 00 00 B1 FF StoreString"},
      // A slot of 11 bytes holds 10 characters.
      {"DIM 10 C$", "C$=C$", "BE 00 00 AppendStringArea BF 00 00 B1 0A StoreString"},
      {"DEF LEN=20:A$=A$", "A$=CHR$(65)", "B8 41 00 CharacterString AppendData BF 00 00 B1 14 StoreString"},
      // An element: its offset pushed, the expression, POP DI, the paragraph and its length.
      {"DIM 5 E$(3):A$=A$", "E$(2)=A$",
       "B8 02 00 BB 06 00 F7 E3 50 BE 00 00 AppendStringArea 5F BA 00 00 B1 05 StoreStringElement"},
      {"DIM E$(3):A$=A$", "A$=E$(1)+E$(2)",
       "B8 01 00 B1 08 D3 E0 BA 00 00 96 AppendArrayArea B8 02 00 B1 08 D3 E0 BA 00 00 96 AppendArrayArea "
       "BF 00 00 B1 FF StoreString"},
      {"A$=A$:A%=0", "A$=LEFT$(A$,A%)",
       "BE 00 00 56 A1 B4 05 5E 50 CopyStringAreaToSecond 58 AppendLeft BF 00 00 B1 FF StoreString"},
      {"A$=A$:A%=0", "A$=MID$(A$,A%)",
       "BE 00 00 56 A1 B4 05 93 B8 FF 00 5E 50 53 CopyStringAreaToSecond 5B 58 AppendMid BF 00 00 B1 FF StoreString"},
      {"A$=A$", "A$=PATH$(0)+COMMAND$+UCASE$(A$)",
       "B8 00 00 PathString AppendData AppendCommandTail BE 00 00 CopyStringAreaToSecond AppendUpperCase "
       "BF 00 00 B1 FF StoreString"},
      // PATH$ appends like any other term; TIME$ and DATE$ answer in the second buffer.
      {"A$=A$", "A$=A$+PATH$(3)+TIME$+DATE$",
       "BE 00 00 AppendStringArea B8 03 00 PathString AppendData TimeString AppendData DateString AppendData "
       "BF 00 00 B1 FF StoreString"},
      // STR$ and MKB$ take a floating argument, the others an integer one.
      {"A$=A$", "A$=STR$(2)+HEX$(2)+INKEY$",
       "B8 02 00 IntegerToFloat StringOfNumber AppendData B8 02 00 HexString AppendData InkeyString AppendData "
       "BF 00 00 B1 FF StoreString"},
      {"A$=A$", "A$=SPACE$(3)", "B8 03 00 93 B0 20 AppendRepeated BF 00 00 B1 FF StoreString"},
      {"A$=A$", "A$=STRING$(3,A$)",
       "B8 03 00 50 BE 00 00 CopyStringAreaToSecond StringAscii 5B AppendRepeated BF 00 00 B1 FF StoreString"},
      // Comparisons: DI (CX) left, SI (DX) right, BL = 2 x (3 x left + right).
      {"A$=A$:B$=B$:A%=0", "A%=A$<B$", "BE 00 00 56 BE 00 01 5F B3 08 StringLess A3 B4 05"},
      {"A$=A$:DIM E$(3):A%=0", "A%=E$(1)>=A$",
       "B8 01 00 B1 08 D3 E0 BA 00 00 96 56 52 BE 00 00 59 5F B3 0E StringGreaterEqual A3 B4 05"},
      {"A$=A$:A%=0", "A%=LEN(A$)", "BE 00 00 CopyStringAreaToSecond StringLength A3 B4 05"},
      {"A$=A$:B$=B$:A%=0", "A%=INSTR(2,A$,B$)",
       "B8 02 00 50 BE 00 00 CopyStringAreaToAccumulator 56 BE 00 01 CopyStringAreaToSecond 5F 58 InString A3 B4 05"},
      {"A$=A$:A%=0", "MID$(A$,2)=A$",
       "B8 00 00 50 B8 02 00 50 B8 FF 00 50 BE 00 00 AppendStringArea 59 58 5F AssignPart"},
      {"A$=A$:A%=0", "PSTR$(A%)=A$", "B8 B4 05 BE 00 00 96 89 04"},
  };
  for (const BytesCase& test : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = compare_code(compiler, test.setup, test.text, test.code);
    EXPECT_CODE(actual, expected) << test.text;
  }
}

// Literals (from LineCompiler::kLiterals, F000h): a comparison copies them into the data
// segment, the right one into the second buffer, then the left one into the accumulator.
TEST(StringCode, ComparisonsCopyTheirLiteralsAndGiveTheIfItsTest) {
  const BytesCase cases[] = {
      {"A$=A$", "IF A$=\"X\" THEN A$=A$",
       // (the JMP is patched at the next line)
       "BE 00 00 56 BE 00 F0 CopyCodeToSecond 5F B3 06 StringEqual 0B C0 75 03 E9 00 00 "
       "BE 00 00 AppendStringArea BF 00 00 B1 FF StoreString"},
      {"A$=A$:A%=0", "A%=\"X\"<>A$",
       "BE 00 00 56 BE 00 F0 CopyCodeToAccumulator 5E BF 09 00 B3 02 StringNotEqual A3 B4 05"},
      {"A$=A$:A!=0", "A!=\"X\"<\"Y\"",
       "BE 02 F0 CopyCodeToSecond 56 BE 00 F0 CopyCodeToAccumulator 5E BF 09 00 B3 00 StringLess IntegerToFloat "
       "BF 00 00 StoreSingle"},
      {"A$=A$:A%=0", "A%=A$>>CHR$(A%)", "BE 00 00 56 A1 B4 05 CharacterString 5F B3 06 StringGreater A3 B4 05"},
      {"A%=0", "A%=INKEY$=\"\"", "InkeyString 56 BE 00 F0 CopyCodeToSecond 5F B3 00 StringEqual A3 B4 05"},
      // A left result in the second buffer moves to the accumulator, out of the right one's way.
      {"A%=0", "A%=ERRMSG$(A%)=\"x\"",
       "A1 B4 05 ComposeFileErrorMessage AppendData BE 09 00 56 BE 00 F0 CopyCodeToSecond 5F B3 00 StringEqual "
       "A3 B4 05"},
      {"A$=A$", "PRINT \"A\"+A$;\"B\"",
       "BE 00 F0 AppendCode BE 00 00 AppendStringArea PrintAccumulator BE 02 F0 PrintCodeCountedString NewLine"},
      {"A$=A$", "PRINT A$=\"\"", "BE 00 00 56 BE 00 F0 CopyCodeToSecond 5F B3 06 StringEqual PrintInteger NewLine"},
      // A string function and its parameter: the argument as DX:SI, stored cut to the slot.
      {"X$=X$", "DEF FN T$(X$)=X$+\"!\"",
       "E9 15 00 BF 00 00 B1 FF StoreFarString BE 00 00 AppendStringArea BE 00 F0 AppendCode C3"},
      // CALL the entry (17 bytes after MainEntry); a result left unused is emptied.
      {"X$=X$:DEF FN T$(X$)=X$", "FN T$(\"AB\")", "BE 00 F0 8C CA E8 E9 FF C6 06 09 00 00"},
      {"X$=X$:DEF FN T$(X$)=X$", "A$=FN T$(X$)", "BE 00 00 8B 16 E6 02 E8 E7 FF BF 00 01 B1 FF StoreString"},
  };
  for (const BytesCase& test : cases) {
    LineCompiler compiler;
    const auto [actual, expected] = compare_code(compiler, test.setup, test.text, test.code);
    EXPECT_CODE(actual, expected) << test.text;
  }
}

TEST(StringErrors, ReportTheirMessages) {
  const std::pair<std::string, std::string> cases[] = {
      {"A$=5", "Type Mismatch"},
      {"A$=B%", "Type Mismatch"},
      {"A$=B$+1", "Type Mismatch"},
      {"A%=B$", "Type Mismatch"},
      {"A%=B$+C$", "Type Mismatch"},
      {"A!=B$", "Type Mismatch"},
      {"A%=LEN(B%)", "Type Mismatch"},
      {"A%=LEN(5)", "Type Mismatch"},
      {"A%=LEN(LEFT$(B$,1))", "Too Complex"},
      {"A%=LEFT$(B$,1)<B$", "Too Complex"},
      {"IF LEFT$(A$,1)=\"X\" THEN A%=1", "Too Complex"},
      {"IF A$ THEN A%=1", "Type Mismatch"},
      {"A%=INSTR(1,A$,UCASE$(A$))", "Too Complex"},
      {"A$=STRING$(3,SPACE$(1))", "Too Complex"},
      {"A%=B$<MID$(B$,1)", "Too Complex"},
      {"A%=B$<C%", "Type Mismatch"},
      {"A$=B$=C$", "':' Expected"},
      {"A$=(B$)", "Variable"},
      {"A$=LEFT$(B$)", "',' Expected"},
      {"A$=CHR$(65", "')' Expected"},
      {"A$=TIME$(1)", "':' Expected"},
      {"MID$(A%,1)=B$", "Variable"},
      {"PSTR$(A$)=B$", "Type Mismatch"},
      {"PSTR$(A%)=B$+C$", "':' Expected"},
      {"A$=B$+PATH$", "'(' Expected"},
      {"A$==B$", "Variable"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

// Programs run in the emulated PC, with and without the 8087 where numbers are involved.
TEST(StringRun, ProgramsComputeWhatTheirStringsMean) {
  struct Case {
    std::vector<std::string> lines;
    std::string screen;
  };
  const Case cases[] = {
      {{"10 B$=\"CD\":A$=\"AB\"+B$+CHR$(69)", "20 PRINT A$;LEN(A$)"}, "ABCDE 5"},
      {{"10 IF \"ABC\"<\"ABCD\" THEN PRINT \"less\"", "20 IF \"abc\">\"ABC\" THEN PRINT \"greater\""}, "less\ngreater"},
      {{"10 A$=\"X\"", "20 IF A$=\"X\" THEN PRINT \"yes\" ELSE PRINT \"no\"", "30 PRINT A$<>\"X\";A$=\"X\""},
       "yes\n 0 -1"},
      // 300 characters do not fit: the append is dropped, A$ stays as it was.
      {{"10 A$=STRING$(150,65):B$=STRING$(150,66)", "20 A$=A$+B$", "30 PRINT LEN(A$);LEFT$(A$,3)"}, " 150 AAA"},
      // The slot holds 4 characters; B$ after it is untouched.
      {{"10 DIM 4 A$:B$=\"keep\"", "20 A$=\"ABCDEFGH\"", "30 PRINT A$;\" \";B$;LEN(A$)"}, "ABCD keep 4"},
      {{"10 DIM 3 E$(2):F$=\"safe\"", "20 E$(1)=\"123456\":E$(2)=\"xy\"", "30 PRINT E$(1);E$(2);F$"}, "123xysafe"},
      // The MID$ statement never changes the target's length.
      {{"10 A$=\"abcdef\":MID$(A$,2,3)=\"XYZW\":PRINT A$", "20 A$=\"abcdef\":MID$(A$,6)=\"XYZW\":PRINT A$"},
       "aXYZef\nabcdeX"},
      {{"10 A$=\"HELLO WORLD\"", "20 PRINT LEFT$(A$,0);\"|\";MID$(A$,5,0);\"|\";LEFT$(A$,300);\"|\";RIGHT$(A$,5)",
        "30 PRINT MID$(A$,0,2);MID$(A$,7);INSTR(3,\"abcabc\",\"bc\");INSTR(1,A$,\"\");INSTR(A$,\"O\")"},
       "||HELLO WORLD|WORLD\nHEWORLD 5  0  5"},
      // The numbers of LEFT$ and MID$ may use the second buffer themselves.
      {{"10 A$=\"first second\":B$=\"abc\"", "20 PRINT MID$(A$,INSTR(A$,\" \")+1);\"|\";LEFT$(A$,LEN(B$)-1)",
        "30 DIM E$(1):E$(1)=A$:PRINT RIGHT$(E$(1),ASC(\"\")+LEN(\"four\"));\"|\";MID$(\"xyz\",LEN(B$)-1,1)"},
       "second|fi\ncond|y"},
      {{"10 DEF FN T$(X$,N%)=LEFT$(X$,N%)+\"!\"", "20 A$=\"string\":PRINT FN T$(A$,3);FN T$(\"ab\",9)"}, "str!ab!"},
      {{"10 LONG FN U$(S$)", "20 B$=UCASE$(S$)", "30 END FN = B$+B$", "40 PRINT FN U$(\"ab1\")",
        "50 FN U$(\"x\"):PRINT B$"},
       "AB1AB1\nX"},
      {{"10 A$=\"12.5\":PRINT ASC(A$);ASC(\"\")", "20 IF LEN(A$)=4 THEN PRINT \"four\""}, " 49  0\nfour"},
      {{"10 A$=\"\"", "20 PRINT \"[\"+A$+\"]\""}, "[]"},
      // PSTR$ addresses a literal in the code segment.
      {{"10 PSTR$(P%)=\"pointed\":DIM Q%(2):PSTR$(Q%(1))=\"at\"", "20 PRINT PSTR$(P%);\" \";PSTR$(Q%(1))+\"!\""},
       "pointed at!"},
      // The right operand's subscript uses the accumulator before the left literal is copied.
      {{"10 DIM N$(3):N$(2)=\"b\":A$=\"xyz\"", "20 PRINT \"b\"=N$(INSTR(A$,\"y\"));\"b\"<N$(1+(\"a\"<\"c\"))"},
       "-1  0"},
      {{"10 PRINT ERRMSG$(0);\"|\";ERRMSG$(3)"}, "No Error|File Not Found Error"},
      {{"10 INDEX$(0)=\"b\":INDEX$(1)=\"a\"",
        "20 PRINT INDEX$(0)>INDEX$(1);INDEX$(1)+INDEX$(0);INSTR(INDEX$(0),INDEX$(0));INDEX$(1)=INDEX$(0)"},
       "-1 ab 1  0"},
      // SWAP across slots of different sizes cuts each string to the slot it goes to; N$
      // right after S$ keeps its value.
      {{"10 DIM 3 S$:N$=\"next\":L$=\"longer text\":S$=\"abc\"", "20 SWAP S$,L$:PRINT S$;\"|\";L$;\"|\";N$",
        "30 DIM 2 E$(2), 5 F$(1):E$(1)=\"xy\":F$(0)=\"12345\":SWAP F$(0),E$(1):PRINT F$(0);\"|\";E$(1)",
        "40 T$=\"same\":U$=\"size\":SWAP T$,U$:PRINT T$;U$"},
       "lon|abc|next\nxy|12\nsizesame"},
      // Elements of an array over 64 KB.
      {{"10 DIM H$(300)", "20 H$(299)=\"far\":H$(5)=\"near\":MID$(H$(299),2)=\"ee\"",
        "30 PRINT H$(5);H$(299);H$(299)>H$(5);LEN(H$(299))"},
       "nearfee 0  3"},
      {{"10 DIM N$(2)", "20 N$(0)=\"b\":N$(1)=\"a\"", "30 IF N$(1)<N$(0) THEN SWAP N$(0),N$(1)",
        "40 PRINT N$(0);N$(1);N$(0)<N$(1)"},
       "ab-1"},
  };
  for (const Case& test : cases) {
    for (const bool fpu : {true, false}) {
      SCOPED_TRACE(test.lines.front() + (fpu ? "" : " (no 8087)"));
      EXPECT_EQ(compile_and_run(test.lines, nullptr, fpu), test.screen);
    }
  }
}

}  // namespace
}  // namespace torvik::compiler
