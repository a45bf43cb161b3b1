/*
 * Compiles short lines of source through LineCompiler and checks what they leave behind:
 * allocation marks and symbol entries in the compile state, the bytes of emitted code, or the
 * variables in memory after a run. Lines given to one LineCompiler add to the same program, so a
 * later line continues the allocation and the code of an earlier one. Many expected values are
 * therefore fixed addresses, starting with 05B4h for the first low-data variable, and they move
 * when a declaration is inserted or reordered.
 */
#include "compiler/declarations.h"

#include <gtest/gtest.h>

#include "compiler/testing/line_compiler.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

using testing::Bytes;
using testing::hex;
using testing::LineCompiler;

// Builds a near CALL: the opcode E8 and the distance from the next instruction, low byte first.
// The subtraction wraps at 16 bits, so a target below the call works too: at = 1000h and target =
// 0200h give 0200h - 1003h = F1FDh, or E8 FD F1.
std::string call_bytes(std::uint16_t at, std::uint16_t target) {
  const std::uint16_t displacement = std::uint16_t(target - (at + 3));
  return "E8 " + hex(Bytes{std::uint8_t(displacement), std::uint8_t(displacement >> 8)});
}

// The n-th entry of the SymbolTable (simple and array entries only).
std::uint16_t entry(const CompileState& state, int n) {
  // Entries vary in size, so the walk starts at the first one. Each takes a header, the name (its
  // length is in the header's low four bits) and a two-byte address; an array adds two bytes and a
  // word per dimension. AB%(2,3) takes 1 + 2 + 2 + 2 + 4 = 11 bytes. A simple string has one
  // further byte that is not counted here, so n must not lie beyond such an entry.
  std::uint16_t at = layout::kSymbolRegion;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t header = state.byte(at);
    std::uint16_t size = 1 + (header & 0x0F) + 2;
    // The dimension count shares its byte with the huge flag in bit 7, which the mask removes.
    if (header & kArrayFlag) size += 2 + 2 * (state.byte(std::uint16_t(at + size + 1)) & 0x7F);
    at = std::uint16_t(at + size);
  }
  return at;
}

// The marks are the ends of the four areas after the text is compiled: bytes for low data, floats
// and strings, but 16-byte paragraphs for arrays.
struct DimCase {
  std::string text;
  bool base_one;
  AllocationMarks marks;
};

// Low-data arrays take their exact size: A%(10) is 11 words from base 0 and 10 words from base 1.
// Arrays in the array area take size / 16 + 1 paragraphs, so an exact multiple still gets one
// more: 32 bytes make 3. A string slot is its length plus one byte, and the length in DIM 10 lasts
// to the end of its statement, so the following D$ has 256 bytes again.
TEST(Dim, ArraysTakeTheirSizeFromTheirBoundsAndTheArrayBase) {
  const DimCase cases[] = {
      {"DIM A%(10)", false, {0x05B4 + 22, 0, 0, 0}},
      {"DIM A%(10)", true, {0x05B4 + 20, 0, 0, 0}},
      {"DIM A&(2,3)", false, {0x05B4 + 48, 0, 0, 0}},
      {"COMMON A%(1), B%", false, {0x05B4 + 6, 0, 0, 0}},
      {"DIM A!(7), B!(7)", false, {0x05B4, 0, 0, 6}},  // 32 bytes: three paragraphs each
      {"DEF LEN = 20:DIM A$(3)", false, {0x05B4, 0, 0, 84 / 16 + 1}},
      {"DIM 10 B$, C$:DIM D$", false, {0x05B4, 0, 11 + 11 + 256, 0}},
      {"DIM 10 B$(1), C$:DIM D$(1)", false, {0x05B4, 0, 11, 2 + 33}},
      {"DIM A!(32767)", false, {0x05B4, 0, 0, 0x20000 / 16 + 1}},
  };
  for (const DimCase& test : cases) {
    CompileOptions options;
    options.array_base_one = test.base_one;
    LineCompiler compiler(options);
    compiler.compile(test.text);
    const AllocationMarks& marks = compiler.symbols().marks();
    EXPECT_EQ(marks.low_data, test.marks.low_data) << test.text;
    EXPECT_EQ(marks.float_area, test.marks.float_area) << test.text;
    EXPECT_EQ(marks.string_area, test.marks.string_area) << test.text;
    EXPECT_EQ(marks.array_area, test.marks.array_area) << test.text;
    // The sizes are settled at compile time, so a DIM with constant bounds leaves nothing to
    // execute.
    EXPECT_TRUE(compiler.code().empty()) << test.text;
  }
}

// Extents are stored as element counts, not as bounds: (2,3) from base 0 becomes the words 3 and
// 4. The address B4 05 and the extents have their low byte first.
TEST(Dim, AnArrayEntryHoldsItsAddressElementSizeDimensionsAndExtents) {
  LineCompiler compiler;
  compiler.compile("DIM AB%(2,3), S!(40000)");
  const CompileState& s = compiler.compilation().state;
  const std::uint16_t first = entry(s, 0);
  const Bytes expected = {0x12, 'A', 'B', 0xB4, 0x05, 1, 2, 3, 0, 4, 0};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(s.byte(std::uint16_t(first + i)), expected[i]) << i;
  const std::uint16_t second = entry(s, 1);
  EXPECT_EQ(s.byte(second), 0x51);                                 // single, array, one character
  EXPECT_EQ(s.byte(std::uint16_t(second + 4)), 3);                  // element size - 1
  // 40001 singles take 160004 bytes, more than one 64 KB segment can hold, which sets bit 7 beside
  // the dimension count.
  EXPECT_EQ(s.byte(std::uint16_t(second + 5)), 0x81);               // huge, one dimension
  EXPECT_EQ(s.word(std::uint16_t(second + 6)), 40001);
  EXPECT_EQ(s.byte(entry(s, 2)), 0);                                 // the terminator
  EXPECT_EQ(s.symbol_top, entry(s, 2));
}

// S$ is created by its first use and T$ by DIM, and both entries end with the length their slot
// can hold, 20 and 3. T$ starts at 21 because the slot of S$ includes one byte beyond its length.
TEST(Dim, ASimpleStringEntryHoldsTheLongestStringItsSlotTakes) {
  LineCompiler compiler;
  compiler.compile("DEF LEN = 20:S$=S$:DIM 3 T$");
  const CompileState& s = compiler.compilation().state;
  const Bytes expected = {0x81, 'S', 0x00, 0x00, 20, 0x81, 'T', 21, 0x00, 3, 0};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(s.byte(std::uint16_t(layout::kSymbolRegion + i)), expected[i]) << i;
  EXPECT_EQ(compiler.symbols().marks().string_area, 21 + 4);
}

// Bounds must be constants, and zero is refused with base 0 as well. The overflow of A%(32767)
// comes from 32768 * 2 = 65536 bytes; A%(30000) needs 60002 bytes, so it takes the second array to
// exceed low data.
TEST(Dim, ErrorsReportTheirMessages) {
  const std::pair<std::string, std::string> cases[] = {
      {"DIM A%(0)", "DIM"},
      {"DIM A%(X)", "DIM"},
      {"DIM A%(5):DIM A%(6)", "DIM"},
      {"DIM A%(5,0)", "DIM"},
      {"DIM A%(5", "')' Expected"},
      {"DIM A%(32767)", "Var Overflow"},  // 65536 bytes
      {"DIM A%(30000), B%(30000)", "Var Overflow"},
      {"DIM A!(255,255,255)", "Var Overflow"},
      {"DIM 0 A$", "Overflow"},
      {"DIM 256 A$", "Overflow"},
      {"DIM 1", "Variable"},
      {"DIM A%(5) B%", "':' Expected"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

// The statement fails at B%(0), after A$ has taken its 11 bytes. The string mark keeps those
// bytes, but the length 10 must be gone, or C$ would add 11 instead of 256.
TEST(Dim, AFailedLengthFormHoldsNoLongerThanItsStatement) {
  LineCompiler compiler;
  EXPECT_EQ(compiler.error_of("DIM 10 A$, B%(0)"), "DIM");
  compiler.compile("DIM C$");
  EXPECT_EQ(compiler.symbols().marks().string_area, 11 + 256);
}

// A letter range must ascend, so A-A is refused like Z-A, and letters must be capitals. SWAP needs
// two operands of the same type and the same kind: a variable and an element do not mix even when
// both are integers. An array without DIM is reported before that mismatch.
TEST(Declarations, ErrorsReportTheirMessages) {
  const std::pair<std::string, std::string> cases[] = {
      {"DEFINT A-A", "Variable"},
      {"DEFINT Z-A", "Variable"},
      {"DEFINT 1", "Syntax"},
      {"DEFINT a", "Syntax"},
      {"DEFINT A-", "Syntax"},
      {"DEFINT A B", "':' Expected"},
      {"DEF LEN = 0", "Overflow"},
      {"DEF LEN = 256", "Overflow"},
      {"DEF LEN 5", "'=' Expected"},
      {"DEF SEGMENT = 0", "Syntax"},
      {"DEF USR = 0", "Syntax"},
      {"CLEAR X", "Type Mismatch"},
      {"SWAP A%, B&", "Variable"},
      {"SWAP A%, B%(1)", "No DIM"},
      {"DIM B%(1):SWAP A%, B%(1)", "Variable"},
      {"SWAP A%", "',' Expected"},
      {"SWAP A!, B#", "Variable"},
      {"DIM B!(1):SWAP A!, B!(1)", "Variable"},
      {"SWAP A$, B%", "Variable"},
  };
  for (const auto& [text, message] : cases) {
    LineCompiler compiler;
    EXPECT_EQ(compiler.error_of(text), message) << text;
  }
}

TEST(Declarations, DefTypeRangesSetTheTypeOfEveryLetterInThem) {
  CompileOptions options;
  // Gives the letters outside the DEF ranges the type single, so an integer or string default can
  // only come from the statements under test.
  options.default_type = 2;
  LineCompiler compiler(options);
  compiler.compile("DEFINT C-E, X, Z:DEFSTR Q");
  SymbolTable& symbols = compiler.symbols();
  const std::string expected_integers = "CDEXZ";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    VarType expected = expected_integers.find(letter) != std::string::npos ? VarType::kInteger : VarType::kSingle;
    if (letter == 'Q') expected = VarType::kString;
    EXPECT_EQ(symbols.default_type(letter), expected) << letter;
    // A lower-case letter, 32 above its capital, must share the capital's default.
    EXPECT_EQ(symbols.default_type(char(letter + 32)), expected) << letter;
  }
}

// A$ keeps the 256 bytes it got before DEF LEN. B$ takes 21, and the two elements of C$ take 42
// bytes, which is 42 / 16 + 1 = 3 paragraphs.
TEST(Declarations, DefLenSetsTheSlotOfStringsCreatedAfterIt) {
  LineCompiler compiler;
  compiler.compile("DIM A$:DEF LEN = 20:DIM B$, C$(1)");
  EXPECT_EQ(compiler.symbols().marks().string_area, 256 + 21);
  EXPECT_EQ(compiler.symbols().marks().array_area, 42 / 16 + 1);
  EXPECT_TRUE(compiler.code().empty());
}

TEST(Declarations, ClearFormsCompileTheirCalls) {
  constexpr std::uint16_t kStart = LineCompiler::kMainEntry;
  LineCompiler compiler;
  compiler.compile("CLEAR");
  EXPECT_CODE(hex(compiler.code()), call_bytes(kStart, runtime::code::ClearDataAreas));

  LineCompiler index_list;
  index_list.compile("CLEAR INDEX$");
  EXPECT_CODE(hex(index_list.code()), call_bytes(kStart, runtime::code::ClearIndexList));

  // CLEAR with a number changes a compile-time setting and emits no code.
  LineCompiler size;
  size.compile("CLEAR 3000");
  EXPECT_TRUE(size.code().empty());
  EXPECT_EQ(size.symbols().index_area_size(), 3000);

  // CLEAR END passes the marks as they stand where it is compiled: the array mark 1, the string
  // mark 256 and the float mark 4 are pushed in that order, and the low-data mark 05B6h stays in
  // AX. Three loads with pushes and one load make 3 * 4 + 3 = 15 bytes before the CALL.
  LineCompiler end;
  end.compile("DIM F!, S$, A!(1), I%");
  end.compile("CLEAR END");
  EXPECT_CODE(hex(end.code()),
              "B8 01 00 50 B8 00 01 50 B8 04 00 50 B8 B6 05 " + call_bytes(kStart + 15, runtime::code::ClearFromMarks));
}

TEST(Declarations, ClearAndClearEndZeroVariablesWhenTheyRun) {
  LineCompiler compiler;
  compiler.compile("A%=1:B%=2");
  compiler.compile("CLEAR END");  // the marks after A% and B%: what they hold stays
  // C% becomes 3 only if the first CLEAR END spared A% and B%, and it remains 3 only if the second
  // one spares C%.
  compiler.compile("C%=A%+B%:CLEAR END:D%=D%+5");
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05B8), 3);  // C%, allocated before the second CLEAR END
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05BA), 5);  // D%

  LineCompiler clear;
  // Plain CLEAR has no mark to respect: A% and B% return to zero, so C% is 0 + 0 + 7.
  clear.compile("A%=1:B%=2:CLEAR:C%=A%+B%+7");
  auto cleared = clear.run();
  ASSERT_TRUE(cleared->exited()) << cleared->result().message;
  EXPECT_EQ(LineCompiler::integer_at(*cleared, 0x05B8), 7);
}

// What a loop back over CLEAR END would find: variables allocated after it that hold values.
TEST(Declarations, ClearEndZeroesEveryAreaFromItsMark) {
  namespace state = runtime::state;
  LineCompiler compiler;
  compiler.compile("A%=1:DIM F1!, S1$, R1!(3)");
  Emitter& emit = *compiler.compilation().emit;
  // MOV WORD [segment of the area]:[offset], 1111h for each variable, before and after the marks.
  auto put = [&](std::uint16_t segment_field, std::uint16_t offset) {
    // The segment is loaded when the program runs, because it is read from a field in the data
    // segment and not known to the test at compile time.
    emit.mov_ax_mem(segment_field);
    for (const std::uint8_t b : {0x8E, 0xC0, 0x26, 0xC7, 0x06}) emit.emit_byte(b);  // MOV ES,AX; MOV ES:[o],imm
    emit.emit_word(offset);
    emit.emit_word(0x1111);
  };
  // Taken before B% exists; the next integer is allocated at this mark, so the code below can
  // dirty the slot in advance.
  const std::uint16_t low_data = compiler.symbols().marks().low_data;  // B% goes here
  emit.mov_imm(Reg::kAx, 0x1111);
  emit.mov_mem_ax(low_data);
  put(state::floatAreaSegment, 0);    // F1!
  put(state::floatAreaSegment, 4);    // F2!, below
  put(state::stringAreaSegment, 0);   // S1$
  put(state::stringAreaSegment, 256); // S2$
  put(state::arrayAreaSegment, 0);    // R1!(0)
  put(state::arrayAreaSegment, 32);   // R2!(0): paragraph 2
  // put() leaves ES at one of the areas; this points it back at the data segment before compiled
  // statements follow.
  emit.emit_byte(0x1E);  // PUSH DS; POP ES
  emit.emit_byte(0x07);
  // The second set of variables is declared after CLEAR END, so their slots lie at or above the
  // marks it passes. B% ends as 5 if its slot was zeroed, and as 1116h if not.
  compiler.compile("CLEAR END:B%=B%+5:DIM F2!, S2$, R2!(3)");
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  pc::Memory& memory = run->machine().memory();
  auto word = [&](std::uint16_t segment_field, std::uint16_t offset) {
    return memory.read16(pc::linear_address(std::uint16_t(LineCompiler::integer_at(*run, segment_field)), offset));
  };
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05B4), 1);
  EXPECT_EQ(LineCompiler::integer_at(*run, low_data), 5);
  EXPECT_EQ(word(state::floatAreaSegment, 0), 0x1111);
  EXPECT_EQ(word(state::floatAreaSegment, 4), 0);
  EXPECT_EQ(word(state::stringAreaSegment, 0), 0x1111);
  EXPECT_EQ(word(state::stringAreaSegment, 256), 0);
  EXPECT_EQ(word(state::arrayAreaSegment, 0), 0x1111);
  EXPECT_EQ(word(state::arrayAreaSegment, 32), 0);
}

TEST(Declarations, SwapExchangesIntegersAndElements) {
  LineCompiler compiler;
  // The lambda returns just the bytes that SWAP added. The two assignments before it take 6 bytes
  // each and the operand code takes 8, which puts the CALL at kMainEntry + 12 + 8.
  EXPECT_CODE(hex([&] {
                compiler.compile("A%=1:B%=2");
                const std::size_t before = compiler.code().size();
                compiler.compile("SWAP A%, B%");
                const Bytes code = compiler.code();
                return Bytes(code.begin() + std::ptrdiff_t(before), code.end());
              }()),
              "B8 B4 05 50 B8 B6 05 5E " +
                  call_bytes(std::uint16_t(LineCompiler::kMainEntry + 12 + 8), runtime::code::ExchangeWords));
  // T%() takes 8 bytes from 05B8h, then come I% (2 bytes), C& (4) and D& (4). The index I% makes
  // the second element's address a run-time computation.
  compiler.compile("DIM T%(3):T%(1)=10:T%(3)=30:I%=3:SWAP T%(1), T%(I%):C&=7:D&=8:SWAP C&, D&");
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05B4), 2);  // A%
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05B6), 1);  // B%
  const std::uint16_t t = 0x05B8;
  EXPECT_EQ(LineCompiler::integer_at(*run, t + 2), 30);
  EXPECT_EQ(LineCompiler::integer_at(*run, t + 6), 10);
  EXPECT_EQ(LineCompiler::integer_at(*run, t + 8 + 2), 8);  // C&, after I%
  EXPECT_EQ(LineCompiler::integer_at(*run, t + 8 + 2 + 4), 7);
}

// The index is shifted left by the power of two of the element size: CL is 2 for 4-byte singles, 3
// for 8-byte doubles and 8 for 256-byte strings. The stack reverses the order, so the paragraph
// pushed last is popped first, into BX.
TEST(Declarations, SwapPassesTheAddressesOfEveryKindToItsExchange) {
  namespace code = runtime::code;
  const struct {
    std::string text;
    std::string bytes;  // before the CALL, which comes last
    std::uint16_t routine;
  } cases[] = {
      {"SWAP A!, B!", "B8 00 00 50 B8 04 00 5E", code::ExchangeSingles},
      {"SWAP C#, D#", "B8 08 00 50 B8 10 00 5E", code::ExchangeDoubles},
      {"SWAP S$, T$", "B8 00 00 50 B8 00 01 5E", code::ExchangeStrings},
      // An element's offset in AX, its paragraph in DX: the first one's are pushed, then
      // popped into SI and BX.
      {"SWAP E!(1), E!(I%)", "B8 01 00 B1 02 D3 E0 BA 00 00 50 52 A1 B4 05 B1 02 D3 E0 BA 00 00 5B 5E",
       code::ExchangeSingleElements},
      {"SWAP F#(0), F#(2)", "B8 00 00 B1 03 D3 E0 BA 02 00 50 52 B8 02 00 B1 03 D3 E0 BA 02 00 5B 5E",
       code::ExchangeDoubleElements},
      {"SWAP G$(0), G$(1)", "B8 00 00 B1 08 D3 E0 BA 04 00 50 52 B8 01 00 B1 08 D3 E0 BA 04 00 5B 5E",
       code::ExchangeStringElements},
  };
  for (const auto& test : cases) {
    LineCompiler compiler;
    // I% comes first so that it lies at 05B4h, the address that A1 B4 05 reads for E!(I%).
    compiler.compile("I%=0:DIM A!, B!, C#, D#, S$, T$, E!(3), F#(2), G$(1)");
    const std::size_t before = compiler.code().size();
    compiler.compile(test.text);
    const Bytes code = compiler.code();
    // The CALL is the last three bytes emitted, so its address is counted back from the end of the
    // code.
    const std::uint16_t call_at = std::uint16_t(LineCompiler::kMainEntry + code.size() - 3);
    EXPECT_CODE(hex(Bytes(code.begin() + std::ptrdiff_t(before), code.end())),
                test.bytes + " " + call_bytes(call_at, test.routine))
        << test.text;
  }
}

TEST(Declarations, SwapExchangesFloatingAndStringValuesInTheirAreas) {
  namespace state = runtime::state;
  LineCompiler compiler;
  // FloatArea: A! 0, B! 4, C# 8, D# 16. StringArea: S$ 0, T$ 256. ArrayArea paragraphs:
  // E!() 0, F#() 2, G$() 4.
  compiler.compile("I%=3:DIM A!, B!, C#, D#, S$, T$, E!(3), F#(2), G$(1)");
  Emitter& emit = *compiler.compilation().emit;
  auto put = [&](std::uint16_t segment_field, std::uint16_t offset, std::uint16_t value) {
    emit.mov_ax_mem(segment_field);
    for (const std::uint8_t b : {0x8E, 0xC0, 0x26, 0xC7, 0x06}) emit.emit_byte(b);  // MOV ES,AX; MOV ES:[o],imm
    emit.emit_word(offset);
    emit.emit_word(value);
  };
  const std::uint16_t f = state::floatAreaSegment, s = state::stringAreaSegment, a = state::arrayAreaSegment;
  // The words within a value differ, so an exchange that stops early or mixes them up shows in the
  // checks.
  for (std::uint16_t i = 0; i < 2; ++i) put(f, 2 * i, 0x1111 + i), put(f, 4 + 2 * i, 0x2221 + i);
  for (std::uint16_t i = 0; i < 4; ++i) put(f, 8 + 2 * i, 0x3331 + i), put(f, 16 + 2 * i, 0x4441 + i);
  // A string begins with its length byte, and words are stored low byte first: 4102h is length 2
  // and "A", and 5A01h is length 1 and "Z".
  put(s, 0, 0x4102), put(s, 2, 0x0042), put(s, 256, 0x5A01);  // "AB" and "Z"
  put(a, 4, 0x5551), put(a, 12, 0x6661);
  // F#() begins at paragraph 2, byte 32. The first and last words of F#(0) and F#(2) are marked,
  // at 0 and 6 and at 16 and 22, to show that all eight bytes move.
  put(a, 32 + 0, 0x7771), put(a, 32 + 6, 0x7774), put(a, 32 + 16, 0x8881), put(a, 32 + 22, 0x8884);
  put(a, 64 + 0, 0x4301), put(a, 64 + 256, 0x4502), put(a, 64 + 258, 0x0046);  // "C" and "EF"

  emit.emit_byte(0x1E);  // PUSH DS; POP ES
  emit.emit_byte(0x07);
  // With I% = 3 the computed operands are E!(3) and F#(2).
  compiler.compile("SWAP A!, B!:SWAP C#, D#:SWAP S$, T$:SWAP E!(1), E!(I%):SWAP F#(0), F#(I%-1):SWAP G$(0), G$(1)");
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  pc::Memory& memory = run->machine().memory();
  auto word = [&](std::uint16_t segment_field, std::uint16_t offset) {
    return memory.read16(pc::linear_address(std::uint16_t(LineCompiler::integer_at(*run, segment_field)), offset));
  };
  for (std::uint16_t i = 0; i < 2; ++i) {
    EXPECT_EQ(word(f, 2 * i), 0x2221 + i);
    EXPECT_EQ(word(f, 4 + 2 * i), 0x1111 + i);
  }
  for (std::uint16_t i = 0; i < 4; ++i) {
    EXPECT_EQ(word(f, 8 + 2 * i), 0x4441 + i);
    EXPECT_EQ(word(f, 16 + 2 * i), 0x3331 + i);
  }
  // A string is checked as far as its length reaches: "Z" fits in one word, while "AB" needs a
  // second.
  EXPECT_EQ(word(s, 0), 0x5A01);
  EXPECT_EQ(word(s, 256), 0x4102);
  EXPECT_EQ(word(s, 258), 0x0042);
  EXPECT_EQ(word(a, 4), 0x6661);
  EXPECT_EQ(word(a, 12), 0x5551);
  EXPECT_EQ(word(a, 32 + 0), 0x8881);
  EXPECT_EQ(word(a, 32 + 6), 0x8884);
  EXPECT_EQ(word(a, 32 + 16), 0x7771);
  EXPECT_EQ(word(a, 32 + 22), 0x7774);
  EXPECT_EQ(word(a, 64 + 0), 0x4502);
  EXPECT_EQ(word(a, 64 + 2), 0x0046);
  EXPECT_EQ(word(a, 64 + 256), 0x4301);
}

}  // namespace
}  // namespace torvik::compiler
