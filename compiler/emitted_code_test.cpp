// The emitter's code run in the emulated PC: every peephole form computes what the plain
// form computes. Each case stores its result in a variable of its own; one image holds
// all the cases for one pair of values of B% and C%.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compiler/emitter.h"
#include "runtime/testing/image_run.h"

namespace torvik::compiler {
namespace {

using Code = std::function<void(Emitter&)>;

constexpr std::uint16_t kB = 0x05B4;
constexpr std::uint16_t kC = 0x05B6;
constexpr std::uint16_t kResults = 0x05B8;
constexpr std::uint16_t kMainEntry = runtime::format::kGeneratedCodeStart + 2;  // after the DataTable's end marker

Code var(std::uint16_t address) {
  return [=](Emitter& e) { e.mov_ax_mem(address); };
}
Code num(std::uint16_t value) {
  return [=](Emitter& e) { e.mov_imm(Reg::kAx, value); };
}
// Left operand, PUSH AX, right operand, the operation: the expression compiler's order.
Code op(Code left, void (Emitter::*operation)(), Code right) {
  return [=](Emitter& e) {
    left(e);
    e.push(Reg::kAx);
    right(e);
    (e.*operation)();
  };
}
Code rel(Code left, Relation relation, Code right) {
  return [=](Emitter& e) {
    left(e);
    e.push(Reg::kAx);
    right(e);
    e.compare(relation);
  };
}

// 16-bit two's-complement, as the generated code computes.
int wrapped(int value) { return std::int16_t(std::uint16_t(value)); }

struct ValueCase {
  std::string name;
  Code value;
  std::function<int(int b, int c)> expected;
};

// Relations as C++ sees them, by code.
bool holds(Relation relation, int left, int right) {
  switch (relation) {
    case Relation::kLess: return left < right;
    case Relation::kEqual: return left == right;
    case Relation::kLessEqual: return left <= right;
    case Relation::kGreater: return left > right;
    case Relation::kNotEqual: return left != right;
    case Relation::kGreaterEqual: return left >= right;
  }
  return false;
}

constexpr Relation kRelations[] = {Relation::kLess,    Relation::kEqual,    Relation::kLessEqual,
                                   Relation::kGreater, Relation::kNotEqual, Relation::kGreaterEqual};

std::vector<ValueCase> value_cases() {
  const Code b = var(kB), c = var(kC);
  std::vector<ValueCase> cases = {
      {"B+C", op(b, &Emitter::add, c), [](int b, int c) { return b + c; }},
      {"B-C", op(b, &Emitter::subtract, c), [](int b, int c) { return b - c; }},
      {"B*C", op(b, &Emitter::multiply, c), [](int b, int c) { return b * c; }},
      {"B\\C", op(b, &Emitter::divide, c), [](int b, int c) { return b / c; }},
      {"B MOD C", op(b, &Emitter::modulo, c), [](int b, int c) { return b % c; }},
      {"B AND C", op(b, &Emitter::bitwise_and, c), [](int b, int c) { return b & c; }},
      {"B OR C", op(b, &Emitter::bitwise_or, c), [](int b, int c) { return b | c; }},
      {"B XOR C", op(b, &Emitter::bitwise_xor, c), [](int b, int c) { return b ^ c; }},
      {"B+B", op(b, &Emitter::add, b), [](int b, int) { return b + b; }},
      {"B+1", op(b, &Emitter::add, num(1)), [](int b, int) { return b + 1; }},
      {"B+-1", op(b, &Emitter::add, num(0xFFFF)), [](int b, int) { return b - 1; }},
      {"B-1", op(b, &Emitter::subtract, num(1)), [](int b, int) { return b - 1; }},
      {"B+200", op(b, &Emitter::add, num(200)), [](int b, int) { return b + 200; }},
      {"B-3", op(b, &Emitter::subtract, num(3)), [](int b, int) { return b - 3; }},
      {"B*1", op(b, &Emitter::multiply, num(1)), [](int b, int) { return b; }},
      {"B*2", op(b, &Emitter::multiply, num(2)), [](int b, int) { return b * 2; }},
      {"B*8", op(b, &Emitter::multiply, num(8)), [](int b, int) { return b * 8; }},
      {"B*&H8000", op(b, &Emitter::multiply, num(0x8000)), [](int b, int) { return b * 0x8000; }},
      {"B*3", op(b, &Emitter::multiply, num(3)), [](int b, int) { return b * 3; }},
      {"5-B", op(num(5), &Emitter::subtract, b), [](int b, int) { return 5 - b; }},
      {"B-(C+1)", op(b, &Emitter::subtract, op(c, &Emitter::add, num(1))), [](int b, int c) { return b - (c + 1); }},
      {"(B+C)*(B-C)", op(op(b, &Emitter::add, c), &Emitter::multiply, op(b, &Emitter::subtract, c)),
       [](int b, int c) { return (b + c) * (b - c); }},
      {"B MOD (C+C)", op(b, &Emitter::modulo, op(c, &Emitter::add, c)), [](int b, int c) { return b % (c + c); }},
  };
  for (Relation r : kRelations) {
    cases.push_back({"B rel C " + std::to_string(int(r)), rel(b, r, c),
                     [r](int b, int c) { return holds(r, b, c) ? -1 : 0; }});
  }
  return cases;
}

// Statements whose store is the target of a peephole form: target starts as B.
struct InPlaceCase {
  std::string name;
  std::function<Code(std::uint16_t target)> value;
  std::function<int(int b, int c)> expected;
};

std::vector<InPlaceCase> in_place_cases() {
  const Code c = var(kC);
  return {
      {"X=X+1", [=](std::uint16_t x) { return op(var(x), &Emitter::add, num(1)); }, [](int b, int) { return b + 1; }},
      {"X=X-1", [=](std::uint16_t x) { return op(var(x), &Emitter::subtract, num(1)); },
       [](int b, int) { return b - 1; }},
      {"X=X+200", [=](std::uint16_t x) { return op(var(x), &Emitter::add, num(200)); },
       [](int b, int) { return b + 200; }},
      {"X=X-3", [=](std::uint16_t x) { return op(var(x), &Emitter::subtract, num(3)); },
       [](int b, int) { return b - 3; }},
      {"X=X+C", [=](std::uint16_t x) { return op(var(x), &Emitter::add, c); }, [](int b, int c) { return b + c; }},
      {"X=C+X", [=](std::uint16_t x) { return op(c, &Emitter::add, var(x)); }, [](int b, int c) { return b + c; }},
      {"X=(C-1)+X", [=](std::uint16_t x) { return op(op(c, &Emitter::subtract, num(1)), &Emitter::add, var(x)); },
       [](int b, int c) { return b + c - 1; }},
      {"X=X+X", [=](std::uint16_t x) { return op(var(x), &Emitter::add, var(x)); }, [](int b, int) { return 2 * b; }},
  };
}

// IF condition THEN X = 1, with X = 0 before.
struct ConditionCase {
  std::string name;
  Code condition;
  std::function<bool(int b, int c)> expected;
};

std::vector<ConditionCase> condition_cases() {
  const Code b = var(kB), c = var(kC);
  std::vector<ConditionCase> cases = {
      {"B", b, [](int b, int) { return b != 0; }},
      {"B+C", op(b, &Emitter::add, c), [](int b, int c) { return wrapped(b + c) != 0; }},
  };
  for (Relation r : kRelations) {
    const std::string code = std::to_string(int(r));
    const Code sum = op(b, &Emitter::add, c);
    cases.push_back({"B rel C " + code, rel(b, r, c), [r](int b, int c) { return holds(r, b, c); }});
    cases.push_back({"B rel 3 " + code, rel(b, r, num(3)), [r](int b, int) { return holds(r, b, 3); }});
    cases.push_back({"B+C rel 3 " + code, rel(sum, r, num(3)), [r](int b, int c) { return holds(r, wrapped(b + c), 3); }});
    cases.push_back({"B+C rel 0 " + code, rel(sum, r, num(0)), [r](int b, int c) { return holds(r, wrapped(b + c), 0); }});
    cases.push_back({"B+C rel B " + code, rel(sum, r, b), [r](int b, int c) { return holds(r, wrapped(b + c), b); }});
    cases.push_back({"B rel C+1 " + code, rel(b, r, op(c, &Emitter::add, num(1))),
                     [r](int b, int c) { return holds(r, b, wrapped(c + 1)); }});
  }
  return cases;
}

class EmittedCode : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(EmittedCode, PeepholeFormsComputeWhatTheOperatorsMean) {
  const auto [b, c] = GetParam();
  const auto values = value_cases();
  const auto in_place = in_place_cases();
  const auto conditions = condition_cases();

  pc::Memory memory;
  CompileState state(memory, 0x1000, 0xFFFF);
  state.code_pointer = kMainEntry;
  Emitter e(state);
  e.reset_history();
  auto statement = [&](const Code& code, std::uint16_t target) {
    e.barrier();
    code(e);
    e.store_integer(target);
  };
  statement(num(std::uint16_t(b)), kB);
  statement(num(std::uint16_t(c)), kC);
  std::uint16_t result = kResults;
  for (const auto& v : values) {
    statement(v.value, result);
    result += 2;
  }
  for (const auto& v : in_place) {
    statement(var(kB), result);
    statement(v.value(result), result);
    result += 2;
  }
  // An element store through DI: the element's offset (result - 2, then + 2 as displacement).
  const std::uint16_t element_constant = result, element_sum = std::uint16_t(result + 2);
  for (const auto& value : {num(7), op(var(kB), &Emitter::add, num(1))}) {
    e.barrier();
    e.mov_imm(Reg::kAx, 2);
    e.push(Reg::kAx);
    value(e);
    e.fetch_element_offset();
    e.store_integer_element(std::uint16_t(result - 2));
    result += 2;
  }
  for (const auto& condition : conditions) {
    statement(num(0), result);
    e.barrier();
    condition.condition(e);
    const std::uint16_t after = e.branch(e.condition_jump());
    statement(num(1), result);
    e.set_jump_target(after, e.here());
    result += 2;
  }
  e.ret();

  runtime::CompiledMaterial material;
  for (std::uint16_t at = runtime::format::kGeneratedCodeStart; at != state.code_pointer; ++at) {
    material.bytes.push_back(at < kMainEntry ? (at == kMainEntry - 1 ? 0xFF : 0x00) : state.byte(at));
  }
  material.main_entry = kMainEntry;
  runtime::ProgramLayout layout;
  layout.low_data_size = result;
  runtime::ImageRun run(runtime::CodeImage(material, layout));
  ASSERT_TRUE(run.exited()) << run.result().message;

  const std::uint16_t data_segment = std::uint16_t(run.psp_segment() + runtime::CodeImage(material, layout).code_paragraphs());
  auto variable = [&](std::uint16_t address) {
    return std::int16_t(run.machine().memory().read16(pc::linear_address(data_segment, address)));
  };
  result = kResults;
  for (const auto& v : values) {
    EXPECT_EQ(variable(result), wrapped(v.expected(b, c))) << v.name;
    result += 2;
  }
  for (const auto& v : in_place) {
    EXPECT_EQ(variable(result), wrapped(v.expected(b, c))) << v.name;
    result += 2;
  }
  EXPECT_EQ(variable(element_constant), 7);
  EXPECT_EQ(variable(element_sum), wrapped(b + 1));
  result += 4;
  for (const auto& condition : conditions) {
    EXPECT_EQ(variable(result), condition.expected(b, c) ? 1 : 0) << condition.name;
    result += 2;
  }
}

INSTANTIATE_TEST_SUITE_P(ValuePairs, EmittedCode,
                         ::testing::Values(std::pair{-7, 3}, std::pair{5, 5}, std::pair{3, -7}, std::pair{0, 1},
                                           std::pair{32767, 2}, std::pair{-32768, 3}, std::pair{-2, -2}));

}  // namespace
}  // namespace torvik::compiler
