#include "platform/memory/memory.h"

#include <cassert>

namespace pc {

Memory::Memory() : ram_(new uint8_t[kMemorySize]()) { kinds_.fill(PageKind::kRam); }

void Memory::load(uint32_t address, const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) ram_[(address + i) & kAddressMask] = bytes[i];
}

void Memory::store(uint32_t address, uint8_t* bytes, size_t count) const {
  for (size_t i = 0; i < count; ++i) bytes[i] = ram_[(address + i) & kAddressMask];
}

void Memory::set_kind(uint32_t begin, uint32_t end, PageKind kind) {
  assert(begin % kPageSize == 0 && end % kPageSize == 0 && end <= kMemorySize);
  for (uint32_t page = begin >> kPageShift; page < (end >> kPageShift); ++page) {
    kinds_[page] = kind;
    handlers_[page] = nullptr;
  }
  update_limits();
}

void Memory::map_device(uint32_t begin, uint32_t end, MappedMemoryHandler* handler) {
  assert(begin % kPageSize == 0 && end % kPageSize == 0 && end <= kMemorySize);
  for (uint32_t page = begin >> kPageShift; page < (end >> kPageShift); ++page) {
    kinds_[page] = handler ? PageKind::kDevice : PageKind::kRam;
    handlers_[page] = handler;
  }
  update_limits();
}

void Memory::watch_writes(bool on) {
  watching_writes_ = on;
  update_limits();
}

void Memory::update_limits() {
  read_limit_ = write_limit_ = kMemorySize;
  for (uint32_t page = kPageCount; page-- > 0;) {
    const PageKind kind = kinds_[page];
    if (kind == PageKind::kUnmapped || kind == PageKind::kDevice) read_limit_ = page << kPageShift;
    if (kind != PageKind::kRam) write_limit_ = page << kPageShift;
  }
  if (watching_writes_) write_limit_ = 0;
}

uint8_t Memory::read8_slow(uint32_t address) const {
  const uint32_t page = address >> kPageShift;
  switch (kinds_[page]) {
    case PageKind::kRam:
    case PageKind::kRom:
      return ram_[address];
    case PageKind::kUnmapped:
      return 0xFF;
    case PageKind::kDevice:
      return handlers_[page]->read(address);
  }
  return 0xFF;
}

void Memory::write8_slow(uint32_t address, uint8_t value) {
  const uint32_t page = address >> kPageShift;
  switch (kinds_[page]) {
    case PageKind::kRam:
      if (ram_[address] != value) ++changing_writes_;
      ram_[address] = value;
      return;
    case PageKind::kRom:
    case PageKind::kUnmapped:
      return;
    case PageKind::kDevice:
      if (watching_writes_) ++changing_writes_;
      handlers_[page]->write(address, value);
      return;
  }
}

}  // namespace pc
