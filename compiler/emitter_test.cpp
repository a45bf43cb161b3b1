#include "compiler/emitter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compiler/testing/code_listing.h"

namespace torvik::compiler {
namespace {

using testing::Bytes;
using testing::hex;

constexpr std::uint16_t kCodeStart = 0x7000;
// Integer variables as the first allocations with four file buffers place them.
constexpr std::uint16_t kA = 0x05B4;
constexpr std::uint16_t kB = 0x05B6;
constexpr std::uint16_t kC = 0x05B8;

class EmitterTest : public ::testing::Test {
 public:
  EmitterTest() {
    state_.code_pointer = kCodeStart;
    emit_.reset_history();
    emit_.barrier();
  }

  Bytes code() const {
    Bytes result;
    for (std::uint16_t at = kCodeStart; at != state_.code_pointer; ++at) result.push_back(state_.byte(at));
    return result;
  }

  // The expression compiler's order for "left op right" with both operands simple loads.
  void push_left(std::uint16_t variable) {
    emit_.mov_ax_mem(variable);
    emit_.push(Reg::kAx);
  }

  pc::Memory memory_;
  CompileState state_{memory_, 0x2000, 0xFFFF};
  Emitter emit_{state_};
};

TEST_F(EmitterTest, NamedInstructionsEmitTheirOpcodes) {
  struct Case {
    std::function<void(Emitter&)> emit;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {[](Emitter& e) { e.mov_imm(Reg::kAx, 0x1234); }, {0xB8, 0x34, 0x12}},
      {[](Emitter& e) { e.mov_imm(Reg::kBx, 1); }, {0xBB, 0x01, 0x00}},
      {[](Emitter& e) { e.mov_imm(Reg::kCx, 1); }, {0xB9, 0x01, 0x00}},
      {[](Emitter& e) { e.mov_imm(Reg::kDx, 1); }, {0xBA, 0x01, 0x00}},
      {[](Emitter& e) { e.mov_imm(Reg::kSi, 1); }, {0xBE, 0x01, 0x00}},
      {[](Emitter& e) { e.mov_imm(Reg::kDi, 1); }, {0xBF, 0x01, 0x00}},
      {[](Emitter& e) { e.mov_imm8(Reg8::kBl, 9); }, {0xB3, 0x09}},
      {[](Emitter& e) { e.mov_imm8(Reg8::kCl, 9); }, {0xB1, 0x09}},
      {[](Emitter& e) { e.mov_imm8(Reg8::kDl, 9); }, {0xB2, 0x09}},
      {[](Emitter& e) { e.mov_ax_mem(kA); }, {0xA1, 0xB4, 0x05}},
      {[](Emitter& e) { e.mov_al_mem(kA); }, {0xA0, 0xB4, 0x05}},
      {[](Emitter& e) { e.mov_mem_ax(kA); }, {0xA3, 0xB4, 0x05}},
      {[](Emitter& e) { e.mov_mem_al(kA); }, {0xA2, 0xB4, 0x05}},
      {[](Emitter& e) { e.mov_mem_dx(kA); }, {0x89, 0x16, 0xB4, 0x05}},
      {[](Emitter& e) { e.mov_cx_mem(kA); }, {0x8B, 0x0E, 0xB4, 0x05}},
      {[](Emitter& e) { e.mov_di_mem(kA); }, {0x8B, 0x3E, 0xB4, 0x05}},
      {[](Emitter& e) { e.pop_mem(kA); }, {0x8F, 0x06, 0xB4, 0x05}},
      {[](Emitter& e) { e.cs_prefix(); e.mov_mem_ax(0x0300); }, {0x2E, 0xA3, 0x00, 0x03}},
      {[](Emitter& e) { for (Reg r : {Reg::kAx, Reg::kBx, Reg::kCx, Reg::kDx, Reg::kSi, Reg::kDi}) e.push(r); },
       {0x50, 0x53, 0x51, 0x52, 0x56, 0x57}},
      {[](Emitter& e) { for (Reg r : {Reg::kAx, Reg::kBx, Reg::kCx, Reg::kDx, Reg::kSi, Reg::kDi}) e.pop(r); },
       {0x58, 0x5B, 0x59, 0x5A, 0x5E, 0x5F}},
      {[](Emitter& e) { e.pushf(); }, {0x9C}},
      {[](Emitter& e) { for (Reg r : {Reg::kBx, Reg::kSi, Reg::kDi, Reg::kCx}) e.xchg_ax(r); }, {0x93, 0x96, 0x97, 0x91}},
      {[](Emitter& e) { e.inc_ax(); e.dec_ax(); e.ret(); }, {0x40, 0x48, 0xC3}},
      {[](Emitter& e) { e.add_ax_imm(300); }, {0x05, 0x2C, 0x01}},
      {[](Emitter& e) { e.add_ax_imm(1); e.add_ax_imm(0xFFFF); }, {0x40, 0x48}},
      {[](Emitter& e) { e.sub_ax_imm(1); e.sub_ax_imm(2); }, {0x48, 0x2D, 0x02, 0x00}},
      {[](Emitter& e) { e.cmp_ax_imm(10); }, {0x3D, 0x0A, 0x00}},
      {[](Emitter& e) { e.emit_byte(0xCC); e.emit_word(0xBEEF); }, {0xCC, 0xEF, 0xBE}},
      {[](Emitter& e) { e.emit_sequence(Sequence::kModulo); }, {0x93, 0x99, 0xF7, 0xFB, 0x92}},
      {[](Emitter& e) { e.emit_sequence(Sequence::kCaseCompare); }, {0x8B, 0xEC, 0x39, 0x46, 0x00}},
      {[](Emitter& e) { e.emit_sequence(Sequence::kLoadElement, {0x0600}); }, {0x8B, 0x84, 0x00, 0x06}},
      {[](Emitter& e) { e.emit_sequence(Sequence::kStoreByteImm, {kA, 0x41}); }, {0xC6, 0x06, 0xB4, 0x05, 0x41}},
      {[](Emitter& e) { e.emit_sequence(Sequence::kAddMemImm8, {kA, 0xFFFD}); }, {0x83, 0x06, 0xB4, 0x05, 0xFD}},
  };
  for (const Case& c : cases) {
    state_.code_pointer = kCodeStart;
    c.emit(emit_);
    EXPECT_CODE(hex(code()), hex(c.bytes));
  }
}

TEST_F(EmitterTest, CallsAndJumpsReachAbsoluteTargets) {
  emit_.emit_call(0x04C8);  // 04C8h - 7003h
  emit_.emit_jump(0x7010);  // 7010h - 7006h
  EXPECT_CODE(hex(code()), "E8 C5 94 E9 0A 00");
}

TEST_F(EmitterTest, ConstantStoreAndIncrementForms) {
  struct Case {
    const char* statement;
    std::function<void(EmitterTest&)> compile;
    const char* bytes;
  };
  const std::vector<Case> cases = {
      {"A%=5", [](EmitterTest& t) { t.emit_.mov_imm(Reg::kAx, 5); }, "C7 06 B4 05 05 00"},
      {"A%=A%+1", [](EmitterTest& t) { t.push_left(kA); t.emit_.mov_imm(Reg::kAx, 1); t.emit_.add(); }, "FF 06 B4 05"},
      {"A%=A%-1", [](EmitterTest& t) { t.push_left(kA); t.emit_.mov_imm(Reg::kAx, 1); t.emit_.subtract(); },
       "FF 0E B4 05"},
      {"A%=A%+200", [](EmitterTest& t) { t.push_left(kA); t.emit_.mov_imm(Reg::kAx, 200); t.emit_.add(); },
       "81 06 B4 05 C8 00"},
      {"A%=A%-3", [](EmitterTest& t) { t.push_left(kA); t.emit_.mov_imm(Reg::kAx, 3); t.emit_.subtract(); },
       "83 06 B4 05 FD"},
      {"A%=A%+127", [](EmitterTest& t) { t.push_left(kA); t.emit_.mov_imm(Reg::kAx, 127); t.emit_.add(); },
       "83 06 B4 05 7F"},
      {"A%=A%+128", [](EmitterTest& t) { t.push_left(kA); t.emit_.mov_imm(Reg::kAx, 128); t.emit_.add(); },
       "81 06 B4 05 80 00"},
      {"A%=A%-128", [](EmitterTest& t) { t.push_left(kA); t.emit_.mov_imm(Reg::kAx, 128); t.emit_.subtract(); },
       "83 06 B4 05 80"},
      // Another variable's value plus a constant is computed, then stored.
      {"A%=B%+1", [](EmitterTest& t) { t.push_left(kB); t.emit_.mov_imm(Reg::kAx, 1); t.emit_.add(); },
       "A1 B6 05 40 A3 B4 05"},
      {"A%=B%-5", [](EmitterTest& t) { t.push_left(kB); t.emit_.mov_imm(Reg::kAx, 5); t.emit_.subtract(); },
       "A1 B6 05 05 FB FF A3 B4 05"},
      {"A%=B%", [](EmitterTest& t) { t.emit_.mov_ax_mem(kB); }, "A1 B6 05 A3 B4 05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    state_.code_pointer = kCodeStart;
    emit_.barrier();
    c.compile(*this);
    emit_.store_integer(kA);
    EXPECT_CODE(hex(code()), c.bytes);
  }
}

TEST_F(EmitterTest, AdditionOfVariables) {
  struct Case {
    const char* statement;
    std::uint16_t left, right;
    const char* bytes;
  };
  const std::vector<Case> cases = {
      {"A%=B%+C%", kB, kC, "A1 B6 05 03 06 B8 05 A3 B4 05"},
      {"A%=A%+B%", kA, kB, "A1 B6 05 01 06 B4 05"},
      {"A%=B%+A%", kB, kA, "A1 B6 05 01 06 B4 05"},
      {"A%=B%+B%", kB, kB, "A1 B6 05 D1 E0 A3 B4 05"},
      {"A%=A%+A%", kA, kA, "A1 B4 05 D1 E0 A3 B4 05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    state_.code_pointer = kCodeStart;
    emit_.barrier();
    push_left(c.left);
    emit_.mov_ax_mem(c.right);
    emit_.add();
    emit_.store_integer(kA);
    EXPECT_CODE(hex(code()), c.bytes);
  }
}

TEST_F(EmitterTest, SumOfAnExpressionAndTheTargetIsAddedInPlace) {
  // A% = (B% - C%) + A%
  push_left(kB);
  emit_.mov_ax_mem(kC);
  emit_.subtract();
  emit_.push(Reg::kAx);
  emit_.mov_ax_mem(kA);
  emit_.add();
  emit_.store_integer(kA);
  EXPECT_CODE(hex(code()), "A1 B6 05 2B 06 B8 05 01 06 B4 05");
}

TEST_F(EmitterTest, BinaryOperationsBringTheLeftOperandIntoBx) {
  struct Case {
    const char* expression;
    void (Emitter::*operation)();
    const char* bytes;
  };
  // Left B%, right C%: the PUSH AX becomes XCHG BX,AX.
  const std::vector<Case> cases = {
      {"B%-C%", &Emitter::subtract, "A1 B6 05 2B 06 B8 05"},
      {"B%*C%", &Emitter::multiply, "A1 B6 05 93 A1 B8 05 F7 EB"},
      {"B%\\C%", &Emitter::divide, "A1 B6 05 93 A1 B8 05 93 99 F7 FB"},
      {"B% MOD C%", &Emitter::modulo, "A1 B6 05 93 A1 B8 05 93 99 F7 FB 92"},
      {"B% AND C%", &Emitter::bitwise_and, "A1 B6 05 93 A1 B8 05 23 C3"},
      {"B% OR C%", &Emitter::bitwise_or, "A1 B6 05 93 A1 B8 05 0B C3"},
      {"B% XOR C%", &Emitter::bitwise_xor, "A1 B6 05 93 A1 B8 05 33 C3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    state_.code_pointer = kCodeStart;
    emit_.barrier();
    push_left(kB);
    emit_.mov_ax_mem(kC);
    (emit_.*c.operation)();
    EXPECT_CODE(hex(code()), c.bytes);
  }
}

TEST_F(EmitterTest, RightOperandThatIsNotASingleLoadIsFollowedByPopBx) {
  // B% - (C% + 1) and B% * (C% + 1)
  push_left(kB);
  push_left(kC);
  emit_.mov_imm(Reg::kAx, 1);
  emit_.add();
  emit_.subtract();
  EXPECT_CODE(hex(code()), "A1 B6 05 50 A1 B8 05 40 5B 93 2B C3");
  state_.code_pointer = kCodeStart;
  emit_.barrier();
  push_left(kB);
  emit_.mov_ax_mem(kC);
  emit_.inc_ax();
  emit_.multiply();
  EXPECT_CODE(hex(code()), "A1 B6 05 50 A1 B8 05 40 5B F7 EB");
}

TEST_F(EmitterTest, MultiplicationByAConstant) {
  struct Case {
    std::uint16_t factor;
    const char* bytes;
  };
  const std::vector<Case> cases = {
      {1, "A1 B6 05 A3 B4 05"},
      {2, "A1 B6 05 D1 E0 A3 B4 05"},
      {8, "A1 B6 05 B1 03 D3 E0 A3 B4 05"},
      {0x8000, "A1 B6 05 B1 0F D3 E0 A3 B4 05"},
      {3, "A1 B6 05 93 B8 03 00 F7 EB A3 B4 05"},
      {0, "A1 B6 05 93 B8 00 00 F7 EB A3 B4 05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    state_.code_pointer = kCodeStart;
    emit_.barrier();
    push_left(kB);
    emit_.mov_imm(Reg::kAx, c.factor);
    emit_.multiply();
    emit_.store_integer(kA);
    EXPECT_CODE(hex(code()), c.bytes);
  }
}

TEST_F(EmitterTest, SubscriptScaling) {
  struct Case {
    std::uint16_t factor;
    const char* bytes;
  };
  const std::vector<Case> cases = {
      {1, ""}, {2, "D1 E0"}, {16, "B1 04 D3 E0"}, {10, "BB 0A 00 F7 E3"},
  };
  for (const Case& c : cases) {
    state_.code_pointer = kCodeStart;
    emit_.scale(c.factor);
    EXPECT_CODE(hex(code()), c.bytes) << c.factor;
  }
}

TEST_F(EmitterTest, ArrayElementStores) {
  // A%(I%) = 7: subscript, PUSH AX, the value, DI from the pushed offset.
  emit_.mov_ax_mem(kC);
  emit_.push(Reg::kAx);
  emit_.mov_imm(Reg::kAx, 7);
  emit_.fetch_element_offset();
  emit_.store_integer_element(0x0600);
  EXPECT_CODE(hex(code()), "A1 B8 05 97 C7 85 00 06 07 00");
  // A%(I%) = B% + 1
  state_.code_pointer = kCodeStart;
  emit_.barrier();
  emit_.mov_ax_mem(kC);
  emit_.push(Reg::kAx);
  push_left(kB);
  emit_.mov_imm(Reg::kAx, 1);
  emit_.add();
  emit_.fetch_element_offset();
  emit_.store_integer_element(0x0600);
  EXPECT_CODE(hex(code()), "A1 B8 05 50 A1 B6 05 40 5F 89 85 00 06");
}

TEST_F(EmitterTest, RelationalOperatorsLeaveMinusOneOrZero) {
  push_left(kB);
  emit_.mov_ax_mem(kC);
  emit_.compare(Relation::kLess);
  EXPECT_CODE(hex(code()), "A1 B6 05 93 A1 B8 05 3B D8 B8 00 00 7D 01 48");
}

TEST_F(EmitterTest, ConditionOfTwoVariablesUsesTheRelationsOwnJump) {
  struct Case {
    Relation relation;
    std::uint8_t skip;   // in the value-producing sequence
    std::uint8_t holds;  // returned for IF
  };
  const std::vector<Case> cases = {
      {Relation::kLess, 0x7D, 0x7C},      {Relation::kEqual, 0x75, 0x74},   {Relation::kLessEqual, 0x7F, 0x7E},
      {Relation::kGreater, 0x7E, 0x7F},   {Relation::kNotEqual, 0x74, 0x75}, {Relation::kGreaterEqual, 0x7C, 0x7D},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.relation));
    state_.code_pointer = kCodeStart;
    emit_.barrier();
    push_left(kA);
    emit_.mov_ax_mem(kB);
    emit_.compare(c.relation);
    EXPECT_EQ(state_.byte(std::uint16_t(state_.code_pointer - 3)), c.skip);
    EXPECT_EQ(emit_.condition_jump(), c.holds);
    EXPECT_CODE(hex(code()), "A1 B4 05 3B 06 B6 05");
  }
}

TEST_F(EmitterTest, ConditionForms) {
  struct Case {
    const char* condition;
    std::function<void(EmitterTest&)> compile;
    const char* bytes;
    std::uint8_t jump;
  };
  const auto relation_with_constant = [](std::uint16_t left_code_end, Relation r, std::uint16_t constant) {
    return [=](EmitterTest& t) {
      if (left_code_end == 0) {  // left operand B% + C%
        t.push_left(kB);
        t.emit_.mov_ax_mem(kC);
        t.emit_.add();
      } else {
        t.emit_.mov_ax_mem(left_code_end);
      }
      t.emit_.push(Reg::kAx);
      t.emit_.mov_imm(Reg::kAx, constant);
      t.emit_.compare(r);
    };
  };
  const std::vector<Case> cases = {
      {"A%=10", relation_with_constant(kA, Relation::kEqual, 10), "81 3E B4 05 0A 00", jcc::kJe},
      {"A%<0", relation_with_constant(kA, Relation::kLess, 0), "81 3E B4 05 00 00", jcc::kJl},
      {"A%", [](EmitterTest& t) { t.emit_.mov_ax_mem(kA); }, "A1 B4 05 0B C0", jcc::kJne},
      {"B%+C%=0", relation_with_constant(0, Relation::kEqual, 0), "A1 B6 05 03 06 B8 05 0B C0", jcc::kJe},
      {"B%+C%<>0", relation_with_constant(0, Relation::kNotEqual, 0), "A1 B6 05 03 06 B8 05 0B C0", jcc::kJne},
      {"B%+C%<0", relation_with_constant(0, Relation::kLess, 0), "A1 B6 05 03 06 B8 05 3D 00 00", jcc::kJl},
      {"B%+C%>=5", relation_with_constant(0, Relation::kGreaterEqual, 5), "A1 B6 05 03 06 B8 05 3D 05 00",
       jcc::kJge},
      {"(B%+C%)>A%",
       [](EmitterTest& t) {
         t.push_left(kB);
         t.emit_.mov_ax_mem(kC);
         t.emit_.add();
         t.emit_.push(Reg::kAx);
         t.emit_.mov_ax_mem(kA);
         t.emit_.compare(Relation::kGreater);
       },
       "A1 B6 05 03 06 B8 05 3B 06 B4 05", jcc::kJg},
      // A right operand that is not a single load keeps the CMP BX,AX.
      {"A%<B%+1",
       [](EmitterTest& t) {
         t.push_left(kA);
         t.push_left(kB);
         t.emit_.mov_imm(Reg::kAx, 1);
         t.emit_.add();
         t.emit_.compare(Relation::kLess);
       },
       "A1 B4 05 50 A1 B6 05 40 5B 3B D8", jcc::kJl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    state_.code_pointer = kCodeStart;
    emit_.barrier();
    c.compile(*this);
    EXPECT_EQ(emit_.condition_jump(), c.jump);
    EXPECT_CODE(hex(code()), c.bytes);
  }
}

TEST_F(EmitterTest, BranchSequenceAndItsTarget) {
  const std::uint16_t after = emit_.branch(jcc::kJe);
  EXPECT_EQ(after, kCodeStart + 5);
  emit_.ret();
  emit_.set_jump_target(after, std::uint16_t(after + 1));
  EXPECT_CODE(hex(code()), "74 03 E9 01 00 C3");
  emit_.set_jump_target(after, kCodeStart);  // backward
  EXPECT_CODE(hex(code()), "74 03 E9 FB FF C3");
}

TEST_F(EmitterTest, NoPeepholeLooksPastAStatementStart) {
  // A load that ends one statement is not the left operand of the next one's store.
  emit_.mov_ax_mem(kC);
  emit_.barrier();
  emit_.inc_ax();
  emit_.store_integer(kC);
  // A PUSH AX before the start is not taken for the left operand.
  emit_.push(Reg::kAx);
  emit_.barrier();
  emit_.mov_imm(Reg::kAx, 5);
  emit_.add();
  EXPECT_CODE(hex(code()), "A1 B8 05 40 A3 B8 05 50 B8 05 00 5B 03 C3");
}

TEST_F(EmitterTest, ALoadThroughTheCodeSegmentKeepsItsPrefix) {
  emit_.cs_prefix();
  emit_.mov_ax_mem(kA);
  emit_.inc_ax();
  emit_.store_integer(kA);
  EXPECT_CODE(hex(code()), "2E A1 B4 05 40 A3 B4 05");
}

TEST_F(EmitterTest, PeepholesWorkAfterTheRingWrapsAround) {
  for (int i = 0; i < 300; ++i) emit_.pushf();
  state_.code_pointer = kCodeStart;
  push_left(kA);
  emit_.mov_imm(Reg::kAx, 1);
  emit_.add();
  emit_.store_integer(kA);
  EXPECT_CODE(hex(code()), "FF 06 B4 05");
}

TEST_F(EmitterTest, TakingBackAConversionCall) {
  emit_.mov_ax_mem(kA);
  emit_.emit_call(0x0500);
  EXPECT_FALSE(emit_.take_back_call(0x0501));
  EXPECT_TRUE(emit_.take_back_call(0x0500));
  EXPECT_CODE(hex(code()), "A1 B4 05");
  EXPECT_FALSE(emit_.take_back_call(0x0500));  // the newest is the load now
  emit_.emit_jump(0x0500);
  EXPECT_FALSE(emit_.take_back_call(0x0500));
}

}  // namespace
}  // namespace torvik::compiler
