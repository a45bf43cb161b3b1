#include "platform/mouse/mouse_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/devices/video/video_bios.h"

namespace pc {
namespace {

constexpr uint16_t kCallerSegment = 0x0500;
constexpr uint16_t kHandlerSegment = 0x0600;

// Calls interrupts of a fresh PC the way a program does: "int n; retf" through call_far.
class MouseRig {
 public:
  MouseRig() : machine_(config()) {}

  Machine& machine() { return machine_; }
  MouseDriver& mouse() { return *machine_.mouse(); }
  Memory& memory() { return machine_.memory(); }

  Registers call(uint8_t vector, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0) {
    const uint8_t code[] = {0xCD, vector, 0xCB};
    run(code, sizeof code, ax, bx, cx, dx, es);
    return machine_.cpu().regs();
  }
  Registers mouse_call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0) {
    return call(0x33, ax, bx, cx, dx, es);
  }
  // Runs "sti; nop; cli; retf": a pending IRQ is taken after the NOP.
  void allow_interrupts() {
    const uint8_t code[] = {0xFB, 0x90, 0xFA, 0xCB};
    run(code, sizeof code, 0, 0, 0, 0, 0);
  }

 private:
  static MachineConfig config() {
    MachineConfig config;
    config.virtual_time = true;
    return config;
  }
  void run(const uint8_t* code, size_t size, uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx, uint16_t es) {
    memory().load(linear_address(kCallerSegment, 0), code, size);
    Registers& r = machine_.cpu().regs();
    r.w[AX] = ax;
    r.w[BX] = bx;
    r.w[CX] = cx;
    r.w[DX] = dx;
    r[ES] = es;
    r[SS] = 0x9000;
    r.w[SP] = 0xFFF0;
    ASSERT_EQ(machine_.call_far({kCallerSegment, 0}).end, Machine::RunEnd::kReturned);
  }
  Machine machine_;
};

TEST(MouseDriverTest, ResetReportsADriverWithThreeButtonsAndCentresThePointer) {
  MouseRig pc;
  EXPECT_FALSE(pc.mouse().in_use());
  const Registers r = pc.mouse_call(0x00);
  EXPECT_EQ(r.w[AX], 0xFFFF);
  EXPECT_EQ(r.w[BX], 3);
  EXPECT_FALSE(pc.mouse().in_use());  // until the program reads the mouse
  const Registers position = pc.mouse_call(0x03);
  EXPECT_TRUE(pc.mouse().in_use());
  EXPECT_EQ(position.w[CX], 320);
  EXPECT_EQ(position.w[DX], 100);
  EXPECT_EQ(position.w[BX], 0);
  EXPECT_EQ(pc.mouse_call(0x21).w[AX], 0xFFFF);
  EXPECT_FALSE(pc.mouse().in_use());
  const Registers version = pc.mouse_call(0x24);
  EXPECT_EQ(version.w[BX], 0x0820);
  EXPECT_EQ(version[CH], 4);  // PS/2
}

// The host's picture maps onto the driver's coordinates: 640 x 200 in text and 200-line
// modes, or the range a program set from 0; positions off the picture take its edge.
TEST(MouseDriverTest, HostPositionsBecomeDriverCoordinates) {
  struct Case {
    uint8_t mode;
    int range_x, range_y;  // 0: the reset's ranges
    int x, y, width, height;
    uint16_t want_x, want_y;
  } cases[] = {
      {0x03, 0, 0, 719, 399, 720, 400, 639, 199},     {0x03, 0, 0, 0, 0, 720, 400, 0, 0},
      {0x03, 0, 0, 360, 200, 720, 400, 320, 100},     {0x03, 0, 0, 5000, -30, 720, 400, 639, 0},
      {0x01, 0, 0, 359, 399, 360, 400, 638, 199},     {0x13, 0, 0, 319, 199, 320, 200, 638, 199},
      {0x13, 320, 200, 319, 199, 320, 200, 319, 199}, {0x12, 0, 0, 639, 479, 640, 480, 639, 479},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " at " << c.x << "," << c.y);
    MouseRig pc;
    pc.call(0x10, c.mode);
    pc.mouse_call(0x00);
    if (c.range_x) pc.mouse_call(0x07, 0, 0, uint16_t(c.range_x - 1));
    if (c.range_y) pc.mouse_call(0x08, 0, 0, uint16_t(c.range_y - 1));
    pc.mouse().move_to(c.x, c.y, c.width, c.height);
    const Registers r = pc.mouse_call(0x03);
    EXPECT_EQ(r.w[CX], c.want_x);
    EXPECT_EQ(r.w[DX], c.want_y);
  }
}

TEST(MouseDriverTest, RangesConfineThePointerAndFunction4) {
  MouseRig pc;
  pc.mouse_call(0x00);
  pc.mouse_call(0x07, 0, 400, 100);  // reversed: 100-400
  pc.mouse_call(0x08, 0, uint16_t(-10), 50);
  Registers r = pc.mouse_call(0x03);
  EXPECT_EQ(r.w[CX], 320);
  EXPECT_EQ(r.w[DX], 50);
  pc.mouse_call(0x04, 0, 600, uint16_t(-20));
  r = pc.mouse_call(0x03);
  EXPECT_EQ(r.w[CX], 400);
  EXPECT_EQ(r.w[DX], uint16_t(-10));
  pc.mouse().move_to(0, 399, 720, 400);
  r = pc.mouse_call(0x03);
  EXPECT_EQ(r.w[CX], 100);
  EXPECT_EQ(r.w[DX], 50);
}

TEST(MouseDriverTest, ButtonsCountPressesAndReleasesWithTheirPositions) {
  MouseRig pc;
  pc.mouse_call(0x00);
  pc.mouse().move_to(80, 40, 640, 200);
  pc.mouse().set_buttons(0x01);
  pc.mouse().set_buttons(0x00);
  pc.mouse().move_to(160, 60, 640, 200);
  pc.mouse().set_buttons(0x05);
  EXPECT_EQ(pc.mouse_call(0x03).w[BX], 5);
  Registers r = pc.mouse_call(0x05, 0);
  EXPECT_EQ(r.w[AX], 5);
  EXPECT_EQ(r.w[BX], 2);
  EXPECT_EQ(r.w[CX], 160);
  EXPECT_EQ(r.w[DX], 60);
  EXPECT_EQ(pc.mouse_call(0x05, 0).w[BX], 0);  // read counts start again
  r = pc.mouse_call(0x06, 0);
  EXPECT_EQ(r.w[BX], 1);
  EXPECT_EQ(r.w[CX], 80);
  EXPECT_EQ(r.w[DX], 40);
  EXPECT_EQ(pc.mouse_call(0x05, 2).w[BX], 1);  // middle
  EXPECT_EQ(pc.mouse_call(0x05, 1).w[BX], 0);  // right
  pc.mouse_call(0x00);
  EXPECT_EQ(pc.mouse_call(0x05, 2).w[BX], 0);
}

TEST(MouseDriverTest, MotionCountersFollowTheMickeyRatio) {
  MouseRig pc;
  pc.mouse_call(0x00);
  pc.mouse().move_to(328, 96, 640, 200);  // 8 right, 4 up
  Registers r = pc.mouse_call(0x0B);
  EXPECT_EQ(r.w[CX], 8);
  EXPECT_EQ(r.w[DX], uint16_t(-8));
  EXPECT_EQ(pc.mouse_call(0x0B).w[CX], 0);
  pc.mouse_call(0x0F, 0, 16, 8);
  pc.mouse().move_to(320, 100, 640, 200);
  r = pc.mouse_call(0x0B);
  EXPECT_EQ(r.w[CX], uint16_t(-16));
  EXPECT_EQ(r.w[DX], 4);
}

// A handler that stores AX, BX, CX, DX, SI and DI at 0600:0100h and counts its calls.
const std::vector<uint8_t> kHandler = {
    0x2E, 0xA3, 0x00, 0x01,        // mov [cs:100h], ax
    0x2E, 0x89, 0x1E, 0x02, 0x01,  // mov [cs:102h], bx
    0x2E, 0x89, 0x0E, 0x04, 0x01,  // mov [cs:104h], cx
    0x2E, 0x89, 0x16, 0x06, 0x01,  // mov [cs:106h], dx
    0x2E, 0x89, 0x36, 0x08, 0x01,  // mov [cs:108h], si
    0x2E, 0x89, 0x3E, 0x0A, 0x01,  // mov [cs:10Ah], di
    0x2E, 0xFF, 0x06, 0x0C, 0x01,  // inc word [cs:10Ch]
    0x31, 0xC0, 0x31, 0xDB,        // xor ax, ax; xor bx, bx (the caller's come back)
    0xCB,                          // retf
};

TEST(MouseDriverTest, EventHandlerIsCalledAtTheNextInstructionBoundaryForItsConditions) {
  MouseRig pc;
  pc.memory().load(linear_address(kHandlerSegment, 0), kHandler.data(), kHandler.size());
  const auto word = [&pc](uint16_t offset) { return pc.memory().read16(linear_address(kHandlerSegment, offset)); };
  pc.mouse_call(0x00);
  pc.mouse_call(0x0C, 0, 0x02 | 0x08, 0, kHandlerSegment);  // left and right pressed
  pc.mouse().move_to(100, 50, 640, 200);
  pc.allow_interrupts();
  EXPECT_EQ(word(0x10C), 0);  // a motion was not asked for
  pc.mouse().set_buttons(0x03);
  EXPECT_EQ(word(0x10C), 0);  // not before interrupts are taken
  pc.machine().cpu().regs().w[AX] = 0x1234;
  pc.allow_interrupts();
  EXPECT_EQ(word(0x10C), 1);
  EXPECT_EQ(word(0x100), 0x0A);
  EXPECT_EQ(word(0x102), 3);
  EXPECT_EQ(word(0x104), 100);
  EXPECT_EQ(word(0x106), 50);
  EXPECT_EQ(word(0x108), uint16_t(-220));  // (100 - 320) pixels at 8 mickeys per 8
  EXPECT_EQ(word(0x10A), uint16_t(-100));  // (50 - 100) at 16 per 8
  // Function 14h swaps in another mask: motions only.
  const Registers old = pc.mouse_call(0x14, 0, 0x01, 0, kHandlerSegment);
  EXPECT_EQ(old.w[CX], 0x0A);
  EXPECT_EQ(old[ES], kHandlerSegment);
  pc.mouse().set_buttons(0x00);
  pc.mouse().move_to(104, 50, 640, 200);
  pc.allow_interrupts();
  EXPECT_EQ(word(0x10C), 2);
  EXPECT_EQ(word(0x100), 0x01);
  pc.mouse_call(0x00);  // a reset removes the handler
  pc.mouse().move_to(200, 50, 640, 200);
  pc.allow_interrupts();
  EXPECT_EQ(word(0x10C), 2);
}

TEST(MouseDriverTest, TextCursorTurnsTheCellThroughItsMasks) {
  MouseRig pc;
  pc.call(0x10, 0x03);
  const uint32_t cell = 0xB8000 + (12 * 80 + 40) * 2;  // under 320, 100
  pc.memory().write16(cell, 0x1741);
  pc.mouse_call(0x00);
  EXPECT_EQ(pc.memory().read16(cell), 0x1741);  // hidden after a reset
  pc.mouse_call(0x01);
  EXPECT_EQ(pc.memory().read16(cell), (0x1741 & 0x77FF) ^ 0x7700);
  pc.mouse_call(0x0A, 0, 0x00FF, 0x4E00);
  EXPECT_EQ(pc.memory().read16(cell), 0x4E41);
  pc.mouse().move_to(8, 0, 640, 200);
  EXPECT_EQ(pc.memory().read16(cell), 0x1741);
  EXPECT_EQ(pc.memory().read16(0xB8002), (0x0720 & 0x00FF) ^ 0x4E00);
  pc.mouse_call(0x02);
  pc.mouse_call(0x01);  // hidden twice needs showing twice
  pc.mouse_call(0x02);
  EXPECT_EQ(pc.memory().read16(0xB8002), 0x0720);
  pc.mouse_call(0x01);
  EXPECT_EQ(pc.memory().read16(0xB8002), 0x4E20);
}

TEST(MouseDriverTest, GraphicsCursorIsDrawnThroughItsMasksAndPutBack) {
  MouseRig pc;
  pc.call(0x10, 0x13);
  const auto pixel = [&pc](int x, int y) { return pc.memory().read8(0xA0000 + uint32_t(y * 320 + x)); };
  pc.memory().write8(0xA0000 + 100 * 320 + 160, 0x22);
  pc.memory().write8(0xA0000 + 101 * 320 + 161, 0x23);
  pc.mouse_call(0x00);
  std::vector<uint16_t> masks(32, 0xFFFF);  // keep all but the hot-spot column, paint the diagonal
  for (int row = 0; row < 16; ++row) masks[size_t(16 + row)] = uint16_t(0x8000 >> row);
  masks[0] = 0x7FFF;
  pc.memory().load(linear_address(kHandlerSegment, 0), reinterpret_cast<const uint8_t*>(masks.data()), 64);
  pc.mouse_call(0x09, 0, 0, 0, kHandlerSegment);
  pc.mouse_call(0x01);
  EXPECT_EQ(pixel(160, 100), 0x0F);  // cleared by the screen mask, then 15 by the cursor's
  EXPECT_EQ(pixel(161, 101), 0x23 ^ 0x0F);
  EXPECT_EQ(pixel(162, 101), 0x00);
  pc.mouse_call(0x02);
  EXPECT_EQ(pixel(160, 100), 0x22);
  EXPECT_EQ(pixel(161, 101), 0x23);
  // A program that counts the mode's 320 pixels has the cursor drawn at them.
  pc.mouse_call(0x07, 0, 0, 319);
  pc.mouse_call(0x04, 0, 160, 100);
  pc.mouse_call(0x01);
  EXPECT_EQ(pixel(160, 100), 0x0F);
  EXPECT_EQ(pixel(80, 100), 0x00);
}

}  // namespace
}  // namespace pc
