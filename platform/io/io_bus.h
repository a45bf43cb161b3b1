// The PC's 64 K I/O ports. Devices attach to the ports they decode; a port nobody
// answers reads 0xFF and ignores writes, as an open bus does.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

class PortHandler {
 public:
  virtual ~PortHandler() = default;
  virtual uint8_t in(uint16_t port) = 0;
  virtual void out(uint16_t port, uint8_t value) = 0;
};

class IoBus {
 public:
  IoBus() : handlers_(0x10000, nullptr) {}

  // Attaches handler to ports first..last inclusive; nullptr detaches.
  void attach(uint16_t first, uint16_t last, PortHandler* handler) {
    for (uint32_t port = first; port <= last; ++port) handlers_[port] = handler;
  }

  uint8_t in8(uint16_t port) {
    ++accesses_;
    PortHandler* h = handlers_[port];
    return h ? h->in(port) : 0xFF;
  }
  void out8(uint16_t port, uint8_t value) {
    ++accesses_;
    if (PortHandler* h = handlers_[port]) h->out(port, value);
  }
  // An 8086 word transfer is two byte cycles, low port first.
  uint16_t in16(uint16_t port) { return uint16_t(in8(port) | (in8(uint16_t(port + 1)) << 8)); }
  void out16(uint16_t port, uint16_t value) {
    out8(port, uint8_t(value));
    out8(uint16_t(port + 1), uint8_t(value >> 8));
  }
  // Byte transfers so far, by the processor and the PC's services alike.
  uint64_t accesses() const { return accesses_; }

 private:
  std::vector<PortHandler*> handlers_;
  uint64_t accesses_ = 0;
};

}  // namespace pc
