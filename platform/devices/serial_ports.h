// The PC's serial ports COM1-COM4 (3F8h, 2F8h, 3E8h, 2E8h on IRQ 4, 3, 4, 3): a UART for
// each port the machine's configuration gives a host end; the others are not there.
// COM1 and COM3 share IRQ 4, COM2 and COM4 IRQ 3: a line is up while either asks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/devices/uart.h"
#include "platform/machine/machine.h"

namespace pc {

class SerialPorts {
 public:
  static constexpr std::array<uint16_t, 4> kBases = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
  static constexpr std::array<int, 4> kIrqs = {4, 3, 4, 3};

  // Opens the host ends; throws SerialLinkError for one that cannot be set up.
  explicit SerialPorts(Machine& machine);
  SerialPorts(const SerialPorts&) = delete;
  SerialPorts& operator=(const SerialPorts&) = delete;

  // COM(index + 1), or nullptr when the PC does not have it.
  Uart* port(unsigned index) { return index < 4 ? ports_[index].get() : nullptr; }
  bool any() const;
  // Lets every port take what its host end has sent; true when a byte came or a peer
  // came or went.
  bool poll_hosts();

 private:
  void update_irq(int irq);

  Machine& machine_;
  std::array<std::unique_ptr<Uart>, 4> ports_;
  std::array<bool, 2> raised_{};  // IRQ 3 and 4 as last told to the controller
};

}  // namespace pc
