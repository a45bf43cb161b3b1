// The EGA/VGA graphics controller and sequencer as programs drive them through their
// ports: each write mode, the data rotation and function, set/reset, the bit mask, the
// map mask, the latches and both read modes, against results worked out by hand.
#include "platform/devices/video/planar_memory.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "platform/devices/video/testing/video_rig.h"

namespace pc {
namespace {

constexpr uint32_t kLatched = 0xA0000;  // read first: its planes fill the latches
constexpr uint32_t kTarget = 0xA0001;   // written by each case
constexpr std::array<uint8_t, 4> kLatchedPlanes = {0x3C, 0xA5, 0xF0, 0x0F};
constexpr std::array<uint8_t, 4> kTargetPlanes = {0x11, 0x22, 0x44, 0x88};

class PlanarRig {
 public:
  PlanarRig(AdapterKind adapter, uint8_t mode) : rig_(config_for(adapter)) {
    rig_.int10(mode);
    for (int p = 0; p < 4; ++p) {
      sequencer(2, uint8_t(1 << p));
      rig_.write(kLatched, kLatchedPlanes[p]);
      rig_.write(kTarget, kTargetPlanes[p]);
    }
    sequencer(2, 0x0F);
  }
  void sequencer(uint8_t index, uint8_t value) { rig_.out(0x3C4, index), rig_.out(0x3C5, value); }
  void graphics(uint8_t index, uint8_t value) { rig_.out(0x3CE, index), rig_.out(0x3CF, value); }
  uint8_t read(uint32_t address) { return rig_.read(address); }
  void write(uint32_t address, uint8_t value) { rig_.write(address, value); }
  // Each plane of `address` through read mode 0 and the read map select.
  std::array<uint8_t, 4> planes(uint32_t address) {
    graphics(5, 0x00);
    std::array<uint8_t, 4> values;
    for (int p = 0; p < 4; ++p) {
      graphics(4, uint8_t(p));
      values[p] = rig_.read(address);
    }
    return values;
  }

 private:
  Rig rig_;
};

struct WriteCase {
  const char* name;
  uint8_t mode;             // graphics controller 05h: write mode
  uint8_t rotate_function;  // 03h
  uint8_t set_reset, enable_set_reset, bit_mask, map_mask;
  uint8_t value;
  std::array<uint8_t, 4> planes;  // the target's planes afterwards
};
std::ostream& operator<<(std::ostream& out, const WriteCase& c) { return out << c.name; }

class PlanarWrites : public testing::TestWithParam<std::tuple<WriteCase, AdapterKind>> {};

TEST_P(PlanarWrites, GiveTheWorkedResult) {
  const auto& [c, adapter] = GetParam();
  PlanarRig rig(adapter, adapter == AdapterKind::kVga ? 0x12 : 0x10);
  rig.read(kLatched);
  rig.graphics(0, c.set_reset);
  rig.graphics(1, c.enable_set_reset);
  rig.graphics(3, c.rotate_function);
  rig.graphics(5, c.mode);
  rig.graphics(8, c.bit_mask);
  rig.sequencer(2, c.map_mask);
  rig.write(kTarget, c.value);
  rig.graphics(3, 0), rig.graphics(1, 0), rig.graphics(8, 0xFF), rig.sequencer(2, 0x0F);
  EXPECT_EQ(rig.planes(kTarget), c.planes);
  EXPECT_EQ(rig.planes(kLatched), kLatchedPlanes) << "the latched byte stays as it was";
}

// Latches 3C A5 F0 0F (planes 0-3); the target held 11 22 44 88 before the write.
// clang-format off
constexpr WriteCase kWrites[] = {
    // name                                mode  rot/fn s/r   enable mask  map   value  planes
    {"mode0_replace",                      0x00, 0x00,  0x00, 0x00,  0xFF, 0x0F, 0x5A, {0x5A, 0x5A, 0x5A, 0x5A}},
    {"mode0_rotate_by_2",                  0x00, 0x02,  0x00, 0x00,  0xFF, 0x0F, 0x5A, {0x96, 0x96, 0x96, 0x96}},
    {"mode0_and",                          0x00, 0x08,  0x00, 0x00,  0xFF, 0x0F, 0x0F, {0x0C, 0x05, 0x00, 0x0F}},
    {"mode0_or",                           0x00, 0x10,  0x00, 0x00,  0xFF, 0x0F, 0x0F, {0x3F, 0xAF, 0xFF, 0x0F}},
    {"mode0_xor",                          0x00, 0x18,  0x00, 0x00,  0xFF, 0x0F, 0xFF, {0xC3, 0x5A, 0x0F, 0xF0}},
    {"mode0_set_reset_on_planes_0_1",      0x00, 0x00,  0x05, 0x03,  0xFF, 0x0F, 0x81, {0xFF, 0x00, 0x81, 0x81}},
    {"mode0_set_reset_ignores_rotation",   0x00, 0x04,  0x0A, 0x0F,  0xFF, 0x0F, 0x5A, {0x00, 0xFF, 0x00, 0xFF}},
    {"mode0_bit_mask_keeps_latched_bits",  0x00, 0x00,  0x00, 0x00,  0xF0, 0x0F, 0x00, {0x0C, 0x05, 0x00, 0x0F}},
    {"mode0_map_mask_planes_0_2",          0x00, 0x00,  0x00, 0x00,  0xFF, 0x05, 0x00, {0x00, 0x22, 0x00, 0x88}},
    {"mode1_copies_the_latches",           0x01, 0x18,  0x0F, 0x0F,  0x00, 0x0F, 0x77, {0x3C, 0xA5, 0xF0, 0x0F}},
    {"mode1_map_mask",                     0x01, 0x00,  0x00, 0x00,  0xFF, 0x06, 0x00, {0x11, 0xA5, 0xF0, 0x88}},
    {"mode2_colour_through_bit_mask",      0x02, 0x00,  0x00, 0x00,  0x3C, 0x0F, 0x09, {0x3C, 0x81, 0xC0, 0x3F}},
    {"mode2_xor_ignores_rotation",         0x02, 0x1B,  0x00, 0x00,  0xFF, 0x0F, 0x01, {0xC3, 0xA5, 0xF0, 0x0F}},
};
// Write mode 3 is the VGA's.
constexpr WriteCase kVgaWrites[] = {
    {"mode3_set_reset_through_rotated_mask", 0x03, 0x00, 0x0C, 0x00, 0x3C, 0x0F, 0xF0, {0x0C, 0x85, 0xF0, 0x3F}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Video, PlanarWrites,
                         testing::Combine(testing::ValuesIn(kWrites),
                                          testing::Values(AdapterKind::kEga, AdapterKind::kVga)));
INSTANTIATE_TEST_SUITE_P(VgaOnly, PlanarWrites,
                         testing::Combine(testing::ValuesIn(kVgaWrites), testing::Values(AdapterKind::kVga)));

struct CompareCase {
  uint8_t compare, dont_care, result;
};
std::ostream& operator<<(std::ostream& out, const CompareCase& c) {
  return out << int(c.compare) << "/" << int(c.dont_care);
}

class ColorCompare : public testing::TestWithParam<CompareCase> {};

// Read mode 1 over the latched byte: planes 3C A5 F0 0F, so from bit 7 to bit 0 the
// pixels are colours 6, 4, 7, 5, 9, 11, 8, 10.
TEST_P(ColorCompare, MarksTheMatchingPixels) {
  const CompareCase& c = GetParam();
  PlanarRig rig(AdapterKind::kVga, 0x12);
  rig.graphics(2, c.compare);
  rig.graphics(7, c.dont_care);
  rig.graphics(5, 0x08);
  EXPECT_EQ(rig.read(kLatched), c.result);
}

INSTANTIATE_TEST_SUITE_P(Video, ColorCompare,
                         testing::Values(CompareCase{0x05, 0x0F, 0x10}, CompareCase{0x07, 0x0F, 0x20},
                                         CompareCase{0x03, 0x0F, 0x00}, CompareCase{0x09, 0x0F, 0x08},
                                         CompareCase{0x01, 0x05, 0x0C}, CompareCase{0x00, 0x00, 0xFF},
                                         CompareCase{0x02, 0x02, 0xA5}));

TEST(Video, LatchesCopyAScreenByteInWriteMode1) {
  // The way programs move planar pictures: one read fills four latches, one write in
  // write mode 1 stores all four planes elsewhere.
  PlanarRig rig(AdapterKind::kEga, 0x10);
  rig.graphics(5, 0x01);
  for (uint32_t i = 0; i < 2; ++i) rig.write(0xA1000 + i, rig.read(kLatched + i));
  EXPECT_EQ(rig.planes(0xA1000), kLatchedPlanes);
  EXPECT_EQ(rig.planes(0xA1001), kTargetPlanes);
}

}  // namespace
}  // namespace pc
