// The string routines as generated code calls them, on strings placed in each of the
// four locations (code segment, data segment, StringArea, ArrayArea). Every byte around
// the accumulator, the buffer or the slot that a routine fills is set to a guard value
// first and must still hold it afterwards, whatever the lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/testing/assembled_image.h"
#include "runtime/testing/frame_material.h"
#include "runtime/testing/image_run.h"
#include "runtime/testing/machine_code.h"
#include "runtime/testing/routine_calls.h"

namespace torvik::runtime {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Registers = std::vector<std::pair<Word, std::uint16_t>>;

enum class Area { kCode, kData, kStrings, kElements };

constexpr std::uint8_t kGuard = 0xA5;
constexpr std::uint16_t kElementParagraph = 3;  // DX of the array elements; kElements offsets count from it
constexpr std::uint16_t kAreaBytes = 0x400;     // the bytes of each area the tests look at
constexpr std::uint16_t kAccumulator = state::stringAccumulator;
constexpr std::uint16_t kSecond = state::secondStringBuffer;
constexpr std::uint16_t kFieldEnd = state::secondStringBuffer;  // the accumulator's field ends before it

ProgramLayout string_layout() {
  ProgramLayout layout;
  layout.string_area_size = kAreaBytes;
  layout.array_area_paragraphs = kElementParagraph + kAreaBytes / 16;
  return layout;
}

std::string counted(std::string_view text) { return std::string(1, char(text.size())) + std::string(text); }

// ES = the area's segment.
void segment_to_es(MachineCode& code, Area area) {
  switch (area) {
    case Area::kCode:
      code.raw({0x0E, 0x07});  // push cs; pop es
      break;
    case Area::kData:
      code.raw({0x1E, 0x07});  // push ds; pop es
      break;
    case Area::kStrings:
      code.raw({0xA1}).word(state::stringAreaSegment).raw({0x8E, 0xC0});  // mov ax, [field]; mov es, ax
      break;
    case Area::kElements:
      code.raw({0xA1}).word(state::arrayAreaSegment).raw({0x05}).word(kElementParagraph).raw({0x8E, 0xC0});
      break;
  }
}

// The bytes inside the code, jumped over: their offset in the code segment.
std::uint16_t literal(MachineCode& code, std::string_view bytes) {
  const auto at = std::uint16_t(code.here() + 3);
  code.jmp(std::uint16_t(at + bytes.size()));
  for (char c : bytes) code.raw({std::uint8_t(c)});
  return at;
}

// The bytes at `offset` of the area.
void put(MachineCode& code, Area area, std::uint16_t offset, std::string_view bytes) {
  const std::uint16_t from = literal(code, bytes);
  segment_to_es(code, area);
  code.mov(Word::si, from).mov(Word::di, offset).mov(Word::cx, std::uint16_t(bytes.size()));
  code.raw({0x1E, 0x0E, 0x1F, 0xF3, 0xA4, 0x1F, 0x1E, 0x07});  // push ds; push cs; pop ds; rep movsb; pop ds; ES = DS
}

// `count` guard bytes from `offset` of the area.
void guard(MachineCode& code, Area area, std::uint16_t offset, std::uint16_t count) {
  segment_to_es(code, area);
  code.mov(Word::di, offset).mov(Word::cx, count).mov_al(kGuard);
  code.raw({0xF3, 0xAA, 0x1E, 0x07});  // rep stosb; push ds; pop es
}

// The first kAreaBytes of each area after one call, and what the call returned (DX is
// the SI it left).
struct Outcome {
  Returned returned;
  Bytes data, strings, elements;

  static std::string text(const Bytes& area, std::size_t offset) {
    return std::string(area.begin() + std::ptrdiff_t(offset) + 1,
                       area.begin() + std::ptrdiff_t(offset) + 1 + area[offset]);
  }
  // Every byte of the area from `from` to `to` outside [written, written + count) is a guard.
  static bool guarded(const Bytes& area, std::size_t from, std::size_t to, std::size_t written, std::size_t count) {
    for (std::size_t i = from; i < to; ++i) {
      if ((i < written || i >= written + count) && area[i] != kGuard) return false;
    }
    return true;
  }
};

constexpr std::initializer_list<std::uint8_t> kSiToDx = {0x89, 0xF2};  // mov dx, si

// `prepare` writes the set-up and the registers and names the routine, which is called
// once.
Outcome call_once(const std::function<std::uint16_t(MachineCode&)>& prepare) {
  RoutineCalls calls(1);
  const std::uint16_t routine = prepare(calls.code());
  calls.call(routine, {}, kSiToDx);
  Outcome outcome{};
  const std::vector<Returned> returned = calls.run({}, string_layout(), [&](ImageRun& run) {
    const pc::Memory& memory = run.machine().memory();
    auto read = [&](std::uint16_t segment) {
      Bytes bytes(kAreaBytes);
      for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = memory.read8(pc::linear_address(segment, 0) + i);
      return bytes;
    };
    outcome.data = read(run.state().segment());
    outcome.strings = read(run.state().get(WordField{state::stringAreaSegment}));
    outcome.elements = read(std::uint16_t(run.state().get(WordField{state::arrayAreaSegment}) + kElementParagraph));
  });
  EXPECT_EQ(returned.size(), 1u) << "the program did not end";
  if (!returned.empty()) outcome.returned = returned[0];
  return outcome;
}

void set(MachineCode& code, const Registers& registers) {
  for (const auto& [reg, value] : registers) code.mov(reg, value);
}

// The accumulator filled with guard bytes, then holding `text`.
void set_accumulator(MachineCode& code, std::string_view text) {
  guard(code, Area::kData, kAccumulator, kFieldEnd - kAccumulator);
  put(code, Area::kData, kAccumulator, counted(text));
}

// The accumulator holds `expected` and every byte of its field after it is a guard (the
// field has two bytes more than a string takes).
void expect_accumulator(const Outcome& outcome, std::string_view expected) {
  EXPECT_EQ(Outcome::text(outcome.data, kAccumulator), expected);
  EXPECT_TRUE(Outcome::guarded(outcome.data, kAccumulator, kFieldEnd, kAccumulator, expected.size() + 1));
}

// The counted `text` as an operand in the area (the data segment's is the second string
// buffer): its offset; DX = the element paragraph.
std::uint16_t operand(MachineCode& code, Area area, std::string_view text) {
  code.mov(Word::dx, kElementParagraph);
  switch (area) {
    case Area::kCode:
      return literal(code, counted(text));
    case Area::kData:
      put(code, area, kSecond, counted(text));
      return kSecond;
    case Area::kStrings:
      put(code, area, 0x100, counted(text));
      return 0x100;
    case Area::kElements:
      put(code, area, 0x20, counted(text));
      return 0x20;
  }
  return 0;
}

const std::string kTen = "abcdefghij";

// Appends from each location; a piece that would pass 255 characters is dropped whole.
TEST(StringAppend, FromEachLocationUpTo255Characters) {
  const std::string k250(250, 'b'), k200(200, 'a');
  struct {
    const char* what;
    std::string before, piece;
    Area area;
    std::string after;
  } const cases[] = {
      {"literal", "A$=", "lit", Area::kCode, "A$=lit"},
      {"data", "x", "yz", Area::kData, "xyz"},
      {"variable", "", "var", Area::kStrings, "var"},
      {"element", "e:", "elem", Area::kElements, "e:elem"},
      {"empty piece", "keep", "", Area::kStrings, "keep"},
      {"exactly 255", k250, "12345", Area::kElements, k250 + "12345"},
      {"256 dropped", k250, "123456", Area::kCode, k250},
      {"a 300-character sum leaves the accumulator", k200, std::string(100, 'c'), Area::kStrings, k200},
      {"255 and 255 dropped", std::string(255, 'd'), std::string(255, 'e'), Area::kData, std::string(255, 'd')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = call_once([&](MachineCode& code) {
      set_accumulator(code, c.before);
      code.mov(Word::si, operand(code, c.area, c.piece));
      switch (c.area) {
        case Area::kCode:
          return code::AppendCode;
        case Area::kData:
          return code::AppendData;
        case Area::kStrings:
          return code::AppendStringArea;
        case Area::kElements:
          break;
      }
      return code::AppendArrayArea;
    });
    expect_accumulator(outcome, c.after);
    if (c.area == Area::kData) {
      EXPECT_EQ(Outcome::text(outcome.data, kSecond), c.piece);
    }
  }
}

// LEFT$, RIGHT$, MID$, STRING$ and UCASE$ of a string in the data segment, appended
// after "<" (or after the given accumulator).
TEST(StringAppend, PiecesOfAString) {
  struct {
    const char* what;
    std::uint16_t routine;
    std::string text;
    Registers registers;
    std::string after;
    std::string before = "<";
  } const cases[] = {
      {"LEFT$(X$,0)", code::AppendLeft, kTen, {{Word::ax, 0}}, "<"},
      {"LEFT$(X$,3)", code::AppendLeft, kTen, {{Word::ax, 3}}, "<abc"},
      {"LEFT$(X$,10)", code::AppendLeft, kTen, {{Word::ax, 10}}, "<" + kTen},
      {"LEFT$(X$,300)", code::AppendLeft, kTen, {{Word::ax, 300}}, "<" + kTen},
      {"LEFT$(X$,-1)", code::AppendLeft, kTen, {{Word::ax, 0xFFFF}}, "<"},
      {"LEFT$ of an empty string", code::AppendLeft, "", {{Word::ax, 5}}, "<"},
      {"LEFT$ past 255", code::AppendLeft, kTen, {{Word::ax, 6}}, std::string(250, 'z'), std::string(250, 'z')},
      {"RIGHT$(X$,3)", code::AppendRight, kTen, {{Word::ax, 3}}, "<hij"},
      {"RIGHT$(X$,100)", code::AppendRight, kTen, {{Word::ax, 100}}, "<" + kTen},
      {"RIGHT$(X$,0)", code::AppendRight, kTen, {{Word::ax, 0}}, "<"},
      {"RIGHT$(X$,-5)", code::AppendRight, kTen, {{Word::ax, 0xFFFB}}, "<"},
      {"MID$(X$,5,0)", code::AppendMid, kTen, {{Word::bx, 5}, {Word::ax, 0}}, "<"},
      {"MID$(X$,0,2)", code::AppendMid, kTen, {{Word::bx, 0}, {Word::ax, 2}}, "<ab"},
      {"MID$(X$,1,2)", code::AppendMid, kTen, {{Word::bx, 1}, {Word::ax, 2}}, "<ab"},
      {"MID$(X$,3)", code::AppendMid, kTen, {{Word::bx, 3}, {Word::ax, 255}}, "<cdefghij"},
      {"MID$(X$,10,5)", code::AppendMid, kTen, {{Word::bx, 10}, {Word::ax, 5}}, "<j"},
      {"MID$(X$,11,1)", code::AppendMid, kTen, {{Word::bx, 11}, {Word::ax, 1}}, "<"},
      {"MID$(X$,-1,1)", code::AppendMid, kTen, {{Word::bx, 0xFFFF}, {Word::ax, 1}}, "<"},
      {"MID$ count's low byte", code::AppendMid, kTen, {{Word::bx, 2}, {Word::ax, 0x0103}}, "<bcd"},
      {"MID$ of 255 characters",
       code::AppendMid,
       std::string(255, 'm'),
       {{Word::bx, 1}, {Word::ax, 255}},
       std::string(255, 'm'),
       ""},
      {"STRING$(3,65)", code::AppendRepeated, kTen, {{Word::ax, 'A'}, {Word::bx, 3}}, "<AAA"},
      {"STRING$(256,65)", code::AppendRepeated, kTen, {{Word::ax, 'A'}, {Word::bx, 256}}, "<"},
      {"STRING$(257,65)", code::AppendRepeated, kTen, {{Word::ax, 'A'}, {Word::bx, 257}}, "<A"},
      {"SPACE$(255) after one", code::AppendRepeated, kTen, {{Word::ax, ' '}, {Word::bx, 255}}, "<"},
      {"SPACE$(254) after one",
       code::AppendRepeated,
       kTen,
       {{Word::ax, ' '}, {Word::bx, 254}},
       "<" + std::string(254, ' ')},
      {"UCASE$", code::AppendUpperCase, "abc-XYZ`{@z\xE1", {}, "<ABC-XYZ`{@Z\xE1"},
      {"UCASE$ of an empty string", code::AppendUpperCase, "", {}, "<"},
      {"UCASE$ past 255", code::AppendUpperCase, "abc", {}, std::string(253, 'q'), std::string(253, 'q')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = call_once([&](MachineCode& code) {
      set_accumulator(code, c.before);
      code.mov(Word::si, operand(code, Area::kData, c.text));
      set(code, c.registers);
      return c.routine;
    });
    expect_accumulator(outcome, c.after);
    EXPECT_EQ(Outcome::text(outcome.data, kSecond), c.text);
  }
}

// COMMAND$: the tail at offset 80h of the program's PSP (here the code segment) without
// its leading blanks.
TEST(StringAppend, CommandTailWithoutLeadingBlanks) {
  struct {
    std::string tail, after;
  } const cases[] = {
      {"\x06   abc\r", "C=abc"},
      {"\x05 a b \r", "C=a b "},
      {"\x03   \r", "C="},
      {"\x00\r", "C="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    const Outcome outcome = call_once([&](MachineCode& code) {
      set_accumulator(code, "C=");
      put(code, Area::kCode, 0x80, c.tail);
      return code::AppendCommandTail;
    });
    expect_accumulator(outcome, c.after);
  }
}

const std::string kOlder = "an older and longer string";

// The copy entries replace the accumulator or the second buffer and leave SI on it.
TEST(StringCopy, IntoTheAccumulatorAndTheSecondBuffer) {
  struct {
    const char* what;
    std::uint16_t routine;
    Area area;
    std::uint16_t target;
    std::string text;
  } const cases[] = {
      {"literal", code::CopyCodeToAccumulator, Area::kCode, kAccumulator, "literal"},
      {"variable", code::CopyStringAreaToAccumulator, Area::kStrings, kAccumulator, "variable"},
      {"element", code::CopyArrayAreaToAccumulator, Area::kElements, kAccumulator, std::string(255, 'E')},
      {"empty element", code::CopyArrayAreaToAccumulator, Area::kElements, kAccumulator, ""},
      {"literal", code::CopyCodeToSecond, Area::kCode, kSecond, std::string(255, 'L')},
      {"variable", code::CopyStringAreaToSecond, Area::kStrings, kSecond, "v"},
      {"element", code::CopyArrayAreaToSecond, Area::kElements, kSecond, "element"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = call_once([&](MachineCode& code) {
      guard(code, Area::kData, kAccumulator, state::numberBuffer + 2 - kAccumulator);
      put(code, Area::kData, c.target, counted(kOlder));
      code.mov(Word::si, operand(code, c.area, c.text));
      return c.routine;
    });
    EXPECT_EQ(outcome.returned.dx, c.target);
    EXPECT_EQ(Outcome::text(outcome.data, c.target), c.text);
    // Both fields and the two bytes after them: guards but for the target's bytes (the
    // older string's tail stays after a shorter copy).
    EXPECT_TRUE(Outcome::guarded(outcome.data, kAccumulator, state::numberBuffer + 2, c.target,
                                 std::max<std::size_t>(c.text.size() + 1, kOlder.size() + 1)));
  }
}

// The slot of the store tests: 11 bytes (CL = 10) at 100h of the StringArea or 20h of
// the element's paragraph, in guard bytes from 0F0h or 10h to 130h or 50h.
constexpr std::uint16_t kVariableSlot = 0x100, kElementSlot = 0x20, kSlotLength = 10;

// A store keeps the string inside its slot: cut to CL characters, the byte after the
// slot untouched; the accumulator is emptied, but not by the store from any segment.
TEST(StringStore, CutToTheSlot) {
  enum class From { kAccumulator, kCode, kData };
  struct {
    const char* what;
    std::uint16_t routine;
    From from;
    std::string text, stored;
    std::uint16_t max_length = kSlotLength;
  } const cases[] = {
      {"variable", code::StoreString, From::kAccumulator, "short", "short"},
      {"variable, exactly the slot", code::StoreString, From::kAccumulator, "0123456789", "0123456789"},
      {"variable, cut to the slot", code::StoreString, From::kAccumulator, "0123456789AB", "0123456789"},
      {"variable, 255 into a 256-byte slot", code::StoreString, From::kAccumulator, std::string(255, 'x'),
       std::string(255, 'x'), 255},
      {"variable, empty", code::StoreString, From::kAccumulator, "", ""},
      {"element", code::StoreStringElement, From::kAccumulator, "elem", "elem"},
      {"element, cut to the slot", code::StoreStringElement, From::kAccumulator, std::string(255, 'y'),
       std::string(10, 'y')},
      {"element, one-character slot", code::StoreStringElement, From::kAccumulator, "ab", "a", 1},
      {"from the code segment", code::StoreFarString, From::kCode, "far", "far"},
      {"from the code segment, cut", code::StoreFarString, From::kCode, "far away and long", "far away a"},
      {"from the data segment", code::StoreFarString, From::kData, "data", "data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool element = c.routine == code::StoreStringElement;
    const Area area = element ? Area::kElements : Area::kStrings;
    const std::uint16_t slot = element ? kElementSlot : kVariableSlot;
    const Outcome outcome = call_once([&](MachineCode& code) {
      guard(code, area, slot - 0x10, 0x10 + 256 + 0x10);
      set_accumulator(code, c.from == From::kAccumulator ? c.text : "kept");
      switch (c.from) {
        case From::kAccumulator:
          code.mov(Word::dx, kElementParagraph);
          break;
        case From::kCode:
          code.mov(Word::si, literal(code, counted(c.text))).raw({0x8C, 0xCA});  // mov dx, cs
          break;
        case From::kData:
          put(code, Area::kData, kSecond, counted(c.text));
          code.mov(Word::si, kSecond).raw({0x8C, 0xDA});  // mov dx, ds
          break;
      }
      code.mov(Word::di, slot).mov(Word::cx, c.max_length);
      return c.routine;
    });
    const Bytes& bytes = element ? outcome.elements : outcome.strings;
    EXPECT_EQ(Outcome::text(bytes, slot), c.stored);
    EXPECT_TRUE(Outcome::guarded(bytes, slot - 0x10, slot + 256 + 0x10, slot, c.stored.size() + 1));
    EXPECT_EQ(bytes[slot + 1 + c.max_length], kGuard);
    EXPECT_EQ(Outcome::text(outcome.data, kAccumulator), c.from == From::kAccumulator ? "" : "kept");
  }
}

// The MID$ statement: the accumulator written over the target from the start, never
// past the target's length, which stays; the accumulator is emptied.
TEST(StringStore, AssignPart) {
  struct {
    const char* what;
    std::string source;
    std::uint16_t start, count;
    std::string after;
  } const cases[] = {
      {"start 2, count 3", "XYZW", 2, 3, "aXYZef"},
      {"start 6, count 3", "XYZW", 6, 3, "abcdeX"},
      {"the whole source", "XYZW", 2, 255, "aXYZWf"},
      {"at most the count", "XYZW", 1, 1, "Xbcdef"},
      {"at most the source", "XY", 1, 255, "XYcdef"},
      {"start 1, a longer source", "0123456789", 1, 255, "012345"},
      {"start 0", "XYZW", 0, 3, "abcdef"},
      {"count 0", "XYZW", 2, 0, "abcdef"},
      {"negative count", "XYZW", 2, 0xFFFF, "abcdef"},
      {"start beyond the length", "XYZW", 7, 3, "abcdef"},
      {"negative start", "XYZW", 0xFFFE, 3, "abcdef"},
      {"empty source", "", 2, 3, "abcdef"},
  };
  for (bool element : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(element ? "element, " : "variable, ") + c.what);
      const Area area = element ? Area::kElements : Area::kStrings;
      const std::uint16_t slot = element ? kElementSlot : kVariableSlot;
      const Outcome outcome = call_once([&](MachineCode& code) {
        guard(code, area, slot - 0x10, 0x30);
        put(code, area, slot, counted("abcdef"));
        set_accumulator(code, c.source);
        code.mov(Word::dx, kElementParagraph).mov(Word::di, slot).mov(Word::ax, c.start).mov(Word::cx, c.count);
        return element ? code::AssignPartElement : code::AssignPart;
      });
      const Bytes& bytes = element ? outcome.elements : outcome.strings;
      EXPECT_EQ(Outcome::text(bytes, slot), c.after);
      EXPECT_TRUE(Outcome::guarded(bytes, slot - 0x10, slot + 0x20, slot, 7));
      EXPECT_EQ(Outcome::text(outcome.data, kAccumulator), "");
    }
  }
}

// Comparison: bytes as unsigned values over the shorter length, then the shorter is the
// smaller; the six relations give -1 or 0 and empty the accumulator. Each pair runs with
// the left and the right operand in every location.
TEST(StringCompare, RelationsInEveryLocation) {
  struct {
    std::string left, right;
    int order;  // -1 less, 0 equal, 1 greater
  } const pairs[] = {
      {"ABC", "ABCD", -1}, {"abc", "ABC", 1}, {"ABC", "ABC", 0},   {"", "", 0},
      {"", "A", -1},       {"B", "AZZ", 1},   {"\x80", "\x7F", 1}, {std::string(255, 'z'), std::string(254, 'z'), 1},
  };
  struct Location {
    Area area;
    std::uint16_t left, right, left_paragraph, right_paragraph;
  };
  // Left and right in different places (the right one in the data segment is the
  // accumulator); elements in different paragraphs (CX, DX).
  const Location locations[] = {
      {Area::kData, kSecond, kAccumulator, 0, 0},
      {Area::kStrings, 0x100, 0x200, 0, 0},
      {Area::kElements, 0x20, 0x20, kElementParagraph, kElementParagraph + 0x10},
  };
  const std::uint16_t relations[] = {code::StringLess,    code::StringEqual,    code::StringLessEqual,
                                     code::StringGreater, code::StringNotEqual, code::StringGreaterEqual};
  for (const auto& pair : pairs) {
    for (int left = 0; left < 3; ++left) {
      for (int right = 0; right < 3; ++right) {
        SCOPED_TRACE(pair.left + " ? " + pair.right + ", locations " + std::to_string(left) + std::to_string(right));
        RoutineCalls calls(7);
        const Location& l = locations[left];
        const Location& r = locations[right];
        auto prepare = [&] {
          MachineCode& code = calls.code();
          set_accumulator(code, "full");
          put(code, l.area, l.left, counted(pair.left));
          put(code, r.area, std::uint16_t(r.area == Area::kElements ? r.right + 0x100 : r.right), counted(pair.right));
          code.mov(Word::di, l.left).mov(Word::si, r.right);
          code.mov(Word::bx, std::uint16_t(2 * (3 * left + right)));
          code.mov(Word::cx, l.left_paragraph).mov(Word::dx, r.right_paragraph);
        };
        prepare();
        calls.call(code::CompareStrings, {}, {0x89, 0xF2});
        for (std::uint16_t relation : relations) {
          prepare();
          calls.call(relation);
        }
        std::string accumulator = "?";
        const std::vector<Returned> returned = calls.run(
            {}, string_layout(), [&](ImageRun& run) { accumulator = run.state().counted_string(kAccumulator); });
        ASSERT_EQ(returned.size(), 7u);
        EXPECT_EQ(returned[0].carry(), pair.order < 0);
        EXPECT_EQ(returned[0].zero(), pair.order == 0);
        const bool expected[] = {pair.order<0, pair.order == 0, pair.order <= 0, pair.order> 0, pair.order != 0,
                                 pair.order >= 0};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(returned[1 + i].ax, expected[i] ? 0xFFFF : 0) << "relation " << i;
        EXPECT_EQ(accumulator, "");
      }
    }
  }
}

// LEN, ASC and INSTR answer in AX; INSTR empties the accumulator.
TEST(StringFunctions, LengthAsciiAndSearch) {
  struct {
    const char* what;
    std::uint16_t routine;
    std::string text, pattern;
    std::uint16_t start, result;
  } const cases[] = {
      {"LEN", code::StringLength, "abc", "", 0, 3},
      {"LEN of empty", code::StringLength, "", "", 0, 0},
      {"LEN of 255", code::StringLength, std::string(255, 'l'), "", 0, 255},
      {"ASC", code::StringAscii, "A", "", 0, 65},
      {"ASC of 255", code::StringAscii, "\xFFq", "", 0, 255},
      {"ASC of empty", code::StringAscii, "", "", 0, 0},
      {"INSTR(1,t,\"\")", code::InString, "abc", "", 1, 0},
      {"INSTR(1,\"\",\"\")", code::InString, "", "", 1, 0},
      {"INSTR(1,abcabc,bc)", code::InString, "abcabc", "bc", 1, 2},
      {"INSTR(0,abcabc,bc)", code::InString, "abcabc", "bc", 0, 2},
      {"INSTR(3,abcabc,bc)", code::InString, "abcabc", "bc", 3, 5},
      {"INSTR(6,abcabc,c)", code::InString, "abcabc", "c", 6, 6},
      {"INSTR(7,abcabc,c)", code::InString, "abcabc", "c", 7, 0},
      {"INSTR(-1,abcabc,c)", code::InString, "abcabc", "c", 0xFFFF, 0},
      {"INSTR(1,abcabd,abd)", code::InString, "abcabd", "abd", 1, 4},
      {"INSTR(2,aaa,aa)", code::InString, "aaa", "aa", 2, 2},
      {"INSTR(1,ab,abc)", code::InString, "ab", "abc", 1, 0},
      {"INSTR(1,x,x)", code::InString, "x", "x", 1, 1},
      {"INSTR at the end of 255", code::InString, std::string(254, 'a') + "b", "ab", 1, 254},
  };
  RoutineCalls calls(std::size(cases));
  for (const auto& c : cases) {
    MachineCode& code = calls.code();
    put(code, Area::kData, kSecond, counted(c.text));
    put(code, Area::kData, state::numberBuffer, counted(c.pattern));
    set_accumulator(code, "full");
    code.mov(Word::si, c.routine == code::InString ? state::numberBuffer : kSecond);
    code.mov(Word::di, kSecond).mov(Word::ax, c.start);
    calls.call(c.routine, {}, {0x8A, 0x16, kAccumulator, 0});  // mov dl, [accumulator]
  }
  const std::vector<Returned> returned = calls.run({}, string_layout());
  ASSERT_EQ(returned.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(returned[i].ax, cases[i].result) << cases[i].what;
    if (cases[i].routine == code::InString) {
      EXPECT_EQ(returned[i].dx & 0xFF, 0) << cases[i].what;
    }
  }
}

// CHR$ and INKEY$ take the two result buffers in turn from one flag, so two results
// can meet in one expression whichever functions made them.
TEST(StringFunctions, ResultBuffersInTurn) {
  RoutineCalls calls(4);
  calls.call(code::CharacterString, {{Word::ax, 'A'}}, kSiToDx);
  calls.call(code::CharacterString, {{Word::ax, 'B'}}, kSiToDx);
  calls.call(code::InkeyString, {}, kSiToDx);                       // no key waiting
  calls.call(code::CharacterString, {{Word::ax, 0x1FF}}, kSiToDx);  // only AL counts
  std::string first, second;
  const std::vector<Returned> returned = calls.run({}, string_layout(), [&](ImageRun& run) {
    first = run.state().counted_string(state::numberBuffer);
    second = run.state().counted_string(state::secondResultBuffer);
  });
  ASSERT_EQ(returned.size(), 4u);
  const std::uint16_t one = returned[0].dx, other = returned[1].dx;
  EXPECT_NE(one, other);
  EXPECT_TRUE(one == state::numberBuffer || one == state::secondResultBuffer);
  EXPECT_TRUE(other == state::numberBuffer || other == state::secondResultBuffer);
  EXPECT_EQ(returned[2].dx, one);
  EXPECT_EQ(returned[3].dx, other);
  EXPECT_EQ(one == state::numberBuffer ? first : second, "");        // INKEY$ without a key
  EXPECT_EQ(other == state::numberBuffer ? first : second, "\xFF");  // the last CHR$
}

// tests/runtime/STRINGS.ASM (compared with DOSBox under ctest): the edge cases on the
// screen.
TEST(StringProgram, ScreenOfTheEdgeCases) {
  ProgramLayout layout;
  layout.low_data_size = 1476;
  layout.string_area_size = 1024;
  layout.array_area_paragraphs = 64;
  ImageRun run(testing::assembled_image("STRINGS", layout));
  ASSERT_TRUE(run.exited()) << run.result().message;
  const char* const rows[] = {
      "LEFT$[][abc][abcdefghij][]RIGHT$[hij][abcdefghij][]",
      "MID$[][ab][ab][cdefghij][j][][bcd]",
      "STRING$[AAA][][A]SPACE$[  ]UCASE$[ABC-XYZ`{@Z]",
      "sums 200  255 [12345]",
      "ABC?ABCD-1  0 -1  0 -1  0 abc?ABC 0  0  0 -1 -1 -1",
      "ABC?ABC 0 -1 -1  0  0 -1 ?A-1  0 -1  0 -1  0",
      "INSTR 0  2  5  6  0  0  LEN 3 ASC 0  65 CHR$[BC]",
      "MID$=[aXYZef][abcdeX][abcdX]#",
      "cut[01234]#[abcde]#[far s]#",
      "from[lit,far sabcdeabcdefghij][abcde]COMMAND$[]",
  };
  for (int row = 0; row < int(std::size(rows)); ++row) EXPECT_EQ(run.screen_line(row), rows[row]) << "row " << row;
}

}  // namespace
}  // namespace torvik::runtime
