// The PC's one megabyte of memory, as the processor and the devices see it.
//
// Plain RAM is a flat byte array reached without any call; only addresses at or above
// the first special page (ROM, unmapped space, device-mapped video memory) take the slow
// path. All addresses wrap at 20 bits, as on an 8086.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace pc {

constexpr uint32_t kMemorySize = 0x100000;
constexpr uint32_t kAddressMask = kMemorySize - 1;

constexpr uint32_t linear_address(uint16_t segment, uint16_t offset) {
  return ((uint32_t(segment) << 4) + offset) & kAddressMask;
}

// A device that answers for a range of addresses in place of RAM (planar video memory).
class MappedMemoryHandler {
 public:
  virtual ~MappedMemoryHandler() = default;
  virtual uint8_t read(uint32_t address) = 0;
  virtual void write(uint32_t address, uint8_t value) = 0;
};

class Memory {
 public:
  static constexpr uint32_t kPageShift = 12;
  static constexpr uint32_t kPageSize = 1u << kPageShift;
  static constexpr uint32_t kPageCount = kMemorySize / kPageSize;

  enum class PageKind : uint8_t { kRam, kRom, kUnmapped, kDevice };

  Memory();

  uint8_t read8(uint32_t address) const {
    address &= kAddressMask;
    if (address < read_limit_) [[likely]] return ram_[address];
    return read8_slow(address);
  }
  void write8(uint32_t address, uint8_t value) {
    address &= kAddressMask;
    if (address < write_limit_) [[likely]] {
      ram_[address] = value;
      return;
    }
    write8_slow(address, value);
  }
  // Little-endian word at a linear address; the high byte wraps from 0xFFFFF to 0.
  uint16_t read16(uint32_t address) const {
    address &= kAddressMask;
    if (address + 1 < read_limit_) [[likely]] {
      uint16_t v;
      std::memcpy(&v, &ram_[address], 2);
      return v;
    }
    return uint16_t(read8(address) | (read8(address + 1) << 8));
  }
  void write16(uint32_t address, uint16_t value) {
    address &= kAddressMask;
    if (address + 1 < write_limit_) [[likely]] {
      std::memcpy(&ram_[address], &value, 2);
      return;
    }
    write8(address, uint8_t(value));
    write8(address + 1, uint8_t(value >> 8));
  }
  // Word at segment base + offset: the high byte comes from offset + 1 inside the same
  // 64 KB segment, so a word at offset 0xFFFF takes its high byte from offset 0.
  uint16_t read16(uint32_t segment_base, uint16_t offset) const {
    if (offset != 0xFFFF) [[likely]] return read16(segment_base + offset);
    return uint16_t(read8(segment_base + 0xFFFF) | (read8(segment_base) << 8));
  }
  void write16(uint32_t segment_base, uint16_t offset, uint16_t value) {
    if (offset != 0xFFFF) [[likely]] return write16(segment_base + offset, value);
    write8(segment_base + 0xFFFF, uint8_t(value));
    write8(segment_base, uint8_t(value >> 8));
  }

  // Loads and debuggers: copy bytes in and out without devices or write protection.
  void load(uint32_t address, const uint8_t* bytes, size_t count);
  void store(uint32_t address, uint8_t* bytes, size_t count) const;
  // Direct access to the backing bytes of plain RAM and ROM (not device pages).
  uint8_t* raw() { return ram_.get(); }
  const uint8_t* raw() const { return ram_.get(); }
  // Addresses below it read as raw() holds them (plain RAM and ROM below the first
  // unmapped or device page).
  uint32_t plain_read_end() const { return read_limit_; }
  // Addresses below it are plain RAM: writes go straight into raw().
  uint32_t plain_write_end() const { return write_limit_; }

  // Page configuration. Ranges are in bytes and must be page aligned. While the processor
  // runs, only port I/O and host services may change it (not a mapped device's own
  // callbacks): the processor reads code straight from raw() below plain_read_end().
  void set_kind(uint32_t begin, uint32_t end, PageKind kind);
  void map_device(uint32_t begin, uint32_t end, MappedMemoryHandler* handler);
  PageKind kind_at(uint32_t address) const { return kinds_[(address & kAddressMask) >> kPageShift]; }

  // While on, every write takes the slow path and those that change memory are counted:
  // how the machine tells a loop that only waits from one that works.
  void watch_writes(bool on);
  uint64_t changing_writes() const { return changing_writes_; }

 private:
  uint8_t read8_slow(uint32_t address) const;
  void write8_slow(uint32_t address, uint8_t value);
  void update_limits();

  std::unique_ptr<uint8_t[]> ram_;
  uint32_t read_limit_ = kMemorySize;   // below it, reads are plain
  uint32_t write_limit_ = kMemorySize;  // below it, writes are plain
  std::array<PageKind, kPageCount> kinds_{};
  std::array<MappedMemoryHandler*, kPageCount> handlers_{};
  bool watching_writes_ = false;
  uint64_t changing_writes_ = 0;
};

}  // namespace pc
