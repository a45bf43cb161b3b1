// The INDEX$ list: assign, insert and delete keep it a packed run of counted strings
// inside the IndexArea, an operation that does not fit leaves it as it was, and INDEXF,
// INDEX$(n) and the free space read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/testing/routine_calls.h"

namespace torvik::runtime {
namespace {

using List = std::vector<std::string>;

constexpr std::uint16_t kCapacity = 32;  // small, so that the limits are near
constexpr std::uint8_t kGuard = 0xEE;
constexpr int kGuardBytes = 16;

// An operation on the list: the routine, n in AX and the accumulator's text.
struct Op {
  std::uint16_t entry, n;
  std::string text;
};

Op put(std::uint16_t n, std::string text) { return {code::IndexAssign, n, std::move(text)}; }
Op insert(std::uint16_t n, std::string text) { return {code::IndexInsert, n, std::move(text)}; }
Op remove(std::uint16_t n) { return {code::IndexDelete, n, "not consumed"}; }

void set_accumulator(MachineCode& code, const std::string& text) {
  const std::string counted = char(text.size()) + text;
  for (std::size_t i = 0; i < counted.size(); ++i)  // mov byte [accumulator + i], value
    code.raw({0xC6, 0x06}).word(std::uint16_t(state::stringAccumulator + i)).raw({std::uint8_t(counted[i])});
}

// Guard bytes after the area, then the operations.
void write_ops(RoutineCalls& calls, const std::vector<Op>& ops) {
  MachineCode& code = calls.code();
  code.raw({0x8E, 0x06}).word(state::indexAreaSegment);  // mov es, [indexAreaSegment]
  for (int i = 0; i < kGuardBytes; ++i)                  // mov byte [es:capacity + i], guard
    code.raw({0x26, 0xC6, 0x06}).word(std::uint16_t(kCapacity + i)).raw({kGuard});
  code.raw({0x1E, 0x07});  // push ds; pop es
  for (const Op& op : ops) {
    set_accumulator(code, op.text);
    calls.call(op.entry, {{Word::ax, op.n}});
  }
}

ProgramLayout small_area() {
  ProgramLayout layout;
  layout.index_area_size = kCapacity;
  return layout;
}

// What the run left: the list as its bytes read, the count and bytes in use, the guard.
struct Outcome {
  List list;
  std::uint16_t count = 0, used = 0;
  bool guard_intact = true, accumulator_empty = false;
};

Outcome run_ops(const std::vector<Op>& ops) {
  RoutineCalls calls(ops.size());
  write_ops(calls, ops);
  Outcome outcome;
  bool ran = false;
  calls.run({}, small_area(), [&](ImageRun& run) {
    ran = true;
    RuntimeStateView state = run.state();
    EXPECT_EQ(state.get(field::indexAreaSize), kCapacity);
    outcome.count = state.get(field::indexCount);
    outcome.used = state.get(field::indexBytesUsed);
    outcome.accumulator_empty = state.counted_string(state::stringAccumulator).empty();
    const pc::Memory& memory = run.machine().memory();
    const std::uint16_t segment = state.get(field::indexAreaSegment);
    for (std::uint16_t at = 0; at < outcome.used && at < kCapacity;) {
      const std::uint8_t length = memory.read8(pc::linear_address(segment, at));
      std::string text;
      for (int i = 1; i <= length; ++i) text += char(memory.read8(pc::linear_address(segment, at + i)));
      outcome.list.push_back(text);
      at = std::uint16_t(at + 1 + length);
    }
    for (int i = 0; i < kGuardBytes; ++i)
      if (memory.read8(pc::linear_address(segment, kCapacity + i)) != kGuard) outcome.guard_intact = false;
  });
  EXPECT_TRUE(ran) << "the program did not end";
  return outcome;
}

std::uint16_t bytes_of(const List& list) {
  std::uint16_t bytes = 0;
  for (const std::string& s : list) bytes = std::uint16_t(bytes + 1 + s.size());
  return bytes;
}

TEST(IndexList, MaintenanceKeepsThePackedList) {
  const std::string a20(20, 'a'), b5(5, 'b');
  struct Case {
    const char* what;
    std::vector<Op> ops;
    List expected;
  } const cases[] = {
      {"assign past the end of an empty list", {put(5, "text")}, {"", "", "", "", "", "text"}},
      {"assign at the end", {put(0, "a"), put(1, "bb")}, {"a", "bb"}},
      {"replace growing", {put(0, "a"), put(1, "bb"), put(2, "c"), put(1, "BBBBB")}, {"a", "BBBBB", "c"}},
      {"replace shrinking", {put(0, "a"), put(1, "bbbb"), put(2, "c"), put(1, "")}, {"a", "", "c"}},
      {"replace the last", {put(0, "a"), put(1, "bb"), put(1, "xyz")}, {"a", "xyz"}},
      {"insert in the middle", {put(0, "a"), put(1, "bb"), put(2, "c"), insert(1, "XY")}, {"a", "XY", "bb", "c"}},
      {"insert at the start", {put(0, "a"), insert(0, "")}, {"", "a"}},
      {"insert at the end", {put(0, "a"), insert(1, "z")}, {"a", "z"}},
      {"insert past the end", {put(0, "a"), insert(3, "z")}, {"a", "", "", "z"}},
      {"delete in the middle", {put(0, "a"), put(1, "bb"), put(2, "c"), remove(1)}, {"a", "c"}},
      {"delete before a long tail", {put(0, "a"), put(1, "b"), put(2, "ccccc"), remove(0)}, {"b", "ccccc"}},
      {"delete the first and the last", {put(0, "a"), put(1, "bb"), put(2, "c"), remove(0), remove(1)}, {"bb"}},
      {"delete at or past the count", {put(0, "a"), remove(1), remove(7), remove(0xFFFF)}, {"a"}},
      {"fill to the last byte", {put(0, std::string(31, 'f'))}, {std::string(31, 'f')}},
      {"empty elements to the last byte", {put(31, "")}, List(32)},
      {"nothing past a full area", {put(0, std::string(31, 'f')), put(1, ""), insert(0, "")}, {std::string(31, 'f')}},
      {"replace that does not fit", {put(0, a20), put(1, b5), put(1, std::string(11, 'x'))}, {a20, b5}},
      {"replace to exactly full", {put(0, a20), put(1, b5), put(0, std::string(25, 'y'))}, {std::string(25, 'y'), b5}},
      {"insert that does not fit", {put(0, a20), put(1, b5), insert(0, "cccccc")}, {a20, b5}},
      {"insert past the end that does not fit", {put(0, a20), insert(11, "x")}, {a20}},
      {"assign far past the end", {put(0, "a"), put(40, ""), put(0x8000, "x"), put(0xFFFF, "x")}, {"a"}},
      {"insert far past the end", {put(0, "a"), insert(0xFFFE, "x"), insert(0xFFFF, "")}, {"a"}},
      {"delete frees room",
       {put(0, a20), put(1, b5), remove(0), insert(0, std::string(25, 'c'))},
       {std::string(25, 'c'), b5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = run_ops(c.ops);
    EXPECT_EQ(outcome.list, c.expected);
    EXPECT_EQ(outcome.count, c.expected.size());
    EXPECT_EQ(outcome.used, bytes_of(c.expected));
    EXPECT_TRUE(outcome.guard_intact);
    EXPECT_TRUE(outcome.accumulator_empty);
  }
}

TEST(IndexList, FindElementAndFreeSpace) {
  const List list = {"apple", "apricot", "", "banana", "ap"};
  struct Lookup {
    const char* what;
    std::uint16_t entry, n;
    std::string text;
    std::uint16_t ax;  // INDEXF and the free space: AX; INDEX$(n): the length byte and the first character
  } const lookups[] = {
      {"INDEXF from the start", code::IndexFind, 0, "ap", 0},
      {"INDEXF from the second", code::IndexFind, 1, "ap", 1},
      {"INDEXF past the empty element", code::IndexFind, 2, "ap", 4},
      {"INDEXF of the whole element", code::IndexFind, 0, "banana", 3},
      {"INDEXF longer than every element", code::IndexFind, 0, "apples", 0xFFFF},
      {"INDEXF with an empty key", code::IndexFind, 0, "", 0xFFFF},
      {"INDEXF past the match", code::IndexFind, 4, "b", 0xFFFF},
      {"INDEXF from the count", code::IndexFind, 5, "ap", 0xFFFF},
      {"INDEXF from a negative start", code::IndexFind, 0xFFFF, "ap", 0xFFFF},
      {"INDEXF is case-sensitive", code::IndexFind, 0, "AP", 0xFFFF},
      {"INDEX$ of an element", code::IndexElement, 3, "", 6 | 'b' << 8},
      {"INDEX$ of an empty element", code::IndexElement, 2, "", 0},
      {"INDEX$ at the count", code::IndexElement, 5, "", 0},
      {"INDEX$ of a negative number", code::IndexElement, 0xFFFF, "", 0},
      {"free space", code::IndexFree, 0, "", std::uint16_t(kCapacity - bytes_of(list))},
      {"INDEX$ keeps the accumulator", code::IndexElement, 1, "kept", 7 | 'a' << 8},
  };
  std::vector<Op> ops;
  for (std::size_t i = 0; i < list.size(); ++i) ops.push_back(put(std::uint16_t(i), list[i]));
  RoutineCalls calls(ops.size() + std::size(lookups));
  write_ops(calls, ops);
  for (const Lookup& l : lookups) {
    set_accumulator(calls.code(), l.text);
    if (l.entry == code::IndexElement)  // after the call: mov ax, [si]; mov dx, si
      calls.call(l.entry, {{Word::ax, l.n}}, {0x8B, 0x04, 0x89, 0xF2});
    else
      calls.call(l.entry, {{Word::ax, l.n}}, {0x89, 0xC0});  // mov ax, ax: DX is not a result
  }
  std::string second, accumulator;
  const std::vector<Returned> returned = calls.run({}, small_area(), [&](ImageRun& run) {
    second = run.state().counted_string(state::secondStringBuffer);
    accumulator = run.state().counted_string(state::stringAccumulator);
  });
  ASSERT_EQ(returned.size(), ops.size() + std::size(lookups));
  for (std::size_t i = 0; i < std::size(lookups); ++i) {
    const Lookup& l = lookups[i];
    SCOPED_TRACE(l.what);
    const Returned& r = returned[ops.size() + i];
    if (l.entry != code::IndexElement) {
      EXPECT_EQ(r.ax, l.ax);
      continue;
    }
    EXPECT_EQ(r.dx, state::secondStringBuffer);
    EXPECT_EQ(r.ax & 0xFF, l.ax & 0xFF);
    if (l.ax & 0xFF) EXPECT_EQ(r.ax >> 8, l.ax >> 8);  // past an empty string lies anything
  }
  EXPECT_EQ(second, "apricot");
  EXPECT_EQ(accumulator, "kept");
}

// A list whose bytes a program changed (POKE): element 0 claims 10 characters, but the
// count is 2 and 3 bytes are in use. No operation writes past those 3 bytes.
TEST(IndexList, ChangedBytesNeverLeadPastTheList) {
  RoutineCalls calls(3);
  MachineCode& code = calls.code();
  code.raw({0xC7, 0x06}).word(state::indexCount).word(2);      // mov word [indexCount], 2
  code.raw({0xC7, 0x06}).word(state::indexBytesUsed).word(3);  // mov word [indexBytesUsed], 3
  code.raw({0x8E, 0x06}).word(state::indexAreaSegment);        // mov es, [indexAreaSegment]
  for (std::uint16_t at = 0; at < kCapacity; ++at)             // mov byte [es:at], 10 then DDh
    code.raw({0x26, 0xC6, 0x06}).word(at).raw({std::uint8_t(at == 0 ? 10 : 0xDD)});
  write_ops(calls, {put(1, "x"), insert(1, "y"), remove(1)});
  bool untouched = false;
  calls.run({}, small_area(), [&](ImageRun& run) {
    RuntimeStateView state = run.state();
    EXPECT_EQ(state.get(field::indexCount), 2);
    EXPECT_EQ(state.get(field::indexBytesUsed), 3);
    const std::uint16_t segment = state.get(field::indexAreaSegment);
    untouched = true;
    for (std::uint16_t at = 1; at < kCapacity + kGuardBytes; ++at)
      if (run.machine().memory().read8(pc::linear_address(segment, at)) != (at < kCapacity ? 0xDD : kGuard))
        untouched = false;
  });
  EXPECT_TRUE(untouched);
}

TEST(IndexList, FindEmptiesTheAccumulator) {
  RoutineCalls calls(2);
  write_ops(calls, {put(0, "abc")});
  set_accumulator(calls.code(), "ab");
  calls.call(code::IndexFind, {{Word::ax, 0}});
  std::string accumulator = "not run";
  const std::vector<Returned> returned = calls.run(
      {}, small_area(), [&](ImageRun& run) { accumulator = run.state().counted_string(state::stringAccumulator); });
  ASSERT_EQ(returned.size(), 2u);
  EXPECT_EQ(returned[1].ax, 0);
  EXPECT_EQ(accumulator, "");
}

}  // namespace
}  // namespace torvik::runtime
