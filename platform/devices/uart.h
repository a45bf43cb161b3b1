// An 8250/16450 UART at eight ports from `base`: the receive and transmit registers,
// the divisor latch, line and modem control and status, the interrupt enable and
// identification registers, the scratch register and loopback. Characters take the
// time the divisor and the line format give them (1.8432 MHz clock, 16 clocks a bit).
//
// The far end is a SerialLink on the host. What it sends waits on the host side until
// the receive register is free (the line never overruns from the host; in loopback it
// can). Its presence is the line's carrier, DSR and CTS; RI stays off. The interrupt
// output reaches the PC only with OUT2 set, as the PC's adapter wires it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/devices/serial_link.h"
#include "platform/io/io_bus.h"
#include "platform/machine/machine.h"

namespace pc {

class Uart final : public PortHandler, public TimedDevice {
 public:
  // Line status bits (base + 5).
  static constexpr uint8_t kDataReady = 0x01, kOverrun = 0x02, kParityError = 0x04, kFramingError = 0x08, kBreak = 0x10,
                           kTransmitEmpty = 0x20, kShiftEmpty = 0x40;
  // Modem status bits (base + 6).
  static constexpr uint8_t kDeltaCts = 0x01, kDeltaDsr = 0x02, kRingEnded = 0x04, kDeltaCarrier = 0x08, kCts = 0x10,
                           kDsr = 0x20, kRing = 0x40, kCarrier = 0x80;
  // Modem control bits (base + 4).
  static constexpr uint8_t kDtr = 0x01, kRts = 0x02, kOut1 = 0x04, kOut2 = 0x08, kLoopback = 0x10;

  // `interrupt_changed` is called whenever interrupt_output() may have changed.
  Uart(Machine& machine, uint16_t base, int irq, std::unique_ptr<SerialLink> link,
       std::function<void()> interrupt_changed);

  uint16_t base() const { return base_; }
  SerialLink& link() { return *link_; }
  // The interrupt request as the PC sees it: an enabled cause is pending and OUT2 is on.
  bool interrupt_output() const;
  // Takes what the host sent meanwhile and notices a peer that came or went; true when
  // either happened.
  bool poll_host();

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;
  void advance(uint64_t now) override;
  uint64_t next_event() const override;
  int irq() const override { return irq_; }

 private:
  uint64_t character_ticks() const;
  bool pending_cause() const;
  uint8_t identification() const;
  void start_transmitter(uint64_t now);
  void deliver(uint8_t byte);
  void take_host_byte(uint64_t now);
  void set_modem_lines(uint8_t lines);
  void update_modem_lines();
  void changed() { interrupt_changed_(); }

  Machine& machine_;
  uint16_t base_;
  int irq_;
  std::unique_ptr<SerialLink> link_;
  std::function<void()> interrupt_changed_;

  uint16_t divisor_ = 12;        // 9600 baud
  uint8_t line_control_ = 0x03;  // 8 data bits, no parity, 1 stop bit
  uint8_t modem_control_ = 0;
  uint8_t interrupt_enable_ = 0;
  uint8_t line_status_ = kTransmitEmpty | kShiftEmpty;
  uint8_t modem_status_ = 0;
  uint8_t scratch_ = 0;
  uint8_t received_ = 0;
  uint8_t holding_ = 0;  // transmit holding register
  uint8_t shifting_ = 0;
  bool transmit_empty_cause_ = false;  // the THRE interrupt, until IIR is read or THR written
  uint64_t shift_done_ = UINT64_MAX;   // when the character in the shift register is out
  uint64_t receive_free_ = 0;          // before this, the last character is still arriving
  std::deque<uint8_t> from_host_;
};

}  // namespace pc
