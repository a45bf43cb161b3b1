// Interrupt 14h: the serial ports through their UARTs, as the IBM BIOS drives them.
#include <array>

#include "platform/bios/bios.h"
#include "platform/bios/bios_data_area.h"
#include "platform/devices/uart.h"

namespace pc {

namespace {

// Function 0's rates 110, 150, 300, 600, 1200, 2400, 4800 and 9600 baud as divisors of
// the UART's 1.8432 MHz clock.
constexpr std::array<uint16_t, 8> kDivisors = {1047, 768, 384, 192, 96, 48, 24, 12};
constexpr uint8_t kTimedOut = 0x80;
constexpr uint8_t kReceiveErrors = Uart::kOverrun | Uart::kParityError | Uart::kFramingError | Uart::kBreak;

}  // namespace

void Bios::install_serial_services() {
  machine_.install_interrupt_service(0x14, [this] { serial_service(); });
}

// For a call that waits: false while the port may still answer in time (the call then
// runs again after the next event), true once its time is up.
bool Bios::serial_wait_over() {
  const Registers& r = machine_.cpu().regs();
  const uint64_t now = machine_.now();
  if (!serial_wait_.active || serial_wait_.ss != r.seg[SS] || serial_wait_.sp != r.w[SP]) {
    const uint8_t seconds = bda::read8(machine_.memory(), uint16_t(bda::kSerialTimeouts + (r.w[DX] & 3)));
    serial_wait_ = {true, r.seg[SS], r.w[SP], now + Machine::kPitHz * (seconds ? seconds : 256)};
  }
  if (now >= serial_wait_.deadline) {
    serial_wait_.active = false;
    return true;
  }
  machine_.retry_after_next_event();
  return false;
}

void Bios::serial_service() {
  Registers& r = machine_.cpu().regs();
  IoBus& io = machine_.io();
  const uint8_t function = r[AH];
  const uint16_t base =
      r.w[DX] < 4 ? bda::read16(machine_.memory(), uint16_t(bda::kSerialPorts + 2 * r.w[DX])) : uint16_t(0);
  if (function > 3) return;
  if (base == 0) {  // no such port: every function times out
    r[AH] = kTimedOut;
    return;
  }
  const uint16_t line_status = uint16_t(base + 5), modem_status = uint16_t(base + 6),
                 modem_control = uint16_t(base + 4);
  switch (function) {
    case 0:  // set rate and line format, then report as function 3
      io.out8(uint16_t(base + 3), 0x80);
      io.out8(base, uint8_t(kDivisors[r[AL] >> 5]));
      io.out8(uint16_t(base + 1), uint8_t(kDivisors[r[AL] >> 5] >> 8));
      io.out8(uint16_t(base + 3), r[AL] & 0x1F);
      io.out8(uint16_t(base + 1), 0);
      break;
    case 1: {  // send AL: DTR and RTS on, wait for DSR and CTS, then for the transmitter
      io.out8(modem_control, io.in8(modem_control) | Uart::kDtr | Uart::kRts);
      const bool ready = (io.in8(modem_status) & (Uart::kDsr | Uart::kCts)) == (Uart::kDsr | Uart::kCts) &&
                         (io.in8(line_status) & Uart::kTransmitEmpty);
      if (!ready) {
        if (serial_wait_over()) r[AH] = uint8_t(io.in8(line_status) | kTimedOut);
        return;
      }
      serial_wait_.active = false;
      io.out8(base, r[AL]);
      r[AH] = io.in8(line_status);
      return;
    }
    case 2: {  // receive into AL: DTR on, wait for DSR, then for a byte
      io.out8(modem_control, io.in8(modem_control) | Uart::kDtr);
      const uint8_t status = io.in8(line_status);
      if (!(io.in8(modem_status) & Uart::kDsr) || !(status & Uart::kDataReady)) {
        if (serial_wait_over()) r[AH] = uint8_t((status & kReceiveErrors) | kTimedOut);
        return;
      }
      serial_wait_.active = false;
      r[AH] = status & kReceiveErrors;
      r[AL] = io.in8(base);
      return;
    }
    default:
      machine_.count_as_query();
      break;
  }
  r[AH] = io.in8(line_status);
  r[AL] = io.in8(modem_status);
}

}  // namespace pc
