#include "platform/devices/video/planar_memory.h"

#include <bit>

namespace pc {

namespace {
// Graphics controller register numbers.
constexpr int kSetReset = 0, kEnableSetReset = 1, kColorCompare = 2, kDataRotate = 3,
              kReadMap = 4, kMode = 5, kColorDontCare = 7, kBitMask = 8;

uint8_t combine(uint8_t data, uint8_t latch, uint8_t function) {
  switch (function) {
    case 1: return data & latch;
    case 2: return data | latch;
    case 3: return data ^ latch;
    default: return data;
  }
}
}  // namespace

uint32_t PlanarMemory::offset_of(uint32_t address) const {
  const uint32_t plane_size = uint32_t(planes_.size() / 4);
  return (first_offset_ + (address - window_base_)) & (plane_size - 1);
}

uint8_t PlanarMemory::read(uint32_t address) {
  const uint32_t base = offset_of(address) * 4;
  for (int p = 0; p < 4; ++p) latches_[p] = planes_[base + p];
  const auto& gc = registers_.gc;
  if ((gc[kMode] & 0x08) == 0) return latches_[gc[kReadMap] & 3];
  // Read mode 1: a bit is set where every plane that takes part matches the compare colour.
  uint8_t result = 0xFF;
  for (int p = 0; p < 4; ++p) {
    if ((gc[kColorDontCare] >> p & 1) == 0) continue;
    const uint8_t want = (gc[kColorCompare] >> p & 1) ? 0xFF : 0x00;
    result &= uint8_t(~(latches_[p] ^ want));
  }
  return result;
}

void PlanarMemory::write(uint32_t address, uint8_t value) {
  ++writes_;
  const uint32_t base = offset_of(address) * 4;
  const auto& gc = registers_.gc;
  const uint8_t rotate = gc[kDataRotate] & 7;
  const uint8_t function = (gc[kDataRotate] >> 3) & 3;
  const uint8_t rotated = std::rotr(value, rotate);
  uint8_t mask = gc[kBitMask];
  const int write_mode = gc[kMode] & 3;
  if (write_mode == 3) mask &= rotated;
  for (int p = 0; p < 4; ++p) {
    if ((registers_.map_mask >> p & 1) == 0) continue;
    const uint8_t set_reset = (gc[kSetReset] >> p & 1) ? 0xFF : 0x00;
    uint8_t data;
    switch (write_mode) {
      case 1:
        planes_[base + p] = latches_[p];
        continue;
      case 2:
        data = (value >> p & 1) ? 0xFF : 0x00;
        break;
      case 3:
        data = set_reset;
        break;
      default:
        data = (gc[kEnableSetReset] >> p & 1) ? set_reset : rotated;
        break;
    }
    data = combine(data, latches_[p], function);
    planes_[base + p] = uint8_t((data & mask) | (latches_[p] & ~mask));
  }
}

}  // namespace pc
