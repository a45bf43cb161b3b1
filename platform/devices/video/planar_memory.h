// EGA/VGA video memory as four bit planes behind the graphics controller and the
// sequencer's map mask: the CPU's view of the planar graphics modes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/memory/memory.h"

namespace pc {

// The registers that decide how a CPU access reaches the planes.
struct PlaneAccessRegisters {
  uint8_t map_mask = 0x0F;           // sequencer 02h: planes a write reaches
  std::array<uint8_t, 9> gc{};       // graphics controller 00h-08h
};

class PlanarMemory final : public MappedMemoryHandler {
 public:
  // `planes` holds plane p of byte offset o at [o * 4 + p]; its size / 4 is the plane size.
  PlanarMemory(std::vector<uint8_t>& planes, const PlaneAccessRegisters& registers)
      : planes_(planes), registers_(registers) {}

  // The CPU window starts at `window_base` and shows plane offsets from `first_offset` on.
  void set_window(uint32_t window_base, uint32_t first_offset) {
    window_base_ = window_base;
    first_offset_ = first_offset;
  }

  uint8_t read(uint32_t address) override;
  void write(uint32_t address, uint8_t value) override;
  // How many writes the CPU has made.
  uint64_t writes() const { return writes_; }

 private:
  uint32_t offset_of(uint32_t address) const;

  std::vector<uint8_t>& planes_;
  const PlaneAccessRegisters& registers_;
  uint32_t window_base_ = 0xA0000;
  uint32_t first_offset_ = 0;
  std::array<uint8_t, 4> latches_{};
  uint64_t writes_ = 0;
};

}  // namespace pc
